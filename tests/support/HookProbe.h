#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace testing_support {

/// Records each hook it receives as "<label>:<hook>" in a shared journal.
class HookProbe : public platform::Cloneable<HookProbe> {
 public:
  HookProbe(std::vector<std::string>& journal, std::string label)
      : journal_(&journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "FocusLost"); }

  int fixedUpdates = 0;

 private:
  void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }

  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace testing_support
