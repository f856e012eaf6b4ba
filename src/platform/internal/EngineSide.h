#pragma once

namespace platform {

/// The pass of engine-side calls: the frame's steps of the clock, the physics
/// world, the mixer, the input and the per-frame service updates take one as
/// their last argument. Public headers only declare it; this header defines it,
/// and the layering check keeps it out of game code, so only the engine's
/// frame, its backends and the engine's own tests, benchmarks and fuzz targets
/// can make those calls.
struct EngineSide {};

}  // namespace platform
