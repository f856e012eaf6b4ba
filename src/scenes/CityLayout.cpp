/*
 * Works out where each district's nests, roof and street spots, routes and zones stand, and
 * answers lookups by name. The plans are computed once, on the first lookup that needs them, from
 * one row of kShapes per district plus constants that all districts share. A name is parsed into
 * district, kind and index, and the matching entry is returned as a copy in world positions. The
 * name lists come from the counts in CityLayout alone, so those counts must stay in step with what
 * MakePlan fills in.
 */
#include "scenes/CityLayout.h"

#include <charconv>
#include <cmath>

#include "platform/base/Mathf.h"

namespace scenes {

namespace {

using platform::Vector3;

// What sets one district apart in the plan; the rest is shared so that every district
// keeps the same sight lines and distance bands.
struct DistrictShape {
  float nestHeight;
  float nestX;      // the nests' building stands this far off the avenue
  float roofBase;   // roof height of the nearest band
  float roofStep;   // added per band
  float roofVary;   // added to every other roof
  float eastExit;   // how far east the land reaches
  // On the highway the road starts at -250, behind the nests. There nestX of -30 keeps their
  // tower, which CityPart makes 27 m wide, to the west of the 24 m road.
  float avenueStart;
  float avenueWidth;
};

// Indexed by district number, so the rows must keep the order of CityLayout::kDistricts, with one
// row for each name there.
constexpr DistrictShape kShapes[] = {
    {48, 0, 18, 4, 3, 520, 20, 12},      // downtown: towers over narrow streets
    {36, 0, 10, 1.5f, 2, 370, 20, 14},   // harbour: a gantry crane; water east of 400
    {28, -30, 5, 0.5f, 1.5f, 520, -250, 24},  // highway: a motel tower beside the road
    {26, 0, 6, 0.5f, 2, 520, 20, 8},     // countryside: a bluff over the fields
};

// Cross streets, one per distance band, and the roof rows just short of them.
constexpr float kStreetZ[] = {100, 225, 375, 550};
constexpr float kRoofZ[] = {70, 195, 345, 520};
constexpr float kRoofBearing[] = {-32, -20, 20, 32};
constexpr float kStreetBearing[] = {-8, -3, 3, 8};
// Paired by index with kFarRange; both need at least kFarSpots entries.
constexpr float kFarBearing[] = {-24, -14, -5, 5, 14, 24};
constexpr float kFarRange[] = {640, 665, 680, 630, 660, 625};
constexpr float kNestSpacing = 5;
constexpr float kWestExit = -520;
constexpr float kAvenueEnd = 690;
constexpr float kCrossStreetWidth = 10;
constexpr float kRoutePointSpacing = 100;
constexpr Vector3 kFailZoneSize{24, 6, 24};
constexpr Vector3 kZoneHalfExtents{18, 0, 25};
constexpr float kZoneZ[] = {162, 300, 460};

struct DistrictPlan {
  std::vector<CityPlace> nests, roofs, streets, far;
  std::vector<CityRoute> routes;
  std::vector<CityZone> zones;
};

// Height is ignored. atan2 takes x first because yaw 0 faces +Z: a target straight along +X gives
// 90.
float YawTowards(Vector3 from, Vector3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * platform::Mathf::kRad2Deg;
}

// Here z is the distance along the district's axis, not the range, so a spot lands exactly on its
// row or cross street whatever its bearing. At -33.5 degrees and z 70, x is about -46 and the spot
// is some 84 m out.
Vector3 OnBearing(float degrees, float z, float y) {
  return {z * std::tan(degrees * platform::Mathf::kDeg2Rad), y, z};
}

CityRoute MakeRoute(Vector3 start, Vector3 end) {
  CityRoute route;
  const float length = Vector3::Distance(start, end);
  // Rounding up keeps neighbouring points at most 100 m apart: a 520 m route gets 6 steps, so 7
  // points about 87 m apart. The minimum of one step avoids dividing by zero when both ends
  // coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kRoutePointSpacing)));
  for (int i = 0; i <= steps; ++i)
    route.points.push_back(Vector3::Lerp(start, end, static_cast<float>(i) / steps));
  route.failZoneCentre = end + Vector3{0, kFailZoneSize.y / 2 - 1, 0};
  route.failZoneSize = kFailZoneSize;
  return route;
}

DistrictPlan MakePlan(int district) {
  const DistrictShape& shape = kShapes[district];
  const Vector3 origin = CityLayout::Origin(district);
  const float top = CityLayout::kStreetTop;
  DistrictPlan plan;
  const Vector3 action = origin + Vector3{0, top, kStreetZ[1]};
  for (int i = 0; i < CityLayout::kNests; ++i) {
    const Vector3 at = origin + Vector3{shape.nestX + kNestSpacing * (i - 1.5f), shape.nestHeight, 0};
    plan.nests.push_back({at, YawTowards(at, action)});
  }
  const Vector3 nestCentre = origin + Vector3{shape.nestX, shape.nestHeight, 0};
  auto facingNests = [&](Vector3 local) {
    const Vector3 at = origin + local;
    return CityPlace{at, YawTowards(at, nestCentre)};
  };
  // Four bands of four make up kRoofs and kStreets. Filling band by band gives the numbering by
  // distance: band b, column k becomes number 4b + k + 1.
  for (int band = 0; band < 4; ++band) {
    // Alternate bands lean apart, so that no spot hides straight behind a nearer one.
    const float lean = band % 2 ? 1.5f : -1.5f;
    for (int k = 0; k < 4; ++k) {
      // Downtown's outermost band gives 18 + 4 * 3 = 30 m, and 33 m in its odd columns.
      const float roofHeight = shape.roofBase + shape.roofStep * band + shape.roofVary * (k % 2);
      plan.roofs.push_back(facingNests(OnBearing(kRoofBearing[k] + lean, kRoofZ[band], roofHeight)));
      plan.streets.push_back(facingNests(OnBearing(kStreetBearing[k] + lean, kStreetZ[band], top)));
    }
  }
  for (int j = 0; j < CityLayout::kFarSpots; ++j) {
    const float radians = kFarBearing[j] * platform::Mathf::kDeg2Rad;
    // Unlike in OnBearing, the range is the true radius here, and the spot stands on the open
    // ground at 0, not at street height.
    plan.far.push_back(
        facingNests({kFarRange[j] * std::sin(radians), 0, kFarRange[j] * std::cos(radians)}));
  }
  // Route 1 leaves west along the second cross street, route 2 east along the third, and route 3
  // up the avenue from the first.
  plan.routes.push_back(MakeRoute(origin + Vector3{0, top, kStreetZ[1]},
                                  origin + Vector3{kWestExit, top, kStreetZ[1]}));
  plan.routes.push_back(MakeRoute(origin + Vector3{0, top, kStreetZ[2]},
                                  origin + Vector3{shape.eastExit, top, kStreetZ[2]}));
  plan.routes.push_back(MakeRoute(origin + Vector3{0, top, kStreetZ[0]},
                                  origin + Vector3{0, top, kAvenueEnd}));
  // Grass beside the avenue, touching it so that dogs can reach it.
  const float zoneX = -shape.avenueWidth / 2 - kZoneHalfExtents.x;
  // The rows keep each zone between two cross streets: 162 gives 137 to 187, clear of the streets
  // at 100 and 225.
  for (float z : kZoneZ)
    plan.zones.push_back({origin + Vector3{zoneX, top, z}, kZoneHalfExtents});
  return plan;
}

const std::vector<DistrictPlan>& Plans() {
  // A local static is initialised once, even when several threads ask at the same time.
  static const std::vector<DistrictPlan> plans = [] {
    std::vector<DistrictPlan> all;
    for (int d = 0; d < static_cast<int>(CityLayout::kDistricts.size()); ++d)
      all.push_back(MakePlan(d));
    return all;
  }();
  return plans;
}

struct ParsedName {
  int district = 0;
  std::string_view kind;
  int index = 0;  // from 0
};

// "<district>.<kind>.<n>" with n from 1; nullopt for anything else.
std::optional<ParsedName> Parse(std::string_view name) {
  const std::size_t first = name.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = name.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int> district = CityLayout::DistrictIndex(name.substr(0, first));
  if (!district) return std::nullopt;
  const std::string_view number = name.substr(second + 1);
  int n = 0;
  // The number must use up the whole rest of the name, so "roof.5x", "roof.1.2" and an empty or
  // overflowing number are refused. from_chars accepts a minus sign, which n < 1 catches.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (error != std::errc{} || end != number.data() + number.size() || n < 1) return std::nullopt;
  // kind is a view into the caller's name, so a ParsedName must not outlive it. "downtown.roof.5"
  // gives district 0, "roof" and index 4.
  return ParsedName{*district, name.substr(first + 1, second - first - 1), n - 1};
}

template <class T>
std::optional<T> At(const std::vector<T>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return std::nullopt;
  return items[index];
}

void AddNames(std::vector<std::string>& names, std::string_view district, std::string_view kind,
              int count) {
  for (int n = 1; n <= count; ++n) {
    names.push_back(std::string(district) + "." + std::string(kind) + "." + std::to_string(n));
  }
}

}  // namespace

std::vector<std::string> CityLayout::PlaceNames() {
  std::vector<std::string> names;
  for (std::string_view district : kDistricts) {
    AddNames(names, district, "nest", kNests);
    AddNames(names, district, "roof", kRoofs);
    AddNames(names, district, "street", kStreets);
    AddNames(names, district, "far", kFarSpots);
  }
  return names;
}

std::vector<std::string> CityLayout::RouteNames() {
  std::vector<std::string> names;
  for (std::string_view district : kDistricts) AddNames(names, district, "route", kRoutes);
  return names;
}

std::vector<std::string> CityLayout::ZoneNames() {
  std::vector<std::string> names;
  for (std::string_view district : kDistricts) AddNames(names, district, "zone", kZones);
  return names;
}

std::optional<CityPlace> CityLayout::Place(std::string_view name) {
  const std::optional<ParsedName> parsed = Parse(name);
  if (!parsed) return std::nullopt;
  const DistrictPlan& plan = Plans()[parsed->district];
  if (parsed->kind == "nest") return At(plan.nests, parsed->index);
  if (parsed->kind == "roof") return At(plan.roofs, parsed->index);
  if (parsed->kind == "street") return At(plan.streets, parsed->index);
  if (parsed->kind == "far") return At(plan.far, parsed->index);
  return std::nullopt;
}

std::optional<CityRoute> CityLayout::Route(std::string_view name) {
  const std::optional<ParsedName> parsed = Parse(name);
  if (!parsed || parsed->kind != "route") return std::nullopt;
  return At(Plans()[parsed->district].routes, parsed->index);
}

std::optional<CityZone> CityLayout::Zone(std::string_view name) {
  const std::optional<ParsedName> parsed = Parse(name);
  if (!parsed || parsed->kind != "zone") return std::nullopt;
  return At(Plans()[parsed->district].zones, parsed->index);
}

std::optional<int> CityLayout::DistrictIndex(std::string_view district) {
  for (int d = 0; d < static_cast<int>(kDistricts.size()); ++d)
    if (kDistricts[d] == district) return d;
  return std::nullopt;
}

Vector3 CityLayout::Origin(int district) {
  return {kDistrictPitch * static_cast<float>(district), 0, 0};
}

std::vector<CityStreet> CityLayout::Streets(int district) {
  if (district < 0 || district >= static_cast<int>(kDistricts.size())) return {};
  const DistrictShape& shape = kShapes[district];
  const Vector3 origin = Origin(district);
  // The paving runs 10 m past the ends of the routes, so that no route stops right at its edge.
  std::vector<CityStreet> streets{{origin + Vector3{0, kStreetTop, shape.avenueStart},
                                   origin + Vector3{0, kStreetTop, kAvenueEnd + 10},
                                   shape.avenueWidth}};
  for (float z : kStreetZ) {
    streets.push_back({origin + Vector3{kWestExit - 10, kStreetTop, z},
                       origin + Vector3{shape.eastExit + 10, kStreetTop, z}, kCrossStreetWidth});
  }
  return streets;
}

}  // namespace scenes
