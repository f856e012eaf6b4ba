#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/base/TriangleSoup.h"
#include "platform/base/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"
#include "scenes/CityMeshBuilder.h"

namespace scenes {

/// Builds one district of the city around its places. Positions are local to the
/// district's origin (CityLayout::Origin). Everything solid is checked against the sight
/// lines from the nests to the spots: Fit says how tall a piece may stand there, so that
/// the city never hides a spot from a nest. Shapes are gathered per material into one
/// drawn object each, with a box collider per solid piece.
class CityDistrictBuilder {
 public:
  /// Metres kept between a sight line and anything built.
  static constexpr float kSightMargin = 0.4f;

  CityDistrictBuilder(platform::Scene& scene, int district);

  int district() const { return district_; }
  std::mt19937& random() { return random_; }

  /// A material slot; boxes drawn with it repeat its texture every `tileMetres`.
  int AddMaterial(std::shared_ptr<platform::Material> material, float tileMetres);

  /// Keeps the runners' ways out in sight too: lines from each nest to points along every
  /// route of the district, for what is built after. For open land, whose low cover would
  /// hide a running figure; a wedge of lines across a town would flatten it.
  void KeepRoutesInSight();

  // Building
  /// Drawn and solid, whatever it hides: for the ground and the places' supports.
  void Solid(int material, platform::Vector3 centre, platform::Vector3 size);
  /// Drawn only, for marks on a surface.
  void Mark(int material, platform::Vector3 centre, platform::Vector3 size);
  /// A round shape drawn at `at`, solid as the box `solid` (centre and size).
  void Shape(int material, const platform::Mesh& shape, platform::Vector3 at,
             platform::Vector3 solidCentre, platform::Vector3 solidSize);
  /// Ground agents walk on (streets, grass): drawn, solid, reserved with a kerb, and its
  /// top at topCentre.y goes into the walkable triangles.
  void Walkway(int material, platform::Vector3 topCentre, platform::Vector3 planSize);
  /// Keeps other pieces off a ground plan (centre and size; y ignored).
  void Reserve(platform::Vector3 centre, platform::Vector3 size);

  // Checks
  /// The highest top a piece standing on `baseY` with this ground plan may have, up to
  /// baseY + wantedHeight; baseY or less when the plan is reserved or a line runs too low.
  float Fit(platform::Vector3 centre, platform::Vector3 planSize, float baseY,
            float wantedHeight) const;
  bool IsReserved(platform::Vector3 centre, platform::Vector3 planSize) const;
  /// The lowest sight line over the plan, less the margin; infinity when none crosses it.
  float Headroom(platform::Vector3 centre, platform::Vector3 planSize) const;

  /// Calls `lot` with the centre of each cell of a grid of `pitch` over the district.
  template <class Lot>
  void ForEachLot(float pitch, Lot&& lot) {
    for (float z = kMinZ + pitch / 2; z < kMaxZ; z += pitch)
      for (float x = kMinX + pitch / 2; x < kMaxX; x += pitch) lot(platform::Vector3{x, 0, z});
  }

  /// Makes the drawn objects under `parent`; returns how many.
  int Finish(platform::Transform& parent);
  const platform::TriangleSoup& walkable() const { return walkable_; }

  static constexpr float kMinX = -560, kMaxX = 560, kMinZ = -220, kMaxZ = 740;

 private:
  struct Segment {
    platform::Vector3 from, to;
  };
  struct Plan {
    float minX, maxX, minZ, maxZ;
  };
  struct Group {
    std::shared_ptr<platform::Material> material;
    float tileMetres;
    CityMeshBuilder mesh;
    std::vector<std::pair<platform::Vector3, platform::Vector3>> solids;  // centre, size
  };

  static Plan PlanOf(platform::Vector3 centre, platform::Vector3 size, float grow = 0);
  float LowestLineOver(const Plan& plan) const;
  /// Lines from each nest's eye to each of the points, which are district-local.
  void AddSightLines(const std::vector<platform::Vector3>& heads);
  Group* GroupAt(int material);

  platform::Scene& scene_;
  int district_;
  platform::Vector3 origin_;
  std::mt19937 random_;
  std::vector<Segment> sightLines_;
  std::vector<Plan> reserved_;
  std::vector<Group> groups_;
  platform::TriangleSoup walkable_;
};

}  // namespace scenes
