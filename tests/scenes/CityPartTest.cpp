/*
 * Builds the whole city in a test engine and checks with rays and navigation paths that its levels
 * can be played. CityLayout says where nests, spots, routes and zones are, and the built colliders
 * and navigation mesh must agree with it. Blocker answers what stands between two points and
 * StandsOnSomething whether there is footing; the sight tests sample points at head height and
 * pass them to Blocker. The last test also reads the embedded levels, so an edit to a level can
 * fail here although the city is unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "scenes/CityLayout.h"
#include "scenes/CityPart.h"
#include "scenes/EmbeddedLevels.h"
#include "scenes/LevelContent.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using scenes::CityLayout;

std::string Name(std::string_view district, std::string_view kind, int n) {
  return std::string(district) + "." + std::string(kind) + "." + std::to_string(n);
}

// The places where targets can be, without the nests, which are the shooter's side of each sight
// line.
std::vector<std::string> Spots(std::string_view district) {
  std::vector<std::string> spots;
  for (int n = 1; n <= CityLayout::kRoofs; ++n) spots.push_back(Name(district, "roof", n));
  for (int n = 1; n <= CityLayout::kStreets; ++n) spots.push_back(Name(district, "street", n));
  for (int n = 1; n <= CityLayout::kFarSpots; ++n) spots.push_back(Name(district, "far", n));
  return spots;
}

// GoogleTest makes a new fixture for each test, so the city is rebuilt every time and no test sees
// changes made by another.
class CityPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    city = scenes::BuildCityPart(test->activeScene());
    test.Frames(2);
  }

  // What the ray hits first, or "" when it gets through.
  std::string Blocker(Vector3 from, Vector3 to) {
    platform::RaycastHit hit;
    // The ray gets a unit direction and the exact distance as its limit, so an object beyond the
    // target point does not count as a blocker. The two points must differ, because the direction
    // is divided by their distance.
    const Vector3 along = to - from;
    const float length = along.Magnitude();
    if (!test->physics().Raycast(from, along * (1 / length), hit, length)) return "";
    return hit.collider->gameObject().name() + " at " + std::to_string(hit.point.x) + ", " +
           std::to_string(hit.point.y) + ", " + std::to_string(hit.point.z);
  }

  bool StandsOnSomething(Vector3 feet) {
    platform::RaycastHit hit;
    // The ray starts 1 m above the feet and runs 1.5 m down, so a surface up to half a metre below
    // the feet still counts as footing.
    return test->physics().Raycast(feet + Vector3{0, 1, 0}, {0, -1, 0}, hit, 1.5f);
  }

  testing_support::TestEngine test;
  scenes::CityPart city;
};

// What makes every level solvable: each nest sees every spot of its district, and
// everyone stands on something.
TEST_F(CityPartTest, EveryNestSeesEverySpotOfItsDistrictAndAllStandOnTheCity) {
  for (std::string_view district : CityLayout::kDistricts) {
    for (int n = 1; n <= CityLayout::kNests; ++n) {
      const std::string nest = Name(district, "nest", n);
      const Vector3 feet = CityLayout::Place(nest)->position;
      EXPECT_TRUE(StandsOnSomething(feet)) << nest;
      const Vector3 eye = feet + Vector3{0, CityLayout::kEyeHeight, 0};
      for (const std::string& spot : Spots(district)) {
        const Vector3 head =
            CityLayout::Place(spot)->position + Vector3{0, CityLayout::kHeadHeight, 0};
        // Comparing with "" rather than testing for empty makes a failure print the blocking
        // object's name and the point that was hit.
        EXPECT_EQ(Blocker(eye, head), "") << nest << " -> " << spot;
      }
    }
    for (const std::string& spot : Spots(district))
      EXPECT_TRUE(StandsOnSomething(CityLayout::Place(spot)->position)) << spot;
  }
}

// A bullet that misses stops in the city, and nothing of one district reaches the next.
TEST_F(CityPartTest, ShotsPastASpotStopInTheDistrict) {
  // The same index picks the district's name and its entry in city.objects, so both must keep the
  // same order.
  for (int d = 0; d < 4; ++d) {
    const std::string_view district = CityLayout::kDistricts[d];
    const Vector3 eye =
        CityLayout::Place(Name(district, "nest", 1))->position + Vector3{0, 1.7f, 0};
    const Vector3 spot = CityLayout::Place(Name(district, "street", 9))->position +
                         Vector3{0, CityLayout::kHeadHeight, 0};
    platform::RaycastHit hit;
    // Unlike Blocker, this ray runs on past the spot, up to 2000 m, as a missed bullet would. It
    // has to hit something, and within 30 m of the aimed point.
    ASSERT_TRUE(test->physics().Raycast(eye, (spot - eye).Normalized(), hit, 2000)) << district;
    EXPECT_LT(Vector3::Distance(hit.point, spot), 30) << district;
    EXPECT_LE(city.objects[d], 300) << district;
  }
}

// Runners, cars and dogs can follow each route to its end, which lies in its fail zone,
// and reach the animal zones.
TEST_F(CityPartTest, RoutesAreWalkableAndEndInTheirFailZones) {
  // Asserted first, since without a baked mesh every path query below would fail and hide the real
  // cause.
  ASSERT_TRUE(city.navigation->baked());
  std::vector<Vector3> corners;
  for (const std::string& name : CityLayout::RouteNames()) {
    const scenes::CityRoute route = *CityLayout::Route(name);
    ASSERT_GE(route.points.size(), 2u) << name;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Each leg is
    // checked alone, so a failure names the leg.
    for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
      ASSERT_TRUE(test->navigation().CalculatePath(route.points[i], route.points[i + 1], corners))
          << name << " point " << i;
      // A found path is not enough: its last corner must also come within 1 m of the wanted point,
      // or the path stopped short.
      EXPECT_LT(Vector3::Distance(corners.back(), route.points[i + 1]), 1.0f)
          << name << " point " << i;
    }
    // The offset from the zone's centre may be at most half the zone's size on each axis. For a
    // zone 10 wide, an end 5 from the centre still passes and 5.1 fails.
    const Vector3 end = route.points.back() - route.failZoneCentre;
    EXPECT_LE(std::abs(end.x), route.failZoneSize.x / 2) << name;
    EXPECT_LE(std::abs(end.y), route.failZoneSize.y / 2) << name;
    EXPECT_LE(std::abs(end.z), route.failZoneSize.z / 2) << name;
  }
  for (const std::string& name : CityLayout::ZoneNames()) {
    const scenes::CityZone zone = *CityLayout::Zone(name);
    // "harbour.zone.1" is cut at its first dot to "harbour", and the start of that district's
    // third route serves as the starting point.
    const std::string district = name.substr(0, name.find('.'));
    const Vector3 start = CityLayout::Route(district + ".route.3")->points.front();
    ASSERT_TRUE(test->navigation().CalculatePath(start, zone.centre, corners)) << name;
    EXPECT_LT(Vector3::Distance(corners.back(), zone.centre), 1.0f) << name;
  }
}

}  // namespace

// Across open land a runner is only in cover behind the buildings of the roof spots: the
// fields, trees and hills leave the rest of every way out in sight of every nest.
TEST_F(CityPartTest, TheCountrysidesWaysOutAreMostlyInSightOfEveryNest) {
  constexpr float kSampleMetres = 2.0f;
  constexpr double kSeenShare = 0.85;
  for (int route = 1; route <= CityLayout::kRoutes; ++route) {
    const std::string name = "countryside.route." + std::to_string(route);
    const std::vector<Vector3> points = CityLayout::Route(name)->points;
    for (int nest = 1; nest <= CityLayout::kNests; ++nest) {
      const Vector3 eye = CityLayout::Place("countryside.nest." + std::to_string(nest))->position +
                          Vector3{0, CityLayout::kEyeHeight, 0};
      int seen = 0, samples = 0;
      for (std::size_t i = 1; i < points.size(); ++i) {
        // Rounded down, then spread evenly: an 11 m leg gets 5 samples, 2.2 m apart. The leg's end
        // is left out because the next leg begins there; counting it twice would skew the share.
        const int steps =
            static_cast<int>(Vector3::Distance(points[i - 1], points[i]) / kSampleMetres);
        for (int k = 0; k < steps; ++k, ++samples) {
          const Vector3 head =
              Vector3::Lerp(points[i - 1], points[i], static_cast<float>(k) / steps) +
              Vector3{0, CityLayout::kHeadHeight, 0};
          // The bool adds 1 for a clear line and 0 for a blocked one.
          seen += Blocker(eye, head).empty();
        }
      }
      // A share is asked for, not full sight, because some cover is intended: of 200 samples, at
      // least 170 must be seen.
      EXPECT_GE(seen, kSeenShare * samples)
          << name << " from nest " << nest << ": " << seen << " of " << samples << " points seen";
    }
  }
}

// A wanderer walks straight between its place and its spots: the nest of its level must see
// the whole walk, or the level can only be won while it happens to stand in sight.
TEST_F(CityPartTest, EveryWanderersWalkIsInSightOfItsLevelsNest) {
  const auto content = scenes::LevelContent::ParseText(scenes::EmbeddedLevels::Text());
  // Stops here on a parse error, so that a partly read level is not judged.
  ASSERT_TRUE(content.errors.empty());
  constexpr float kSampleMetres = 2.0f;
  for (const scenes::LevelRecord& level : content.levels) {
    const Vector3 eye =
        CityLayout::Place(level.spawn)->position + Vector3{0, CityLayout::kEyeHeight, 0};
    for (const scenes::LevelEnemy& enemy : level.enemies) {
      if (enemy.kind != scenes::LevelEnemyKind::Wanderer) continue;
      std::vector<std::string> stops{enemy.place};
      stops.insert(stops.end(), enemy.spots.begin(), enemy.spots.end());
      for (std::size_t a = 0; a < stops.size(); ++a) {
        // Starting at a + 1 takes each pair once; a walk covers the same line in both directions.
        // Three stops give three walks.
        for (std::size_t b = a + 1; b < stops.size(); ++b) {
          const Vector3 from = CityLayout::Place(stops[a])->position;
          const Vector3 to = CityLayout::Place(stops[b])->position;
          // At least one step, so that stops closer than 2 m do not divide by zero below. Here the
          // loop includes both ends, since each walk is judged by itself.
          const int samples =
              std::max(1, static_cast<int>(Vector3::Distance(from, to) / kSampleMetres));
          for (int i = 0; i <= samples; ++i) {
            const Vector3 head = Vector3::Lerp(from, to, static_cast<float>(i) / samples) +
                                 Vector3{0, CityLayout::kHeadHeight, 0};
            EXPECT_EQ(Blocker(eye, head), "")
                << "level " << level.index << " " << enemy.id << " between " << stops[a] << " and "
                << stops[b] << " at " << i * kSampleMetres << " m";
          }
        }
      }
    }
  }
}
