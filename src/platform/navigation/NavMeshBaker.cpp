#include "platform/navigation/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Mathf.h"

namespace platform {

namespace {

// With 32-bit polygon references Detour needs 10 bits of salt, which leaves
// 22 bits for the tile and polygon indices together.
constexpr int kRefIndexBits = 22;
constexpr int kMinPolyBits = 10;
constexpr int kMaxTileBits = kRefIndexBits - kMinPolyBits;
constexpr int kMaxWorkers = 16;
constexpr unsigned short kWalkableFlag = 1;

template <class T, void (*Free)(T*)>
struct FreeWith {
  void operator()(T* pointer) const { Free(pointer); }
};
using Heightfield = std::unique_ptr<rcHeightfield, FreeWith<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, FreeWith<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, FreeWith<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, FreeWith<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, FreeWith<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

struct TileData {
  unsigned char* bytes = nullptr;  // dtAlloc'ed; the mesh takes it over when added
  int size = 0;
};

// The soup as Recast reads it, with every triangle that would read outside
// the vertices or carries a non-finite corner left out.
struct Geometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
  float bmin[3] = {};
  float bmax[3] = {};

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Geometry ReadSoup(const TriangleSoup& soup) {
  Geometry geometry;
  geometry.vertices.reserve(soup.vertices.size() * 3);
  for (Vector3 v : soup.vertices)
    geometry.vertices.insert(geometry.vertices.end(), {v.x, v.y, v.z});
  const int vertexCount = static_cast<int>(soup.vertices.size());
  std::size_t dropped = 0;
  for (std::size_t i = 0; i + 2 < soup.indices.size(); i += 3) {
    const int* corner = &soup.indices[i];
    const bool valid = std::all_of(corner, corner + 3, [&](int index) {
      return index >= 0 && index < vertexCount && IsFinite(soup.vertices[index]);
    });
    if (valid) {
      geometry.triangles.insert(geometry.triangles.end(), corner, corner + 3);
    } else {
      ++dropped;
    }
  }
  if (dropped > 0)
    Log::Write(fmt::format("Navigation bake: {} broken triangles left out", dropped));
  if (geometry.triangles.empty()) return geometry;
  std::fill(geometry.bmin, geometry.bmin + 3, Mathf::kInfinity);
  std::fill(geometry.bmax, geometry.bmax + 3, -Mathf::kInfinity);
  for (int index : geometry.triangles) {
    for (int axis = 0; axis < 3; ++axis) {
      geometry.bmin[axis] = std::min(geometry.bmin[axis], geometry.vertices[index * 3 + axis]);
      geometry.bmax[axis] = std::max(geometry.bmax[axis], geometry.vertices[index * 3 + axis]);
    }
  }
  return geometry;
}

bool SettingsUsable(const NavMeshBuildSettings& s) {
  return s.cellSize > 0.01f && s.cellHeight > 0.01f && s.agentHeight > 0 && s.agentRadius >= 0 &&
         s.agentMaxClimb >= 0 && s.agentMaxSlope > 0 && s.agentMaxSlope < 90 && s.tileSize >= 16 &&
         s.tileSize <= 1024;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s) {
  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.agentMaxSlope;
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.tileSize = s.tileSize;
  config.borderSize = config.walkableRadius + 3;
  config.width = config.tileSize + config.borderSize * 2;
  config.height = config.width;
  config.detailSampleDist = s.cellSize * 6;
  config.detailSampleMaxError = s.cellHeight;
  return config;
}

// Which triangles each tile has to rasterize: those whose footprint touches
// the tile or its border.
class TileGrid {
 public:
  TileGrid(const Geometry& geometry, const rcConfig& config)
      : geometry_(geometry), tileWidth_(config.tileSize * config.cs) {
    tilesX_ = std::max(
        1, static_cast<int>(std::ceil((geometry.bmax[0] - geometry.bmin[0]) / tileWidth_)));
    tilesZ_ = std::max(
        1, static_cast<int>(std::ceil((geometry.bmax[2] - geometry.bmin[2]) / tileWidth_)));
  }

  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }
  int tileCount() const { return tilesX_ * tilesZ_; }
  float tileWidth() const { return tileWidth_; }

  void Bin(float border) {
    triangles_.assign(tileCount(), {});
    const std::vector<float>& v = geometry_.vertices;
    for (int t = 0; t < geometry_.triangleCount(); ++t) {
      const int* corner = &geometry_.triangles[t * 3];
      float minX = Mathf::kInfinity, maxX = -Mathf::kInfinity;
      float minZ = Mathf::kInfinity, maxZ = -Mathf::kInfinity;
      for (int c = 0; c < 3; ++c) {
        minX = std::min(minX, v[corner[c] * 3]);
        maxX = std::max(maxX, v[corner[c] * 3]);
        minZ = std::min(minZ, v[corner[c] * 3 + 2]);
        maxZ = std::max(maxZ, v[corner[c] * 3 + 2]);
      }
      const int x0 = TileIndex(minX - border, 0, tilesX_),
                x1 = TileIndex(maxX + border, 0, tilesX_);
      const int z0 = TileIndex(minZ - border, 2, tilesZ_),
                z1 = TileIndex(maxZ + border, 2, tilesZ_);
      for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) triangles_[z * tilesX_ + x].push_back(t);
      }
    }
  }

  const std::vector<int>& TrianglesOf(int tile) const { return triangles_[tile]; }

 private:
  int TileIndex(float coordinate, int axis, int count) const {
    const int index =
        static_cast<int>(std::floor((coordinate - geometry_.bmin[axis]) / tileWidth_));
    return std::clamp(index, 0, count - 1);
  }

  const Geometry& geometry_;
  float tileWidth_;
  int tilesX_ = 1;
  int tilesZ_ = 1;
  std::vector<std::vector<int>> triangles_;
};

// One tile through the Recast pipeline: voxels, walkable spans, regions,
// contours, polygons, detail, then Detour's tile data.
class TileBuilder {
 public:
  TileBuilder(const Geometry& geometry, const TileGrid& grid, const rcConfig& config,
              const NavMeshBuildSettings& settings)
      : geometry_(geometry), grid_(grid), base_(config), settings_(settings), context_(false) {}

  TileData Build(int tile) {
    const std::vector<int>& indices = grid_.TrianglesOf(tile);
    if (indices.empty()) return {};
    const int tx = tile % grid_.tilesX(), tz = tile / grid_.tilesX();
    rcConfig config = base_;
    const float border = config.borderSize * config.cs;
    config.bmin[0] = geometry_.bmin[0] + tx * grid_.tileWidth() - border;
    config.bmin[1] = geometry_.bmin[1];
    config.bmin[2] = geometry_.bmin[2] + tz * grid_.tileWidth() - border;
    config.bmax[0] = geometry_.bmin[0] + (tx + 1) * grid_.tileWidth() + border;
    config.bmax[1] = geometry_.bmax[1];
    config.bmax[2] = geometry_.bmin[2] + (tz + 1) * grid_.tileWidth() + border;

    Heightfield solid = Rasterize(config, indices);
    if (!solid) return {};
    CompactHeightfield compact = Compact(config, *solid);
    solid.reset();
    if (!compact) return {};
    PolyMesh polygons;
    PolyMeshDetail detail;
    if (!Polygonize(config, *compact, polygons, detail)) return {};
    return MakeTileData(tx, tz, *polygons, *detail);
  }

 private:
  Heightfield Rasterize(const rcConfig& config, const std::vector<int>& indices) {
    triangles_.clear();
    for (int t : indices) {
      triangles_.insert(triangles_.end(), &geometry_.triangles[t * 3],
                        &geometry_.triangles[t * 3 + 3]);
    }
    const int count = static_cast<int>(indices.size());
    areas_.assign(count, RC_NULL_AREA);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context_, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
      return nullptr;
    }
    rcMarkWalkableTriangles(&context_, config.walkableSlopeAngle, geometry_.vertices.data(),
                            geometry_.vertexCount(), triangles_.data(), count, areas_.data());
    if (!rcRasterizeTriangles(&context_, geometry_.vertices.data(), geometry_.vertexCount(),
                              triangles_.data(), areas_.data(), count, *solid,
                              config.walkableClimb)) {
      return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&context_, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context_, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context_, config.walkableHeight, *solid);
    return solid;
  }

  CompactHeightfield Compact(const rcConfig& config, rcHeightfield& solid) {
    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context_, config.walkableHeight, config.walkableClimb, solid,
                                   *compact) ||
        !rcErodeWalkableArea(&context_, config.walkableRadius, *compact) ||
        !rcBuildLayerRegions(&context_, *compact, config.borderSize, config.minRegionArea)) {
      return nullptr;
    }
    return compact;
  }

  bool Polygonize(const rcConfig& config, rcCompactHeightfield& compact, PolyMesh& polygons,
                  PolyMeshDetail& detail) {
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context_, compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
      return false;
    }
    if (contours->nconts == 0) return false;
    polygons.reset(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context_, *contours, config.maxVertsPerPoly, *polygons)) {
      return false;
    }
    detail.reset(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context_, *polygons, compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
      return false;
    }
    // Detour indexes a tile's vertices with 16 bits.
    return polygons->npolys > 0 && polygons->nverts < 0xffff;
  }

  TileData MakeTileData(int tx, int tz, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    for (int i = 0; i < polygons.npolys; ++i) {
      const bool walkable = polygons.areas[i] == RC_WALKABLE_AREA;
      polygons.areas[i] = 0;
      polygons.flags[i] = walkable ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = base_.cs;
    params.ch = base_.ch;
    params.buildBvTree = true;
    TileData data;
    if (!dtCreateNavMeshData(&params, &data.bytes, &data.size)) return {};
    return data;
  }

  const Geometry& geometry_;
  const TileGrid& grid_;
  const rcConfig base_;
  const NavMeshBuildSettings& settings_;
  rcContext context_;
  std::vector<int> triangles_;
  std::vector<unsigned char> areas_;
};

std::vector<TileData> BuildTiles(const Geometry& geometry, const TileGrid& grid,
                                 const rcConfig& config, const NavMeshBuildSettings& settings) {
  std::vector<TileData> tiles(grid.tileCount());
  std::atomic<int> next{0};
  auto work = [&] {
    TileBuilder builder(geometry, grid, config, settings);
    for (int tile = next++; tile < grid.tileCount(); tile = next++)
      tiles[tile] = builder.Build(tile);
  };
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                 std::min(kMaxWorkers, grid.tileCount()));
  std::vector<std::jthread> threads;
  for (int i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  return tiles;  // the jthreads join before the tiles leave
}

int Log2Ceil(int value) {
  int bits = 0;
  while ((1 << bits) < value) ++bits;
  return bits;
}

std::shared_ptr<dtNavMesh> MakeMesh(const Geometry& geometry, const TileGrid& grid) {
  const int tileBits = Log2Ceil(grid.tileCount());
  dtNavMeshParams params{};
  rcVcopy(params.orig, geometry.bmin);
  params.tileWidth = grid.tileWidth();
  params.tileHeight = grid.tileWidth();
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kRefIndexBits - tileBits);
  std::shared_ptr<dtNavMesh> mesh(dtAllocNavMesh(), dtFreeNavMesh);
  if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
  return mesh;
}

}  // namespace

std::shared_ptr<dtNavMesh> NavMeshBaker::Bake(const TriangleSoup& soup,
                                              const NavMeshBuildSettings& settings) {
  if (!SettingsUsable(settings)) {
    Log::Write("Navigation bake: unusable settings, no mesh");
    return nullptr;
  }
  const Geometry geometry = ReadSoup(soup);
  if (geometry.triangles.empty()) return nullptr;
  const rcConfig config = MakeConfig(settings);
  TileGrid grid(geometry, config);
  if (Log2Ceil(grid.tileCount()) > kMaxTileBits) {
    Log::Write(fmt::format("Navigation bake: {:.0f} x {:.0f} m is too large for one mesh, no mesh",
                           geometry.bmax[0] - geometry.bmin[0],
                           geometry.bmax[2] - geometry.bmin[2]));
    return nullptr;
  }
  grid.Bin(config.borderSize * config.cs);
  std::shared_ptr<dtNavMesh> mesh = MakeMesh(geometry, grid);
  if (!mesh) return nullptr;

  int added = 0, polygons = 0;
  const int maxPolys = 1 << (kRefIndexBits - Log2Ceil(grid.tileCount()));
  for (TileData& tile : BuildTiles(geometry, grid, config, settings)) {
    if (!tile.bytes) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.bytes);
    const int tilePolys = header->polyCount;
    if (tilePolys > maxPolys ||
        dtStatusFailed(mesh->addTile(tile.bytes, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      Log::Write("Navigation bake: a tile could not be added");
      dtFree(tile.bytes);
      continue;
    }
    ++added;
    polygons += tilePolys;
  }
  if (added == 0) {
    Log::Write("Navigation bake: nothing walkable, no mesh");
    return nullptr;
  }
  Log::Write(fmt::format("Navigation mesh baked: {} tiles, {} polygons", added, polygons));
  return mesh;
}

}  // namespace platform
