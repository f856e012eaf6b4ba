#include "platform/render/Material.h"

#include <algorithm>

namespace platform {

namespace {

template <class Map, class T>
void Store(Map& properties, std::string_view property, T value) {
  auto found = properties.find(property);
  if (found != properties.end()) {
    found->second = std::move(value);
  } else {
    properties.emplace(std::string(property), std::move(value));
  }
}

template <class Map, class T>
T Read(const Map& properties, std::string_view property, T absent) {
  auto found = properties.find(property);
  return found != properties.end() ? found->second : absent;
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {
  SetColor(Color::White());
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = std::clamp(queue, 0, kMaxRenderQueue);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  if (texture) {
    Store(textures_, property, std::move(texture));
  } else if (auto found = textures_.find(property); found != textures_.end()) {
    textures_.erase(found);
  }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  return Read(textures_, property, std::shared_ptr<Texture>());
}

void Material::SetColor(std::string_view property, Color color) {
  Store(colors_, property, color);
}

Color Material::GetColor(std::string_view property) const {
  return Read(colors_, property, Color::Clear());
}

void Material::SetFloat(std::string_view property, float value) {
  Store(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
  return Read(floats_, property, 0.0f);
}

bool Material::HasProperty(std::string_view property) const {
  return textures_.contains(property) || colors_.contains(property) || floats_.contains(property);
}

}  // namespace platform
