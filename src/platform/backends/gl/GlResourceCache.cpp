#include "platform/backends/gl/GlResourceCache.h"

#include <vector>

namespace platform {

namespace {

constexpr int kFloatsPerVertex = 8;  // position, normal, uv

GLint MinFilter(FilterMode mode) {
  switch (mode) {
    case FilterMode::Point:
      return GL_NEAREST;
    case FilterMode::Bilinear:
      return GL_LINEAR;
    case FilterMode::Trilinear:
      return GL_LINEAR_MIPMAP_LINEAR;
  }
  return GL_LINEAR;
}

}  // namespace

GlResourceCache::~GlResourceCache() {
  for (auto& [mesh, entry] : meshes_) Release(entry.gpu);
  for (auto& [texture, entry] : textures_) Release(entry);
}

// Lookups

const GlResourceCache::GpuMesh& GlResourceCache::Mesh(const std::shared_ptr<platform::Mesh>& mesh) {
  auto [it, created] = meshes_.try_emplace(mesh.get());
  MeshEntry& entry = it->second;
  // Another mesh born where a destroyed one lived must not inherit its copy.
  if (!created && entry.owner.lock() != mesh) {
    Release(entry.gpu);
    entry = MeshEntry{};
    created = true;
  }
  if (created) {
    gl_.GenVertexArrays(1, &entry.gpu.vertexArray);
    gl_.GenBuffers(1, &entry.gpu.vertexBuffer);
    gl_.GenBuffers(1, &entry.gpu.indexBuffer);
    objectsCreated_ += 3;
    entry.owner = mesh;
  }
  if (created || entry.version != mesh->version()) {
    Upload(*mesh, entry.gpu);
    entry.version = mesh->version();
  }
  entry.lastUsed = frame_;
  return entry.gpu;
}

GLuint GlResourceCache::Texture(const std::shared_ptr<platform::Texture>& texture) {
  bool created = false;
  TextureEntry& entry = TextureSlot(*texture, &created);
  if (!entry.watched || entry.owner.lock() != texture) {
    if (!created) Upload(*texture, entry);  // the slot held another texture's pixels
    entry.owner = texture;
    entry.watched = true;
  }
  return entry.id;
}

GLuint GlResourceCache::Texture(const platform::Texture& texture) {
  bool created = false;
  return TextureSlot(texture, &created).id;
}

GlResourceCache::TextureEntry& GlResourceCache::TextureSlot(const platform::Texture& texture,
                                                            bool* created) {
  auto [it, inserted] = textures_.try_emplace(&texture);
  TextureEntry& entry = it->second;
  if (!inserted && entry.watched && entry.owner.expired()) {
    // A destroyed texture's copy: start over for the one now at that address.
    Release(entry);
    entry = TextureEntry{};
    inserted = true;
  }
  if (inserted) {
    gl_.GenTextures(1, &entry.id);
    ++objectsCreated_;
  }
  if (inserted || entry.version != texture.version() || entry.filter != texture.filterMode() ||
      entry.wrap != texture.wrapMode()) {
    Upload(texture, entry);
  }
  entry.lastUsed = frame_;
  *created = inserted;
  return entry;
}

// Uploads

void GlResourceCache::Upload(const platform::Mesh& mesh, GpuMesh& gpu) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  std::vector<float> vertices;
  vertices.reserve(positions.size() * kFloatsPerVertex);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Vector3 normal = normals.empty() ? Vector3{} : normals[i];
    Vector2 texel = uv.empty() ? Vector2{} : uv[i];
    vertices.insert(vertices.end(), {positions[i].x, positions[i].y, positions[i].z, normal.x,
                                     normal.y, normal.z, texel.x, texel.y});
  }
  std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());

  gl_.BindVertexArray(gpu.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    gl_.EnableVertexAttribArray(attribute);
  }
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
  gl_.BindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.hasNormals = !normals.empty();
}

void GlResourceCache::Upload(const platform::Texture& texture, TextureEntry& entry) {
  entry.version = texture.version();
  entry.filter = texture.filterMode();
  entry.wrap = texture.wrapMode();
  gl_.BindTexture(GL_TEXTURE_2D, entry.id);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
  GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(texture.filterMode()));
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  if (texture.filterMode() == FilterMode::Trilinear) gl_.GenerateMipmap(GL_TEXTURE_2D);
}

// Bookkeeping

void GlResourceCache::EndFrame() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    MeshEntry& entry = it->second;
    if (entry.owner.expired() || Stale(entry.lastUsed, kUnusedFramesBeforeRelease)) {
      Release(entry.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    TextureEntry& entry = it->second;
    bool gone = entry.watched
                    ? entry.owner.expired() || Stale(entry.lastUsed, kUnusedFramesBeforeRelease)
                    : Stale(entry.lastUsed, 0);
    if (gone) {
      Release(entry);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

bool GlResourceCache::Stale(std::uint64_t lastUsed, std::uint64_t grace) const {
  return lastUsed + grace < frame_;
}

void GlResourceCache::Release(GpuMesh& gpu) {
  gl_.DeleteVertexArrays(1, &gpu.vertexArray);
  gl_.DeleteBuffers(1, &gpu.vertexBuffer);
  gl_.DeleteBuffers(1, &gpu.indexBuffer);
  gpu = GpuMesh{};
}

void GlResourceCache::Release(TextureEntry& entry) {
  gl_.DeleteTextures(1, &entry.id);
  entry.id = 0;
}

}  // namespace platform
