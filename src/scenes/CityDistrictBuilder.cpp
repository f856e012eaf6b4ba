#include "scenes/CityDistrictBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "scenes/CityLayout.h"

namespace scenes {

using platform::Vector3;

namespace {

constexpr float kWalkwayDepth = 0.2f;
// Pavement kept free beside a walkway.
constexpr float kKerb = 2;
// Metres between the points of a route kept in sight: less than a tree is wide, so that
// none stands between two lines.
constexpr float kRouteSightStep = 3;

std::vector<Vector3> Heads(int district) {
  std::vector<Vector3> heads;
  const std::string prefix = std::string(CityLayout::kDistricts[district]) + ".";
  auto add = [&](std::string_view kind, int count) {
    for (int n = 1; n <= count; ++n) {
      if (auto place = CityLayout::Place(prefix + std::string(kind) + "." + std::to_string(n)))
        heads.push_back(place->position + Vector3{0, CityLayout::kHeadHeight, 0});
    }
  };
  add("roof", CityLayout::kRoofs);
  add("street", CityLayout::kStreets);
  add("far", CityLayout::kFarSpots);
  return heads;
}

}  // namespace

CityDistrictBuilder::CityDistrictBuilder(platform::Scene& scene, int district)
    : scene_(scene),
      district_(district),
      origin_(CityLayout::Origin(district)),
      random_(static_cast<std::uint32_t>(1009 + district)) {
  AddSightLines(Heads(district));
}

void CityDistrictBuilder::AddSightLines(const std::vector<Vector3>& heads) {
  const std::string prefix = std::string(CityLayout::kDistricts[district_]) + ".nest.";
  for (int n = 1; n <= CityLayout::kNests; ++n) {
    const std::optional<CityPlace> nest = CityLayout::Place(prefix + std::to_string(n));
    if (!nest) continue;
    const Vector3 eye = nest->position + Vector3{0, CityLayout::kEyeHeight, 0} - origin_;
    for (Vector3 head : heads) sightLines_.push_back({eye, head - origin_});
  }
}

void CityDistrictBuilder::KeepRoutesInSight() {
  const std::string prefix = std::string(CityLayout::kDistricts[district_]) + ".route.";
  std::vector<Vector3> heads;
  for (int n = 1; n <= CityLayout::kRoutes; ++n) {
    const std::optional<CityRoute> route = CityLayout::Route(prefix + std::to_string(n));
    if (!route) continue;
    for (std::size_t i = 1; i < route->points.size(); ++i) {
      const Vector3 from = route->points[i - 1], to = route->points[i];
      const int steps =
          std::max(1, static_cast<int>(Vector3::Distance(from, to) / kRouteSightStep));
      for (int k = 0; k <= steps; ++k) {
        heads.push_back(Vector3::Lerp(from, to, static_cast<float>(k) / steps) +
                        Vector3{0, CityLayout::kHeadHeight, 0});
      }
    }
  }
  AddSightLines(heads);
}

int CityDistrictBuilder::AddMaterial(std::shared_ptr<platform::Material> material,
                                     float tileMetres) {
  groups_.push_back({std::move(material), tileMetres, {}, {}});
  return static_cast<int>(groups_.size()) - 1;
}

CityDistrictBuilder::Group* CityDistrictBuilder::GroupAt(int material) {
  if (material < 0 || material >= static_cast<int>(groups_.size())) {
    platform::Log::Write("City: no material slot " + std::to_string(material) + ", piece left out");
    return nullptr;
  }
  return &groups_[material];
}

void CityDistrictBuilder::Solid(int material, Vector3 centre, Vector3 size) {
  Group* group = GroupAt(material);
  if (!group) return;
  group->mesh.AddBox(centre + origin_, size, group->tileMetres);
  group->solids.emplace_back(centre + origin_, size);
}

void CityDistrictBuilder::Mark(int material, Vector3 centre, Vector3 size) {
  if (Group* group = GroupAt(material))
    group->mesh.AddBox(centre + origin_, size, group->tileMetres);
}

void CityDistrictBuilder::Shape(int material, const platform::Mesh& shape, Vector3 at,
                                Vector3 solidCentre, Vector3 solidSize) {
  Group* group = GroupAt(material);
  if (!group) return;
  group->mesh.AddShape(shape, at + origin_);
  group->solids.emplace_back(solidCentre + origin_, solidSize);
}

void CityDistrictBuilder::Walkway(int material, Vector3 topCentre, Vector3 planSize) {
  const Plan plan = PlanOf(topCentre, planSize);
  const float minX = plan.minX, maxX = plan.maxX, minZ = plan.minZ, maxZ = plan.maxZ;
  const float top = topCentre.y;
  const Vector3 centre{(minX + maxX) / 2, top - kWalkwayDepth / 2, (minZ + maxZ) / 2};
  const Vector3 size{maxX - minX, kWalkwayDepth, maxZ - minZ};
  Solid(material, centre, size);
  Reserve(centre, size + Vector3{2 * kKerb, 0, 2 * kKerb});
  // Its top, facing up, for the navigation bake.
  const int base = static_cast<int>(walkable_.vertices.size());
  for (Vector3 corner : {Vector3{minX, top, minZ}, Vector3{minX, top, maxZ},
                         Vector3{maxX, top, maxZ}, Vector3{maxX, top, minZ}})
    walkable_.vertices.push_back(corner + origin_);
  walkable_.indices.insert(walkable_.indices.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CityDistrictBuilder::Reserve(Vector3 centre, Vector3 size) {
  reserved_.push_back(PlanOf(centre, size));
}

CityDistrictBuilder::Plan CityDistrictBuilder::PlanOf(Vector3 centre, Vector3 size, float grow) {
  const float halfX = std::abs(size.x) / 2 + grow, halfZ = std::abs(size.z) / 2 + grow;
  return {centre.x - halfX, centre.x + halfX, centre.z - halfZ, centre.z + halfZ};
}

bool CityDistrictBuilder::IsReserved(Vector3 centre, Vector3 planSize) const {
  const Plan plan = PlanOf(centre, planSize);
  return std::any_of(reserved_.begin(), reserved_.end(), [&](const Plan& other) {
    return plan.minX < other.maxX && other.minX < plan.maxX && plan.minZ < other.maxZ &&
           other.minZ < plan.maxZ;
  });
}

// The lowest height of any sight line over the plan (clipped in the ground plane).
float CityDistrictBuilder::LowestLineOver(const Plan& plan) const {
  float lowest = platform::Mathf::kInfinity;
  for (const Segment& line : sightLines_) {
    const float dx = line.to.x - line.from.x, dz = line.to.z - line.from.z;
    float t0 = 0, t1 = 1;
    auto clip = [&](float p, float q) {
      if (p == 0) return q >= 0;
      const float r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (clip(-dx, line.from.x - plan.minX) && clip(dx, plan.maxX - line.from.x) &&
        clip(-dz, line.from.z - plan.minZ) && clip(dz, plan.maxZ - line.from.z) && t0 <= t1) {
      const float y0 = line.from.y + (line.to.y - line.from.y) * t0;
      const float y1 = line.from.y + (line.to.y - line.from.y) * t1;
      lowest = std::min({lowest, y0, y1});
    }
  }
  return lowest;
}

float CityDistrictBuilder::Headroom(Vector3 centre, Vector3 planSize) const {
  return LowestLineOver(PlanOf(centre, planSize, kSightMargin)) - kSightMargin;
}

float CityDistrictBuilder::Fit(Vector3 centre, Vector3 planSize, float baseY,
                               float wantedHeight) const {
  if (IsReserved(centre, planSize)) return baseY;
  return std::min(baseY + wantedHeight, Headroom(centre, planSize));
}

int CityDistrictBuilder::Finish(platform::Transform& parent) {
  int made = 0;
  for (Group& group : groups_) {
    if (group.mesh.empty() && group.solids.empty()) continue;
    platform::GameObject& object = scene_.CreateObject(
        std::string(CityLayout::kDistricts[district_]) + " " + group.material->name());
    object.transform().SetParent(&parent, false);
    object.SetTag("scene");
    if (!group.mesh.empty()) {
      object.AddComponent<platform::MeshFilter>().sharedMesh =
          group.mesh.Make(group.material->name());
      object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(group.material);
    }
    for (const auto& [centre, size] : group.solids) {
      auto& collider = object.AddComponent<platform::BoxCollider>();
      collider.SetCenter(centre);
      collider.SetSize(size);
    }
    ++made;
  }
  return made;
}

}  // namespace scenes
