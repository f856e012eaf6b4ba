#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector3.h"

namespace scenes {

/// A spot of the city where content puts someone: feet position and the heading (degrees
/// about Y, 0 facing +Z).
struct CityPlace {
  platform::Vector3 position;
  float yaw = 0;
};

/// A way out of the city for a runner, a car or a dog: points from start to the end,
/// and the "Fail" zone (a box) around the end.
struct CityRoute {
  std::vector<platform::Vector3> points;
  platform::Vector3 failZoneCentre;
  platform::Vector3 failZoneSize;
};

/// An area where animals roam or stop: centre and half extents on the ground.
struct CityZone {
  platform::Vector3 centre;
  platform::Vector3 halfExtents;
};

/// A paved strip the city lays between two ground points, `width` across.
struct CityStreet {
  platform::Vector3 from;
  platform::Vector3 to;
  float width = 0;
};

/// Where everything stands in the city of four districts, one per mission. Content names
/// places, routes and zones; the city part builds the shapes around them.
///
/// Names are "<district>.<kind>.<n>", n from 1:
///   nest    the player's firing positions, each facing its district
///   roof    standing spots on roofs, street  standing spots at street level; both in
///           order of distance from the district's nests: 1-4 about 60-150 m,
///           5-8 150-300 m, 9-12 300-450 m, 13-16 450-650 m
///   far     spots 500-700 m out, in the open
///   route   ways out (runners, cars, dogs); zone  animal areas
class CityLayout {
 public:
  static constexpr std::array<std::string_view, 4> kDistricts{"downtown", "harbour", "highway",
                                                              "countryside"};
  static constexpr int kNests = 4;
  static constexpr int kRoofs = 16;
  static constexpr int kStreets = 16;
  static constexpr int kFarSpots = 6;
  static constexpr int kRoutes = 3;
  static constexpr int kZones = 3;

  // Names content may use
  static std::vector<std::string> PlaceNames();
  static std::vector<std::string> RouteNames();
  static std::vector<std::string> ZoneNames();

  // Where they are; nullopt for a name that is not the city's
  static std::optional<CityPlace> Place(std::string_view name);
  static std::optional<CityRoute> Route(std::string_view name);
  static std::optional<CityZone> Zone(std::string_view name);

  // What the city part builds around the places
  /// The index in kDistricts, or nullopt.
  static std::optional<int> DistrictIndex(std::string_view district);
  /// Where a district's nests stand on the ground; districts lie kDistrictPitch apart along X
  /// and look along +Z.
  static platform::Vector3 Origin(int district);
  /// The avenue and cross streets the routes and street spots stand on; empty for an
  /// index out of range.
  static std::vector<CityStreet> Streets(int district);

  static constexpr float kDistrictPitch = 3000;
  /// Street tops stand this high over the open ground at 0.
  static constexpr float kStreetTop = 0.05f;
  static constexpr float kEyeHeight = 1.7f;
  static constexpr float kHeadHeight = 1.6f;
};

}  // namespace scenes
