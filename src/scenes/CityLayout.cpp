#include "scenes/CityLayout.h"

namespace scenes {

namespace {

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

}  // namespace scenes
