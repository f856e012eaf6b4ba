#include "RifleRig.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace weapon_test {

namespace {

scenes::RifleSettings Settings(const std::function<weapon::Gun&(platform::GameObject&)>& addGun,
                               bool withTimeManager) {
  scenes::RifleSettings settings;
  settings.boltSeconds = RifleRig::kBoltSeconds;
  settings.reloadSeconds = RifleRig::kReloadSeconds;
  settings.addGun = addGun;
  settings.addTimeManager = withTimeManager;
  return settings;
}

}  // namespace

RifleRig::RifleRig(testing_support::TestEngine& engineUnderTest,
                   const std::function<weapon::Gun&(platform::GameObject&)>& addGun,
                   bool withTimeManager)
    : RiflePart(scenes::BuildRiflePart(engineUnderTest->activeScene(),
                                       Settings(addGun, withTimeManager))),
      test(engineUnderTest) {
}

int RifleRig::Count(std::string_view name) const {
  int count = 0;
  for (const platform::GameObject* object : test->activeScene().Objects()) {
    if (!object->isTemplate() && object->name() == name) ++count;
  }
  return count;
}

float RifleRig::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double elapsed = 0.0; !done() && elapsed < seconds; elapsed += test.kFrame) test.Frames(1);
  return Now();
}

void RifleRig::RunUntilReady() {
  RunUntil([this] {
    return gun->gunState == weapon::Gun::Ready && gun->AmmoIn >= 1 &&
           Now() > gun->timefire + gun->FireRate;
  });
}

float RifleRig::Now() const {
  return test->time().time();
}

}  // namespace weapon_test
