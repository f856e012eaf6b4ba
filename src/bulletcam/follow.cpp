#include "bulletcam/follow.h"

#include "platform/base/Log.h"

namespace bulletcam {

void follow::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) {
  followChk = true;
  platform::Log::Write("First Detected");
  AS_ActionPreset::FirstDetected(bullet, receiver, point);
}

void follow::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) {
  followChk = true;
  platform::Log::Write("target Detected");
  AS_ActionPreset::TargetDetected(bullet, receiver, point);
}

void follow::TargetHited(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) {
  platform::Log::Write("target Hitted");
  AS_ActionPreset::TargetHited(bullet, receiver, point);
}

}  // namespace bulletcam
