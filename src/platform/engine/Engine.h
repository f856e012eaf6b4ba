#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/TweenSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Screen.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/Reachability.h"
#include "platform/device/SettingsStore.h"
#include "platform/device/StandInAdMediation.h"
#include "platform/device/PersistentFiles.h"
#include "platform/device/StreamingAssets.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/navigation/Navigation.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Drawables.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Presenter.h"

namespace platform {

struct EngineSettings {
  SceneList scenes;
  std::filesystem::path dataFolder;
  std::uint32_t seed = 0;
  std::filesystem::path streamingAssetsFolder;
};

/// The engine: the scene world, the services it offers by type, and the frame.
/// Everything runs on the thread that calls RunFrame.
class Engine : public World {
 public:
  explicit Engine(EngineSettings settings);
  ~Engine() override;

  // Services
  SettingsStore& settings() { return settings_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  PersistentFiles& persistentFiles() { return persistentFiles_; }
  const std::filesystem::path& streamingAssetsFolder() const { return streamingAssets_.folder(); }
  PhysicsWorld& physics() { return physics_; }
  Navigation& navigation() { return navigation_; }
  AnimationSystem& animations() { return animations_; }
  AudioMixer& audio() { return audio_; }
  Input& input() { return input_; }
  EventSystem& eventSystem() { return eventSystem_; }
  TweenSystem& tweens() { return tweens_; }
  Overlay& overlay() { return overlay_; }
  Screen& screen() { return screen_; }
  UrlOpener& urlOpener() { return urlOpener_; }
  AppIdentity& appIdentity() { return appIdentity_; }
  InstalledApps& installedApps() { return installedApps_; }
  Reachability& reachability() { return reachability_; }
  HttpClient& http() { return http_; }
  StandInAdMediation& adMediation() { return adMediation_; }
  Drawables& drawables() { return drawables_; }

  // The frame
  /// Runs one frame that advances real time by `realDelta` seconds.
  void RunFrame(double realDelta);
  using World::SetFocus;
  /// Unloads the scenes, then drops every transfer without calling it back.
  void Shutdown();
  /// What draws each frame; null (headless) draws nothing. Not owned.
  void SetPresenter(Presenter* presenter) { presenter_ = presenter; }
  /// What a presenter draws this frame from.
  PresentFrame presentFrame() { return {drawables_, screen_, eventSystem_, overlay_}; }

 private:
  // Frame steps
  void RunPhysicsSteps();
  void SampleInput();
  void RunFrameWork();
  void Draw();

  void ProvideServices();
  void SceneActivated() override;

  std::filesystem::path dataFolder_;
  PersistentFiles persistentFiles_;
  StreamingAssets streamingAssets_;
  SettingsStore settings_;
  Screen screen_;
  Drawables drawables_;
  Input input_;
  UrlOpener urlOpener_;
  AppIdentity appIdentity_;
  InstalledApps installedApps_;
  Reachability reachability_;
  HttpClient http_;
  StandInAdMediation adMediation_{settings_, AdMediationSettings::ForApp(appIdentity_)};
  PhysicsWorld physics_{*this};
  Navigation navigation_;
  AnimationSystem animations_;
  AudioMixer audio_;
  EventSystem eventSystem_{input_};
  TweenSystem tweens_;
  Overlay overlay_{screen_};
  Presenter* presenter_ = nullptr;
};

}  // namespace platform
