#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/render/Texture.h"

namespace platform {

/// How a surface is drawn: a shader and its named properties. Renderers hold materials by
/// shared pointer, so a change to a shared material shows on every renderer that uses it.
/// Property names are those the shaders read: "_Color", "_MainTex", "_DetailAlbedoMap",
/// "_BumpMap" and the like.
class Material {
 public:
  /// The queue of opaque geometry; higher queues draw later.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kMaxRenderQueue = 5000;

  explicit Material(std::string shaderName = "Standard");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
  int renderQueue() const { return renderQueue_; }
  /// Clamped to [0, kMaxRenderQueue].
  void SetRenderQueue(int queue);

  // The main colour ("_Color", white until set) and the main texture ("_MainTex")
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color color) { SetColor("_Color", color); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture("_MainTex", std::move(texture));
  }

  // Named properties
  /// Null clears the slot.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  /// Null when the property holds no texture.
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetColor(std::string_view property, Color color);
  /// Clear (0, 0, 0, 0) when the property holds no colour.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  /// 0 when the property holds no number.
  float GetFloat(std::string_view property) const;
  /// The property holds a texture, a colour or a number.
  bool HasProperty(std::string_view property) const;

 private:
  template <class T>
  using Properties = std::map<std::string, T, std::less<>>;

  std::string name_;
  std::string shaderName_;
  int renderQueue_ = kGeometryQueue;
  Properties<std::shared_ptr<Texture>> textures_;
  Properties<Color> colors_;
  Properties<float> floats_;
};

}  // namespace platform
