#include "bulletcam/bulletRayHit.h"

#include "bulletcam/ProbeRay.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/follow.h"
#include "weapon/Gun.h"

namespace bulletcam {

using Outcome = ProbeRay::Outcome;

void bulletRayHit::Start() {
  weapon::Gun::camDetachChk = false;
}

// One step may go from nothing seen to slowing time: each ray runs as soon as
// the one before it has seen a target.
void bulletRayHit::FixedUpdate() {
  if (!ProbeRay::Followed(*this)) return;
  if (!firstDetecte) FirstDetected();
  if (!follow::followChk || !firstDetecte) return;
  RunningDetected();
  if (follow::followChk && runningDetect) HittingDetect();
}

void bulletRayHit::FirstDetected() {
  const Outcome outcome = ProbeRay::Cast(*this, kFirstSightLength).outcome();
  if (outcome == Outcome::Target) firstDetecte = true;
  if (outcome == Outcome::Obstacle) follow::followChk = false;
}

void bulletRayHit::RunningDetected() {
  const Outcome outcome = ProbeRay::Cast(*this, kRunningLength).outcome();
  if (outcome == Outcome::Target) runningDetect = true;
  if (outcome == Outcome::Obstacle) EndFollowDetached();
}

void bulletRayHit::HittingDetect() {
  const Outcome outcome = ProbeRay::Cast(*this, kHittingLength).outcome();
  if (outcome == Outcome::Target &&
      bulletDetector::RequestSlowMotion(kHittingSlowMotion, bulletDetector::kProbeRecovery)) {
    hitTarget = true;
  }
  if (outcome == Outcome::Obstacle) EndFollowDetached();
}

// The camera comes off the bullet before the follow ends, so that the rifle
// unparents it at the end of this frame.
void bulletRayHit::EndFollowDetached() {
  weapon::Gun::camDetachChk = true;
  follow::followChk = false;
}

}  // namespace bulletcam
