#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color32.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

/// Counts of what the drawer holds and did, for tests and benchmarks.
struct GlRendererStats {
  /// GL objects made since creation: a steady frame adds none.
  std::uint64_t objectsCreated = 0;
  int meshesCached = 0;
  int texturesCached = 0;
  /// In the last frame.
  int drawCalls = 0;
};

/// Draws each frame with OpenGL 3.3 core or OpenGL ES 3.0 into the current context's
/// default framebuffer: every enabled camera by depth (its viewport, clear, sky, culling
/// mask), lit meshes, sprites, lines and particles, then the user interface on top.
///
/// Sky materials: "_SkyTint" (or the main colour) at the zenith, "_GroundColor" below the
/// horizon, "_HorizonColor" between (by default halfway); a main texture instead wraps all
/// round, tinted by the sky tint. Materials whose shader name starts with "Unlit" take no
/// light; those of render queue kTransparentQueue or above blend by their alpha.
///
/// The context that was current at creation must be current for every call and the
/// destructor.
class GlRenderer : public Presenter {
 public:
  static constexpr int kTransparentQueue = 3000;

  /// Null, with the reason in `error`, when a GL function is missing or a shader fails.
  static std::unique_ptr<GlRenderer> Create(void* (*loader)(const char*), bool gles,
                                            std::string* error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Drawing
  /// Draws the engine's frame; the caller swaps the buffers.
  void Present(const PresentFrame& frame) override;
  /// Drawn over the cameras each frame, quads in order; null draws no UI. Not owned: it
  /// must outlive its use.
  void SetUiDrawList(const UiDrawList* list) { uiDrawList_ = list; }
  /// Ambient light and fog, read each frame.
  RenderSettings& renderSettings() { return renderSettings_; }

  // Reading back
  /// The framebuffer's pixels in a rectangle, rows from the bottom.
  std::vector<Color32> ReadPixels(int x, int y, int width, int height) const;
  std::optional<Bitmap> Capture(int width, int height) const override;
  GlRendererStats stats() const;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  const UiDrawList* uiDrawList_ = nullptr;
  RenderSettings renderSettings_;
};

}  // namespace platform
