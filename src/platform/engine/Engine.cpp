#include "platform/engine/Engine.h"

#include "platform/base/TriangleSoup.h"
#include "platform/internal/EngineSide.h"

namespace platform {

namespace {
constexpr EngineSide kSide;
}

Engine::Engine(EngineSettings settings)
    : World(std::move(settings.scenes), settings.seed),
      dataFolder_(std::move(settings.dataFolder)),
      persistentFiles_(dataFolder_),
      streamingAssets_(std::move(settings.streamingAssetsFolder)),
      settings_(dataFolder_) {
  ProvideServices();
}

// The scenes go before the services, whose items their unload unlists.
Engine::~Engine() {
  Shutdown();
}

// Components let go of their transfers as they unload; what is left goes silently.
void Engine::Shutdown() {
  World::Shutdown();
  http_.CancelAll(kSide);
}

// The services components use most come first: a look-up walks the list.
void Engine::ProvideServices() {
  services().Provide(input_);
  services().Provide(drawables_);
  services().Provide(audio_);
  services().Provide(screen_);
  services().Provide(physics_);
  services().Provide(settings_);
  services().Provide(navigation_);
  services().Provide(animations_);
  services().Provide(tweens_);
  services().Provide(eventSystem_);
  services().Provide(overlay_);
  services().Provide(urlOpener_);
  services().Provide(appIdentity_);
  services().Provide(installedApps_);
  services().Provide(reachability_);
  services().Provide(http_);
  services().Provide(streamingAssets_);
  services().Provide(persistentFiles_);
  services().Provide<AdMediation>(adMediation_);
}

// One frame, in the order the game relies on:
//  1. The clock advances; the scaled delta is the real delta, capped, times the scale.
//  2. Components enabled since the last frame get their Start.
//  3. Physics steps consume the scaled time in slices of the fixed step: each
//     runs FixedUpdate, steps the world once, then reports trigger contacts.
//  4. Input is sampled and pointer events reach the user interface.
//  5. Per-frame work: finished downloads report, agents move, Update in execution
//     order, due delayed calls, due routines, tweens, then animations are applied.
//  6. LateUpdate.
//  7. The load step: a requested scene replaces the active one; background loads advance.
//  8. Drawing: the immediate-mode overlay; sound is mixed for the frame.
//  9. End of frame: removals asked for now, end-of-frame routine waits, then memory.
void Engine::RunFrame(double realDelta) {
  BeginFrame();
  time().BeginFrame(realDelta, kSide);
  RunStarts();
  RunPhysicsSteps();
  SampleInput();
  RunFrameWork();
  RunLateUpdate();
  RunLoadStep();
  Draw();
  EndFrame();
}

void Engine::RunPhysicsSteps() {
  while (time().TakeFixedStep(kSide)) {
    time().SetInFixedStep(true, kSide);
    RunFixedUpdate();
    physics_.Step(time().fixedDeltaTime(), kSide);
    physics_.DispatchTriggers(kSide);
    time().SetInFixedStep(false, kSide);
  }
}

void Engine::SampleInput() {
  input_.Sample(time(), kSide);
  eventSystem_.Update(kSide);
}

void Engine::RunFrameWork() {
  http_.Update(kSide);
  navigation_.Update(time().deltaTime(), kSide);
  RunUpdate();
  tweens_.Update(time().deltaTime(), kSide);
  animations_.Update(time().deltaTime(), kSide);
}

void Engine::Draw() {
  overlay_.BeginFrame(kSide);
  RunGui();
  overlay_.EndFrame(kSide);
  if (presenter_) presenter_->Present(presentFrame());
  audio_.Mix(time().unscaledDeltaTime(), kSide);
}

void Engine::SceneActivated() {
  TriangleSoup soup;
  // With nothing collected the last scene's mesh is dropped, not kept until the scene's own.
  if (!activeScene().bakesOwnNavigation()) physics_.CollectStaticGeometry(soup);
  navigation_.Bake(soup);
}

}  // namespace platform
