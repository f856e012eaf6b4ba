#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "menus/MissionScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace menus {

/// A mission's screen of ten level buttons: it opens as many as its stored
/// counter says, and a level button shows the loading panel and loads the
/// gameplay scene 10 s later with that button's level index. The four
/// missions are this screen with four configurations.
class MissionSelection : public platform::Component {
 public:
  static constexpr int kButtons = 10;
  static constexpr float kLoadDelaySeconds = 10.0f;
  static constexpr std::string_view kGameScene = "GamePlay";

  // Scene-set fields
  platform::Ref<platform::GameObject> back;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::GameObject> button_back;
  std::shared_ptr<const platform::AudioClip> buttonSound;
  /// The ten level buttons in order; each one's first child is its lock image.
  std::vector<platform::Ref<platform::GameObject>> levelsContent;

  // Computed
  std::int32_t levelOpen = 0;

  /// The level index that button `number` (1 to 10) starts.
  std::int32_t LevelOf(int number) const { return screen_.firstLevel + number - 1; }

  /// NextScene, for its delayed call.
  const platform::ComponentOperations& Operations() const override;

  /// Level button `number`, 1 to 10: the loading panel, then its level.
  void OnBtnLevel(int number);
  void OnLoading();
  void NextScene();
  void OnBtnBack();

 protected:
  explicit MissionSelection(const MissionScreen& screen) : screen_(screen) {}
  MissionSelection(const MissionSelection&) = default;

 private:
  void Start() override;
  void Update() override;

  /// The stored counter, held at 1 to 10 in storage.
  std::int32_t ReadCounter() const;
  void PlayButtonSound();

  MissionScreen screen_;
};

}  // namespace menus
