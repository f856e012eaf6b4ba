#pragma once

#include <optional>
#include <string>

#include "platform/net/HttpReply.h"
#include "platform/net/HttpTransfer.h"
#include "platform/scene/Component.h"
#include "platform/scene/NotCopied.h"
#include "platform/scene/Routine.h"

namespace promo {

/// Caches the promoted apps' icons ahead of the cross-promotion icon: walks the promotion
/// list once, downloading each icon not yet cached, and stops at the first download error.
/// Lives on the object "LoadAdIcon", which survives scene loads.
class LoadAdIcon : public platform::Cloneable<LoadAdIcon> {
 public:
  static constexpr const char* kObjectName = "LoadAdIcon";

  /// The list entry the walk is at.
  int iterateicon = 0;
  /// The icon address and package id of that entry.
  std::string url;
  std::string tempaddpackage;

  /// Starts (or resumes) the walk at `iterateicon`; nothing while one runs.
  void loadAddsicon();
  bool walking() const { return walking_; }

  const platform::ComponentOperations& Operations() const override;

 private:
  void OnDisable() override;
  void OnDestroy() override;

  platform::Routine Temp_atbackend_GetAddPackage();
  void StopWalk();

  bool walking_ = false;
  platform::NotCopied<platform::HttpTransfer> transfer_;
  std::optional<platform::HttpReply> reply_;
};

}  // namespace promo
