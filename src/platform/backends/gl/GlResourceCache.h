#pragma once

// Platform-internal: only the drawing code includes this header.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/backends/gl/GlFunctions.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace platform {

/// The GPU copies of meshes and textures, made on first use and uploaded again when the
/// owner's version (or a texture's sampling settings) moves. A copy goes when its owner is
/// destroyed, or when it has not been drawn for a while, so hidden things do not hold GPU memory
/// for ever.
class GlResourceCache {
 public:
  /// An uploaded mesh: position, normal and uv interleaved, 32-bit indices.
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    bool hasNormals = false;
  };

  /// Frames a copy may go undrawn before it is released.
  static constexpr std::uint64_t kUnusedFramesBeforeRelease = 300;

  explicit GlResourceCache(const GlFunctions& gl) : gl_(gl) {}
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  // Lookups; each marks the copy used this frame
  const GpuMesh& Mesh(const std::shared_ptr<platform::Mesh>& mesh);
  GLuint Texture(const std::shared_ptr<platform::Texture>& texture);
  /// For holders without shared ownership (the UI): the copy lives only while it is drawn
  /// every frame, since nothing tells when the texture goes.
  GLuint Texture(const platform::Texture& texture);

  // Bookkeeping
  /// Releases the copies of destroyed owners and of those long undrawn.
  void EndFrame();
  /// GL objects this cache has made, ever: a steady frame adds none.
  std::uint64_t objectsCreated() const { return objectsCreated_; }
  int meshCount() const { return static_cast<int>(meshes_.size()); }
  int textureCount() const { return static_cast<int>(textures_.size()); }

 private:
  struct MeshEntry {
    std::weak_ptr<const platform::Mesh> owner;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<const platform::Texture> owner;
    bool watched = false;  // owner is set
    std::uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    std::uint64_t lastUsed = 0;
    GLuint id = 0;
  };

  void Upload(const platform::Mesh& mesh, GpuMesh& gpu);
  void Upload(const platform::Texture& texture, TextureEntry& entry);
  TextureEntry& TextureSlot(const platform::Texture& texture, bool* created);
  void Release(GpuMesh& gpu);
  void Release(TextureEntry& entry);
  bool Stale(std::uint64_t lastUsed, std::uint64_t grace) const;

  const GlFunctions& gl_;
  std::unordered_map<const platform::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const platform::Texture*, TextureEntry> textures_;
  std::uint64_t frame_ = 1;
  std::uint64_t objectsCreated_ = 0;
};

}  // namespace platform
