#pragma once

namespace platform {

/// How a navigation mesh is baked: the voxel grid and the agent it is cut for.
/// The defaults fit the game's figures on city blocks of 400 x 400 m.
struct NavMeshBuildSettings {
  float cellSize = 0.3f;        // metres, horizontal voxel size
  float cellHeight = 0.2f;      // metres, vertical voxel size
  float agentHeight = 2.0f;     // metres of headroom a walkable place needs
  float agentRadius = 0.4f;     // metres kept clear of walls
  float agentMaxClimb = 0.5f;   // metres, the highest step walked up
  float agentMaxSlope = 45.0f;  // degrees, the steepest walkable ground
  int tileSize = 96;            // cells along a tile's side
};

}  // namespace platform
