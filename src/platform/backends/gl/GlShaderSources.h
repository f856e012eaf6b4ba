#pragma once

// Platform-internal: the drawer's shader bodies, without their version line.
namespace platform::GlShaderSources {

/// Lit or unlit meshes: material colour x main texture x light, then fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// The sky: a gradient or an all-round texture behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Vertex-coloured, textured triangles: particles, lines, sprites and the UI.
extern const char* const kColoredVertex;
extern const char* const kColoredFragment;
/// Most spot and point lights one mesh is lit by.
inline constexpr int kMaxLocalLights = 8;

}  // namespace platform::GlShaderSources
