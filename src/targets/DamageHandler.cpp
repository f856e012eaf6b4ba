/*
 * Keeps a figure's health and turns a dead figure into a posed body. A subclass takes damage
 * through TakeDamage and calls Dead, which swaps in the body and pays the points. Update catches a
 * figure whose health is gone but which is still standing.
 */
#include "targets/DamageHandler.h"

#include <string>

#include "core/AddToStored.h"
#include "core/EntryAt.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "targets/ScoreManager.h"

namespace targets {

void DamageHandler::ApplyDamage(std::int32_t damage, platform::Vector3 /*velosity*/,
                                float distance) {
  TakeDamage(damage, distance);
}

bool DamageHandler::TakeDamage(std::int32_t damage, float distance) {
  // A figure already dead refuses further damage, so a subclass that stops on false cannot pay for
  // the same kill twice.
  if (hp < 1) return false;
  // Widening before the negation keeps even the lowest 32-bit damage from overflowing; the sum is
  // then held in range.
  hp = core::SaturatingAdd(hp, -static_cast<std::int64_t>(damage));
  distancedamage = distance;
  return true;
}

void DamageHandler::Dead(std::int32_t suffix) {
  // The result is ignored: points are paid even when no body appeared, and Update deals with the
  // figure.
  SwapForBody(suffix);
  AfterDead(suffix);
}

void DamageHandler::AfterDead(std::int32_t suffix) {
  const std::int64_t factor = suffix == kHeadSuffix ? kHeadPointsFactor : 1;
  // With the default Score of 10, a head hit pays 50 and any other mark 10.
  const std::int32_t points = core::SaturatingAdd(0, static_cast<std::int64_t>(Score) * factor);
  if (ScoreManager* overlay = world().FindObjectOfType<ScoreManager>()) {
    overlay->AddScore(points, distancedamage);
  }
}

void DamageHandler::CopyTransformsRecurse(const platform::Transform& source,
                                          platform::GameObject& destination) {
  // The parent is posed before its children, since moving it later would carry them out of place.
  destination.transform().SetPositionAndRotation(source.position(), source.rotation());
  for (platform::Transform* child : destination.transform().children()) {
    // A child without a namesake keeps its template pose, and its own children are not visited.
    if (const platform::Transform* namesake = source.Find(child->gameObject().name())) {
      CopyTransformsRecurse(*namesake, child->gameObject());
    }
  }
}

bool DamageHandler::SwapForBody(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= deadbody.size()) return false;
  const platform::Ref<platform::GameObject>& bodyTemplate = deadbody[index];
  if (!bodyTemplate) {
    platform::Log::Write(gameObject().name() + ": dead body " + std::to_string(index) +
                         " is missing");
    return false;
  }
  const platform::Transform& own = transform();
  platform::GameObject& body = world().Instantiate(*bodyTemplate, own.position(), own.rotation());
  CopyTransformsRecurse(own, body);
  world().RemoveAfter(body, BodyLife());
  Leave();
  return true;
}

// A fatal hit whose mark had no template leaves the figure standing: any
// template will do. Its points were paid with the hit.
void DamageHandler::Update() {
  if (hp > 0) return;
  if (!deadbody.empty()) {
    // The upper bound is exclusive, so every draw is a valid index; an empty slot still leads to
    // Leave below.
    const int drawn = world().random().Range(0, static_cast<int>(deadbody.size()));
    if (SwapForBody(drawn)) return;
  }
  Leave();
}

void DamageHandler::Leave() {
  world().RemoveAfter(gameObject(), kFigureLife);
  gameObject().SetActive(false);
}

}  // namespace targets
