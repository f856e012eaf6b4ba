/*
 * Checks the city's table of named places without building any geometry: which names resolve, how
 * far spots lie from nests, how far apart districts are, and which way nests face. Most checks
 * compose a "district.kind.number" name, look it up in CityLayout and measure with NearestNest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/CityLayout.h"

namespace {

using platform::Vector3;
using scenes::CityLayout;

std::string Name(std::string_view district, std::string_view kind, int n) {
  return std::string(district) + "." + std::string(kind) + "." + std::to_string(n);
}

TEST(CityLayoutTest, EveryNameResolvesAndOthersDoNot) {
  for (const std::string& name : CityLayout::PlaceNames()) EXPECT_TRUE(CityLayout::Place(name)) << name;
  for (const std::string& name : CityLayout::RouteNames()) EXPECT_TRUE(CityLayout::Route(name)) << name;
  for (const std::string& name : CityLayout::ZoneNames()) EXPECT_TRUE(CityLayout::Zone(name)) << name;
  // These sit just outside what resolves: missing parts, numbers below or above the range,
  // trailing characters, an unknown district, and route or zone names, which have lookups of their
  // own.
  for (const char* bad : {"", "downtown", "downtown.nest", "downtown.nest.0", "downtown.nest.5",
                          "downtown.roof.17", "downtown.far.7", "downtown.nest.1x", "downtown.nest.-1",
                          "uptown.nest.1", "downtown..1", "downtown.route.1", "downtown.zone.1"}) {
    EXPECT_FALSE(CityLayout::Place(bad)) << bad;
  }
  EXPECT_FALSE(CityLayout::Route("harbour.route.4"));
  EXPECT_FALSE(CityLayout::Route("harbour.nest.1"));
  EXPECT_FALSE(CityLayout::Zone("harbour.zone.0"));
  EXPECT_TRUE(CityLayout::Streets(4).empty());
  EXPECT_TRUE(CityLayout::Streets(-1).empty());
}

// Straight-line distance, height included, to the closest nest of the district.
float NearestNest(std::string_view district, Vector3 at) {
  float nearest = 1e9f;
  for (int n = 1; n <= CityLayout::kNests; ++n)
    nearest = std::min(nearest, Vector3::Distance(CityLayout::Place(Name(district, "nest", n))->position, at));
  return nearest;
}

// Spots are numbered by distance bands from the district's nests.
TEST(CityLayoutTest, SpotsLieInTheirDistanceBands) {
  struct Band {
    float low, high;
  };
  const Band bands[] = {{60, 150}, {150, 300}, {300, 450}, {450, 650}};
  for (std::string_view district : CityLayout::kDistricts) {
    for (const char* kind : {"roof", "street"}) {
      for (int n = 1; n <= CityLayout::kRoofs; ++n) {
        const float distance = NearestNest(district, CityLayout::Place(Name(district, kind, n))->position);
        // Integer division puts four numbers in each band: spot 6 gives (6 - 1) / 4 = 1, so 150 to
        // 300. Numbers above 16 would run past the array.
        const Band band = bands[(n - 1) / 4];
        EXPECT_GE(distance, band.low) << Name(district, kind, n);
        EXPECT_LE(distance, band.high) << Name(district, kind, n);
      }
    }
    for (int n = 1; n <= CityLayout::kFarSpots; ++n) {
      const float distance = NearestNest(district, CityLayout::Place(Name(district, "far", n))->position);
      EXPECT_GE(distance, 500) << Name(district, "far", n);
      EXPECT_LE(distance, 700) << Name(district, "far", n);
    }
  }
}

// No spot of one district comes within a shot (and the far plane) of another's nests.
TEST(CityLayoutTest, DistrictsLieOutOfEachOthersReach) {
  for (const std::string& name : CityLayout::PlaceNames()) {
    const Vector3 at = CityLayout::Place(name)->position;
    for (std::string_view district : CityLayout::kDistricts) {
      // The dot keeps a district from matching another whose name merely begins the same way.
      if (name.starts_with(std::string(district) + ".")) continue;
      EXPECT_GT(NearestNest(district, at), 1500) << name << " from " << district;
    }
  }
}

TEST(CityLayoutTest, NestsFaceTheirDistrictsAction) {
  for (std::string_view district : CityLayout::kDistricts) {
    for (int n = 1; n <= CityLayout::kNests; ++n) {
      const scenes::CityPlace nest = *CityLayout::Place(Name(district, "nest", n));
      const Vector3 street = CityLayout::Place(Name(district, "street", 6))->position;
      // With x before z, atan2 gives the angle from +z towards +x: equal offsets in x and z give
      // 45 degrees. The difference is not wrapped, so a yaw must be stored between -180 and 180;
      // 350 would count as 360 away from -10.
      const float bearing = std::atan2(street.x - nest.position.x, street.z - nest.position.z) * 57.2958f;
      EXPECT_NEAR(nest.yaw, bearing, 15) << Name(district, "nest", n);
    }
  }
}

}  // namespace
