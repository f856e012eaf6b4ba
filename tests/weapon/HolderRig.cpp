#include "HolderRig.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace weapon_test {

namespace {

const std::vector<std::vector<float>> kZoomSteps{
    {20.0f, 10.0f, 5.0f},
    {30.0f, 15.0f},
    {40.0f, 20.0f, 10.0f, 5.0f},
};

}  // namespace

HolderRig::HolderRig(testing_support::TestEngine& test)
    : GunHolderPart(scenes::BuildGunHolderPart(test->activeScene(), kZoomSteps)) {
  test.Frames(1);
}

}  // namespace weapon_test
