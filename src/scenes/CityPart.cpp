/*
 * Builds the city scene: four districts, each dressed by its own function, then the sun and, for
 * the view scene, a camera at a nest. Each district gets a fresh builder; its function adds
 * materials, calls LayPlan for what the layout fixes, then fills the free land in passes. The
 * passes share the builder's reservations, sight lines and random generator, so their order
 * decides which pieces get the land. Buildings and trees ask Fit how high they may go, while
 * LayPlan's main pieces go in unchecked. The walkable triangles of all districts are merged for
 * CityNavigation to bake.
 */
#include "scenes/CityPart.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Skybox.h"
#include "scenes/CityDistrictBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/ProceduralTextures.h"
#include "scenes/Shapes.h"

namespace scenes {

namespace {

using platform::Color;
using platform::Vector3;
using Builder = CityDistrictBuilder;

constexpr float kCap = 0.4f;
constexpr float kParapet = 1.1f;

std::shared_ptr<platform::Material> Surface(std::string name,
                                            std::shared_ptr<platform::Texture> texture,
                                            Color tint = Color::White()) {
  auto material = std::make_shared<platform::Material>();
  material->SetName(std::move(name));
  if (texture) material->SetMainTexture(std::move(texture));
  material->SetColor(tint);
  return material;
}

// Materials every district lays its plan with.
struct PlanLook {
  // Slot numbers from AddMaterial. The districts fill them by position, so the order of the fields
  // matters.
  int ground, street, grass, walls, caps;
  float groundMaxX = 900;
};

std::uniform_real_distribution<float> Between(float low, float high) {
  return std::uniform_real_distribution<float>(low, high);
}

float Roll(Builder& city, float low, float high) {
  // Each roll advances the district's one generator, so adding, dropping or reordering a call
  // changes whatever is rolled after it.
  return Between(low, high)(city.random());
}

// A block with a cap of another material; its top stands at `top`.
void Block(Builder& city, const PlanLook& look, Vector3 ground, Vector3 plan, float top) {
  // For ground 0 and top 18 the body fills 0 to 17.6 and the cap 17.6 to 18. The top must lie more
  // than kCap above the ground, or no height is left for the body.
  const float body = top - ground.y - kCap;
  city.Solid(look.walls, {ground.x, ground.y + body / 2, ground.z}, {plan.x, body, plan.z});
  city.Solid(look.caps, {ground.x, top - kCap / 2, ground.z}, {plan.x, kCap, plan.z});
}

// A low wall round the roof, each side only where it hides no spot.
void Parapets(Builder& city, int material, Vector3 roof, Vector3 plan) {
  const float t = 0.4f;
  // Moved in by half the wall's thickness, so that the outer faces sit flush with the roof's edge:
  // 7.8 m from the centre of a 16 m roof.
  const Vector3 sides[] = {{0, 0, plan.z / 2 - t / 2},
                           {0, 0, -plan.z / 2 + t / 2},
                           {plan.x / 2 - t / 2, 0, 0},
                           {-plan.x / 2 + t / 2, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 size = i < 2 ? Vector3{plan.x, kParapet, t} : Vector3{t, kParapet, plan.z};
    const Vector3 at = roof + sides[i];
    // A side that cannot have its full height is dropped, not lowered. Fit also refuses reserved
    // plans, so a caller must reserve the building's own plan only after this.
    if (city.Fit(at, size, roof.y, kParapet) >= roof.y + kParapet)
      city.Solid(material, at + Vector3{0, kParapet / 2, 0}, size);
  }
}

// Ground, streets, grass, the nests' support and the roofs under the roof spots.
void LayPlan(Builder& city, const PlanLook& look, bool nestOnTower) {
  const int d = city.district();
  const Vector3 origin = CityLayout::Origin(d);
  const float westEdge = -900, northEdge = 1100, southEdge = -500;
  // The slab is 1 m thick with its top at 0, just under the street tops.
  city.Solid(look.ground, {(westEdge + look.groundMaxX) / 2, -0.5f, (northEdge + southEdge) / 2},
             {look.groundMaxX - westEdge, 1.0f, northEdge - southEdge});
  for (const CityStreet& street : CityLayout::Streets(d)) {
    const Vector3 from = street.from - origin, to = street.to - origin;
    const bool alongX = std::abs(to.x - from.x) > std::abs(to.z - from.z);
    const Vector3 plan = alongX ? Vector3{std::abs(to.x - from.x), 0, street.width}
                                : Vector3{street.width, 0, std::abs(to.z - from.z)};
    city.Walkway(look.street, (from + to) * 0.5f, plan);
  }
  const std::string name(CityLayout::kDistricts[d]);
  for (int n = 1; n <= CityLayout::kZones; ++n) {
    if (auto zone = CityLayout::Zone(name + ".zone." + std::to_string(n)))
      city.Walkway(look.grass, zone->centre - origin, zone->halfExtents * 2);
  }
  float minX = 1e9f, maxX = -1e9f, nestY = 0;
  for (int n = 1; n <= CityLayout::kNests; ++n) {
    if (auto nest = CityLayout::Place(name + ".nest." + std::to_string(n))) {
      minX = std::min(minX, nest->position.x - origin.x);
      maxX = std::max(maxX, nest->position.x - origin.x);
      nestY = nest->position.y;
    }
  }
  // The nests stand a metre behind the front edge, so that their sight lines clear it.
  const Vector3 nestPlan{maxX - minX + 12, 0, nestOnTower ? 26.0f : 4.0f};
  // The 15 m between the outer nests plus 12 make the support 27 m wide. Its front edge lies at z
  // = 1 whatever the depth: a tower 26 m deep runs from -25 to 1.
  const Vector3 nestGround{(minX + maxX) / 2, 0, 1 - nestPlan.z / 2};
  if (nestOnTower) {
    Block(city, look, nestGround, nestPlan, nestY);
    Parapets(city, look.caps, nestGround + Vector3{0, nestY, 0}, nestPlan);
  } else {
    // A gantry: a deck on four legs.
    city.Solid(look.caps, nestGround + Vector3{0, nestY - 1, 0}, nestPlan + Vector3{0, 2, 0});
    for (float sx : {-1.0f, 1.0f}) {
      city.Solid(look.walls,
                 nestGround + Vector3{sx * (nestPlan.x / 2 - 1), (nestY - 2) / 2, -0.5f},
                 {1.5f, nestY - 2, 1.5f});
    }
  }
  // Reserved only now, as Parapets had to find the plan free; 2 m are kept clear on each side.
  city.Reserve(nestGround, nestPlan + Vector3{4, 0, 4});
  for (int n = 1; n <= CityLayout::kRoofs; ++n) {
    auto roof = CityLayout::Place(name + ".roof." + std::to_string(n));
    if (!roof) continue;
    const Vector3 spot = roof->position - origin;
    const Vector3 plan{16, 0, 16};
    // Set back 3 m, so that the spot stands 5 m from the edge facing the nests and 11 m from the
    // far one.
    const Vector3 ground{spot.x, 0, spot.z + 3};
    Block(city, look, ground, plan, spot.y);
    Parapets(city, look.caps, ground + Vector3{0, spot.y, 0}, plan);
    city.Reserve(ground, plan + Vector3{4, 0, 4});
  }
  // Both kinds count up to kStreets; the far spots are fewer, and Place gives nullopt for the
  // numbers beyond them. Each spot found keeps a clearing 12 m square.
  for (const char* kind : {"street", "far"}) {
    for (int n = 1; n <= CityLayout::kStreets; ++n) {
      if (auto spot = CityLayout::Place(name + "." + kind + "." + std::to_string(n)))
        city.Reserve(spot->position - origin, {12, 0, 12});
    }
  }
}

// Buildings on the free lots, as tall as the sight lines let them be.
void Buildings(Builder& city, const PlanLook& look, float pitch, float minSize, float maxSize,
               float minHeight, float maxHeight, int parapetMaterial,
               const std::function<void(Vector3 roof, Vector3 plan)>& onRoof = {}) {
  city.ForEachLot(pitch, [&](Vector3 lot) {
    const Vector3 plan{Roll(city, minSize, maxSize), 0, Roll(city, minSize, maxSize)};
    // If 60 m is rolled where the sight lines allow 25, top is 25: the building is cut down to
    // that, as long as it reaches minHeight.
    const float top = city.Fit(lot, plan, 0, Roll(city, minHeight, maxHeight));
    // Nothing is reserved for a lot given up here, so it stays free for later passes with smaller
    // pieces.
    if (top < minHeight) return;
    Block(city, look, lot, plan, top);
    if (parapetMaterial >= 0) Parapets(city, parapetMaterial, lot + Vector3{0, top, 0}, plan);
    if (onRoof) onRoof(lot + Vector3{0, top, 0}, plan);
    city.Reserve(lot, plan);
  });
}

void Trees(Builder& city, int trunk, int crown, float pitch, float chance) {
  const auto stem = platform::MeshFactory::Capsule(0.35f, 6, 8);
  const auto leaves = platform::MeshFactory::Sphere(2.6f, 10);
  city.ForEachLot(pitch, [&](Vector3 lot) {
    // chance is the share of lots that try for a tree: 0.3 skips about 70 in 100.
    if (Roll(city, 0, 1) > chance) return;
    const Vector3 at =
        lot + Vector3{Roll(city, -pitch / 3, pitch / 3), 0, Roll(city, -pitch / 3, pitch / 3)};
    const Vector3 plan{5.2f, 0, 5.2f};
    // All or nothing, as the meshes come in one size: the crown's centre at 5.9 plus its radius of
    // 2.6 gives the 8.5 m asked for.
    if (city.Fit(at, plan, 0, 8.5f) < 8.5f) return;
    city.Shape(trunk, *stem, at + Vector3{0, 3, 0}, at + Vector3{0, 3, 0}, {0.7f, 6, 0.7f});
    city.Shape(crown, *leaves, at + Vector3{0, 5.9f, 0}, at + Vector3{0, 5.9f, 0}, {4, 4.6f, 4});
    city.Reserve(at, plan);
  });
}

void Downtown(Builder& city) {
  PlanLook look{
      city.AddMaterial(Surface("Pavement", ProceduralTextures::Concrete(21), {0.75f, 0.74f, 0.72f}),
                       6),
      city.AddMaterial(Surface("Street", ProceduralTextures::Asphalt(22)), 8),
      city.AddMaterial(Surface("Park", ProceduralTextures::Grass(23)), 6),
      city.AddMaterial(Surface("Facade", ProceduralTextures::BrickFacade(24), {1, 0.85f, 0.78f}),
                       14),
      city.AddMaterial(Surface("Roof", ProceduralTextures::Concrete(25), {0.55f, 0.55f, 0.58f}),
                       8)};
  LayPlan(city, look, true);
  const int tank = city.AddMaterial(Surface("WaterTank", nullptr, {0.42f, 0.3f, 0.22f}), 1);
  const auto tankMesh = platform::MeshFactory::Cylinder(2.2f, 4, 12);
  // A water tank on legs on every third roof, where it hides nothing.
  int roofs = 0;
  Buildings(city, look, 30, 18, 25, 14, 90, look.caps, [&](Vector3 roof, Vector3 plan) {
    if (++roofs % 3 != 0) return;
    // A quarter of the way out still leaves room: on the smallest roof, 18 m wide, the tank
    // reaches 4.5 + 2.2 = 6.7 m of the 9 m to the edge.
    const Vector3 at = roof + Vector3{plan.x / 4, 0, plan.z / 4};
    // The post takes 0 to 3 m above the roof and the tank 3 to 7. Where no sight line crosses,
    // Headroom is infinite and the tank is built.
    if (city.Headroom(at, {4.4f, 0, 4.4f}) < roof.y + 7) return;
    city.Shape(tank, *tankMesh, at + Vector3{0, 5, 0}, at + Vector3{0, 5, 0}, {4.4f, 4, 4.4f});
    city.Solid(tank, at + Vector3{0, 1.5f, 0}, {0.5f, 3, 0.5f});
  });
}

void Harbour(Builder& city) {
  PlanLook look{
      city.AddMaterial(Surface("Quay", ProceduralTextures::Concrete(31), {0.85f, 0.8f, 0.7f}), 5),
      city.AddMaterial(Surface("Road", ProceduralTextures::Asphalt(32), {0.9f, 0.88f, 0.85f}), 8),
      city.AddMaterial(Surface("Verge", ProceduralTextures::Grass(33), {0.85f, 0.9f, 0.6f}), 6),
      city.AddMaterial(Surface("Warehouse", ProceduralTextures::Concrete(34), {0.55f, 0.68f, 0.8f}),
                       10),
      city.AddMaterial(Surface("Steel", ProceduralTextures::Concrete(35), {0.95f, 0.55f, 0.15f}),
                       6),
      400};
  LayPlan(city, look, false);
  const int water = city.AddMaterial(Surface("Water", nullptr, {0.1f, 0.25f, 0.38f}), 1);
  // The harbour's ground stops at x = 400 and the water starts there, its top 2 m below the quay.
  city.Solid(water, {900, -2.5f, 300}, {1000, 1, 1600});
  const int hull = city.AddMaterial(Surface("Hull", nullptr, {0.2f, 0.22f, 0.3f}), 1);
  const Color boxColours[] = {
      {0.7f, 0.15f, 0.1f}, {0.1f, 0.3f, 0.6f}, {0.2f, 0.5f, 0.25f}, {0.8f, 0.6f, 0.1f}};
  int containers[4];
  for (int i = 0; i < 4; ++i)
    containers[i] =
        city.AddMaterial(Surface("Container " + std::to_string(i), nullptr, boxColours[i]), 1);
  // Ships moored east of the quay.
  for (float z = -100; z < 700; z += 160) {
    const Vector3 at{450, 0, z};
    city.Solid(hull, at + Vector3{0, 1, 0}, {26, 8, 130});
    // The deckhouse starts on the hull's deck at 5 and may reach 17. A top of 8 or less would
    // leave a house of 3 m at most, so it is left out.
    const float house = city.Fit(at + Vector3{0, 0, -45}, {18, 0, 16}, 5, 12);
    if (house > 8) city.Solid(look.walls, {at.x, (5 + house) / 2, at.z - 45}, {18, house - 5, 16});
  }
  // Quay cranes: two legs, a beam and a jib over the water.
  for (float z = 40; z < 700; z += 130) {
    const float top = city.Fit({392, 0, z}, {20, 0, 14}, 0, 42);
    if (top < 30) continue;
    for (float dz : {-6.0f, 6.0f}) city.Solid(look.caps, {392, top / 2, z + dz}, {2, top, 2});
    city.Solid(look.caps, {400, top - 1.5f, z}, {44, 3, 14});
  }
  Buildings(city, look, 46, 22, 34, 8, 15, -1);
  // Containers in stacks on what is left.
  city.ForEachLot(16, [&](Vector3 lot) {
    if (Roll(city, 0, 1) > 0.45f) return;
    const Vector3 plan{12.2f, 0, 2.5f};
    const int stack = static_cast<int>(Roll(city, 1, 3.99f));
    const float top = city.Fit(lot, plan, 0, 2.6f * static_cast<float>(stack));
    // If three are wanted but top is 6, the levels ending at 2.6 and 5.2 go in and the third,
    // ending at 7.8, does not.
    for (int level = 0; level < stack && (level + 1) * 2.6f <= top; ++level) {
      const int colour = containers[static_cast<int>(Roll(city, 0, 3.99f))];
      city.Solid(colour, lot + Vector3{0, 1.3f + 2.6f * static_cast<float>(level), 0},
                 {12.2f, 2.6f, 2.5f});
    }
    // The same limit as for the first container, so a lot is reserved only when something stands
    // on it.
    if (top >= 2.6f) city.Reserve(lot, plan);
  });
}

void Highway(Builder& city) {
  PlanLook look{
      city.AddMaterial(Surface("Lawn", ProceduralTextures::Grass(41), {0.9f, 1, 0.8f}), 6),
      city.AddMaterial(Surface("Carriageway", ProceduralTextures::Asphalt(42), {0.8f, 0.8f, 0.85f}),
                       6),
      city.AddMaterial(Surface("Garden", ProceduralTextures::Grass(43), {1, 1, 0.7f}), 5),
      city.AddMaterial(
          Surface("House", ProceduralTextures::BrickFacade(44, 256, 256), {1, 0.95f, 0.75f}), 8),
      city.AddMaterial(Surface("Tiles", ProceduralTextures::Concrete(45), {0.75f, 0.3f, 0.22f}),
                       4)};
  LayPlan(city, look, true);
  const int paint = city.AddMaterial(Surface("Lane marks", nullptr, {0.95f, 0.95f, 0.9f}), 1);
  // Dashes 5 m long, one every 12 m. They lie on the street and rise 2 cm above it, so that paint
  // and asphalt never share a visible plane.
  for (float z = -240; z < 700; z += 12) {
    for (float x : {-4.0f, 4.0f})
      city.Mark(paint, {x, CityLayout::kStreetTop + 0.01f, z}, {0.2f, 0.02f, 5});
  }
  for (float x : {-11.0f, 11.0f})
    city.Mark(paint, {x, CityLayout::kStreetTop + 0.01f, 230}, {0.25f, 0.02f, 940});
  // The overpass crosses the highway between the nearest two cross streets.
  const int concrete = city.AddMaterial(Surface("Overpass", ProceduralTextures::Concrete(46)), 6);
  // Headroom and not Fit: the deck crosses the avenue, which LayPlan has reserved, so Fit would
  // refuse it. With no sight line above, the deck's top is at 7 m.
  const float deck = std::min(7.0f, city.Headroom({0, 0, 160}, {140, 0, 14}));
  // Less the 1.2 m slab, this leaves more than 4.3 m of clearance over the road.
  if (deck > 5.5f) {
    city.Solid(concrete, {0, deck - 0.6f, 160}, {140, 1.2f, 14});
    for (float x : {-20.0f, 20.0f})
      city.Solid(concrete, {x, (deck - 1.2f) / 2, 160}, {2, deck - 1.2f, 6});
  }
  // A petrol station beside the road.
  const int canopy = city.AddMaterial(Surface("Canopy", nullptr, {0.1f, 0.45f, 0.25f}), 1);
  const float roof = city.Fit({45, 0, 285}, {24, 0, 16}, 0, 5.5f);
  if (roof > 4.5f) {
    city.Solid(canopy, {45, roof - 0.4f, 285}, {24, 0.8f, 16});
    for (float x : {36.0f, 54.0f})
      city.Solid(concrete, {x, (roof - 0.8f) / 2, 285}, {0.6f, roof - 0.8f, 0.6f});
    city.Reserve({45, 0, 285}, {24, 0, 16});
  }
  Buildings(city, look, 34, 9, 13, 4.5f, 7, -1);
  Trees(city, city.AddMaterial(Surface("Bark", nullptr, {0.35f, 0.25f, 0.15f}), 1),
        city.AddMaterial(Surface("Hedge", nullptr, {0.25f, 0.45f, 0.2f}), 1), 22, 0.3f);
}

void Countryside(Builder& city) {
  PlanLook look{
      city.AddMaterial(Surface("Field", ProceduralTextures::Grass(51), {1, 0.95f, 0.6f}), 10),
      city.AddMaterial(Surface("Track", ProceduralTextures::Concrete(52), {0.6f, 0.48f, 0.33f}), 5),
      city.AddMaterial(Surface("Meadow", ProceduralTextures::Grass(53), {0.8f, 1, 0.7f}), 6),
      city.AddMaterial(Surface("Barn", ProceduralTextures::Concrete(54), {0.65f, 0.2f, 0.15f}), 6),
      city.AddMaterial(Surface("Thatch", ProceduralTextures::Concrete(55), {0.45f, 0.4f, 0.3f}),
                       4)};
  // Must come before anything is built, since the extra lines bind only what is checked
  // afterwards.
  city.KeepRoutesInSight();
  LayPlan(city, look, true);
  const int water = city.AddMaterial(Surface("River", nullptr, {0.15f, 0.32f, 0.42f}), 1);
  // Its top at 0.03 shows above the field at 0 but stays under the tracks at 0.05, so the tracks
  // run on across the river.
  city.Solid(water, {-405, 0.0f, 300}, {30, 0.06f, 1600});
  const int hill =
      city.AddMaterial(Surface("Hill", ProceduralTextures::Grass(56), {0.7f, 0.85f, 0.5f}), 12);
  // Hills go before barns and trees because they need the largest free plans; a lot that cannot
  // rise 4 m is left to those.
  city.ForEachLot(170, [&](Vector3 lot) {
    const Vector3 plan{Roll(city, 90, 140), 0, Roll(city, 90, 140)};
    const float top = city.Fit(lot, plan, 0, Roll(city, 12, 30));
    if (top < 4) return;
    city.Solid(hill, {lot.x, top / 2, lot.z}, {plan.x, top, plan.z});
    city.Reserve(lot, plan);
  });
  Buildings(city, look, 80, 12, 20, 6, 9, -1);
  Trees(city, city.AddMaterial(Surface("Trunk", nullptr, {0.3f, 0.22f, 0.14f}), 1),
        city.AddMaterial(Surface("Crown", nullptr, {0.2f, 0.4f, 0.15f}), 1), 26, 0.4f);
}

}  // namespace

CityPart BuildCityPart(platform::Scene& scene) {
  CityPart part;
  part.root = &scene.CreateObject("City");
  part.navigation = &part.root->AddComponent<CityNavigation>();
  scene.SetBakesOwnNavigation(true);
  // Indexed by district number, so the order must match CityLayout::kDistricts, as LayPlan looks
  // its places up by that name.
  void (*const dress[])(Builder&) = {Downtown, Harbour, Highway, Countryside};
  for (int d = 0; d < 4; ++d) {
    Builder city(scene, d);
    dress[d](city);
    part.objects[d] = city.Finish(part.root->transform());
    const platform::TriangleSoup& walkable = city.walkable();
    platform::TriangleSoup& soup = part.navigation->walkable;
    // Each district's indices count from its own first vertex, so they are shifted by what the
    // soup already holds. The soup has to be complete before CityNavigation::Start bakes it.
    const int base = static_cast<int>(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(), walkable.vertices.begin(), walkable.vertices.end());
    for (int index : walkable.indices) soup.indices.push_back(base + index);
  }
  platform::GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetParent(&part.root->transform(), false);
  sun.transform().SetRotation(platform::Quaternion::Euler(50, -30, 0));
  sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
  return part;
}

void BuildCityViewScene(platform::Scene& scene, int district, int nest) {
  BuildCityPart(scene);
  // Clamping turns a district or nest out of range into the nearest valid one: district 7 shows
  // the last district.
  const std::string name = std::string(CityLayout::kDistricts[std::clamp(district, 0, 3)]) +
                           ".nest." + std::to_string(std::clamp(nest, 1, CityLayout::kNests));
  const CityPlace place = CityLayout::Place(name).value_or(CityPlace{});
  platform::GameObject& eye = scene.CreateObject("View");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition(place.position + Vector3{0, CityLayout::kEyeHeight, 0});
  eye.transform().SetEulerAngles({8, place.yaw, 0});
  auto& camera = eye.AddComponent<platform::Camera>();
  // Reaches past the far spots, at most 680 m out, while the neighbouring districts stay beyond
  // it.
  camera.SetFarClipPlane(1000);
  eye.AddComponent<platform::Skybox>().material = Shapes::DaySky();
}

}  // namespace scenes
