/*
 * Owns two scenes, the replaceable active one and one kept across loads, and drives the services
 * through a fixed frame order. Hooks mostly leave requests behind: scene loads wait for the load
 * step and removals for the end of the frame. Removing an object runs its hooks first, and its
 * memory is freed later by FreeRemoved. New or moved objects go through Lifecycle::Refresh once
 * their place in the hierarchy is settled.
 */
#include "platform/Engine.h"

#include <string>

#include "platform/Log.h"

namespace platform {

namespace {
constexpr double kDueSlack = 1e-6;  // as for delayed calls
}

// settings_ is built from the member dataFolder_, not from the argument, which has been moved from
// by then. This relies on dataFolder_ being declared before settings_ in the header.
Engine::Engine(EngineSettings settings)
    : sceneList_(std::move(settings.scenes)),
      dataFolder_(std::move(settings.dataFolder)),
      streamingAssetsFolder_(std::move(settings.streamingAssetsFolder)),
      random_(settings.seed),
      settings_(dataFolder_),
      activeScene_(std::make_unique<Scene>(*this, "Untitled", -1)),
      keptScene_(std::make_unique<Scene>(*this, "KeptAcrossLoads", -1)) {
  // These two scenes do not pass through Activate, so they are marked live here.
  activeScene_->live_ = true;
  keptScene_->live_ = true;
}

Engine::~Engine() {
  Shutdown();
}

// One frame, in the order the game relies on:
//  1. The clock advances; the scaled delta is the real delta, capped, times the scale.
//  2. Components enabled since the last frame get their Start.
//  3. Physics steps consume the scaled time in slices of the fixed step: each
//     runs FixedUpdate, steps the world once, then reports trigger contacts.
//  4. Input is sampled and pointer events reach the user interface.
//  5. Per-frame work: agents move, Update in execution order, due delayed
//     calls, due routines, tweens, then animations are applied.
//  6. LateUpdate.
//  7. The load step: a requested scene replaces the active one; background loads advance.
//  8. Drawing: the immediate-mode overlay; sound is mixed for the frame.
//  9. End of frame: removals asked for now, end-of-frame routine waits, then memory.
void Engine::RunFrame(double realDelta) {
  // Set for the whole frame, so that LoadSceneNow called from a hook queues its scene instead of
  // replacing the running one.
  inFrame_ = true;
  time_.BeginFrame(realDelta);
  lifecycle_.RunStarts();
  RunPhysicsSteps();
  SampleInput();
  RunFrameWork();
  lifecycle_.RunLateUpdate();
  RunLoadStep();
  Draw();
  EndFrame();
  inFrame_ = false;
}

void Engine::RunPhysicsSteps() {
  while (time_.TakeFixedStep()) {
    // The flag covers the hook, the physics step and the trigger reports alike. A frame may take
    // no step or several.
    time_.SetInFixedStep(true);
    lifecycle_.RunFixedUpdate();
    physics_.Step(time_.fixedDeltaTime());
    physics_.DispatchTriggers();
    time_.SetInFixedStep(false);
  }
}

void Engine::SampleInput() {
  input_.Sample(time_);
  eventSystem_.Update();
}

void Engine::RunFrameWork() {
  navigation_.Update(time_.deltaTime());
  lifecycle_.RunUpdate();
  // Runs after Update, so a call scheduled there with zero delay is already due and fires in this
  // same frame.
  delayedCalls_.FireDue();
  routines_.ResumeDue();
  tweens_.Update(time_.deltaTime());
  animations_.Update(time_.deltaTime());
}

void Engine::RunLoadStep() {
  if (requestedLoad_) {
    // The request is cleared before the scene is activated, so a load requested by the new scene's
    // hooks is kept for the next frame.
    const int index = *std::exchange(requestedLoad_, std::nullopt);
    Activate(BuildScene(index));
  }
  // Each load takes two steps at least: built on one, activated on a later one.
  for (const std::shared_ptr<SceneLoad>& load : std::vector(backgroundLoads_)) {
    // The loop walks a copy of the list, because hooks run by Activate may start another
    // background load, and appending to the list being walked could invalidate its iterators.
    if (!load->built_) {
      load->built_ = BuildScene(load->buildIndex_);
      load->progress_ = SceneLoad::kHeldProgress;
    } else if (load->allowActivation_) {
      Activate(std::move(load->built_));
      load->progress_ = 1;
      load->done_ = true;
    }
  }
  std::erase_if(backgroundLoads_, [](const auto& load) { return load->done_; });
}

void Engine::Draw() {
  overlay_.BeginFrame();
  lifecycle_.RunGui();
  overlay_.EndFrame();
  // Without a presenter the overlay hooks above still run; just the drawing is left out.
  if (presenter_) presenter_->Present(*this);
  audio_.Mix(time_.unscaledDeltaTime());
}

void Engine::EndFrame() {
  // The list is swapped for an empty one first, so a removal requested by a hook in this loop
  // waits for the next frame. A target that has already been removed reads as null and is skipped.
  for (const Ref<Object>& target : std::exchange(endOfFrameRemovals_, {})) {
    if (Object* object = target.Get()) Remove(*object);
  }
  // The slack absorbs rounding in the clock: a removal due at 2.5 s is taken when the clock reads
  // 2.4999995.
  timedRemovals_.TakeDue(time_.timeAsDouble() + kDueSlack, [this](const Ref<Object>& target) {
    if (Object* object = target.Get()) Remove(*object);
  });
  routines_.ResumeEndOfFrame();
  routines_.Sweep();
  FreeRemoved();
}

void Engine::SetFocus(bool hasFocus) { lifecycle_.RunFocus(AllObjects(), hasFocus); }

void Engine::Shutdown() {
  // An explicit Shutdown is followed by the one in the destructor, and a quit hook may call it
  // too; the flag, set before the hooks run, makes those calls return at once.
  if (shutDown_) return;
  shutDown_ = true;
  lifecycle_.RunQuit(AllObjects());
  Unload(*activeScene_);
  Unload(*keptScene_);
  routines_.Sweep();
  FreeRemoved();
}

// Scenes

bool Engine::LoadSceneNow(int buildIndex) {
  if (sceneList_.NameAt(buildIndex).empty()) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  if (inFrame_) {
    // Hooks of the scene being replaced are still on the stack.
    requestedLoad_ = buildIndex;
    // True means accepted, not loaded: a later request in the same frame can still replace this
    // one.
    return true;
  }
  Activate(BuildScene(buildIndex));
  return true;
}

void Engine::LoadScene(int buildIndex) {
  if (sceneList_.NameAt(buildIndex).empty()) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  requestedLoad_ = buildIndex;
}

void Engine::LoadScene(std::string_view name) {
  // An unknown name leaves an earlier request in place.
  if (std::optional<int> index = ResolveScene(name)) requestedLoad_ = *index;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneInBackground(int buildIndex) {
  if (sceneList_.NameAt(buildIndex).empty()) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return FailedLoad(buildIndex);
  }
  auto load = std::make_shared<SceneLoad>(buildIndex);
  backgroundLoads_.push_back(load);
  return load;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneInBackground(std::string_view name) {
  std::optional<int> index = ResolveScene(name);
  return index ? LoadSceneInBackground(*index) : FailedLoad(-1);
}

std::shared_ptr<SceneLoad> Engine::FailedLoad(int buildIndex) {
  // The handle is finished from the start and never joins backgroundLoads_, so callers can poll it
  // like a real load instead of testing for null.
  auto load = std::make_shared<SceneLoad>(buildIndex);
  load->failed_ = true;
  load->done_ = true;
  return load;
}

std::optional<int> Engine::ResolveScene(std::string_view name) const {
  std::optional<int> index = sceneList_.IndexOf(name);
  if (!index) Log::Write("Scene '" + std::string(name) + "' is not in the build list");
  return index;
}

// The scene is filled while it is not yet live; Activate marks it live and refreshes its objects.
// A background load can therefore hold a built scene for many frames.
std::unique_ptr<Scene> Engine::BuildScene(int buildIndex) {
  auto scene =
      std::make_unique<Scene>(*this, std::string(sceneList_.NameAt(buildIndex)), buildIndex);
  sceneList_.Build(buildIndex, *scene);
  return scene;
}

void Engine::Activate(std::unique_ptr<Scene> scene) {
  // The old scene goes first, so that what the new one publishes when
  // created is not undone by the old one's removal hooks.
  std::unique_ptr<Scene> old = std::move(activeScene_);
  Unload(*old);
  activeScene_ = std::move(scene);
  activeScene_->live_ = true;
  for (GameObject* root : activeScene_->RootObjects()) lifecycle_.Refresh(*root);
  navigation_.SceneActivated();
}

void Engine::Unload(Scene& scene) {
  for (GameObject* root : scene.RootObjects()) lifecycle_.Remove(*root);
  scene.live_ = false;
  delayedCalls_.DropRemoved();
  // Entries whose target is gone are dropped; those for objects in the other scene stay scheduled.
  timedRemovals_.RemoveIf([](const Ref<Object>& target) { return !target; });
  lifecycle_.Purge();
}

void Engine::KeepAcrossLoads(GameObject& object) {
  // The whole tree moves, since a child belongs to the same scene as its parent. A tree that is
  // already kept is left alone.
  GameObject& root = object.transform().root().gameObject();
  if (&root.scene() != keptScene_.get()) MoveToScene(root, *keptScene_);
}

void Engine::MoveToScene(GameObject& root, Scene& scene) {
  std::vector<GameObject*> subtree{&root};
  // The index loop is needed because the vector grows while it is walked. A root with children A
  // and B, where A has child C, gives root, A, B, C. The list is complete before the first object
  // changes scene.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform().children()) {
      subtree.push_back(&child->gameObject());
    }
  }
  for (GameObject* member : subtree) {
    if (std::unique_ptr<GameObject> owned = member->scene().Release(*member)) {
      scene.Adopt(std::move(owned));
    }
  }
}

// Objects

void Engine::HierarchyChanged(GameObject& object) {
  const Transform* parent = object.transform().parent();
  // Reparenting under an object of another scene carries the subtree into that scene before its
  // active state is refreshed. An object without a parent stays in its scene.
  if (parent && &parent->gameObject().scene() != &object.scene()) {
    MoveToScene(object, parent->gameObject().scene());
  }
  lifecycle_.Refresh(object);
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  CloneContext context;
  GameObject& copy = CloneTree(original, scene, parent, context);
  // Retargeting waits until the whole tree is mapped, because a component may refer to an object
  // that is cloned after it.
  context.Retarget();
  // The copy is placed before the refresh, so hooks that run there see its final position.
  copy.transform().SetPositionAndRotation(position, rotation);
  lifecycle_.Refresh(copy);
  return copy;
}

GameObject& Engine::CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                              CloneContext& context) {
  GameObject& copy = scene.NewObject(original.name(), parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  // Written directly instead of through SetActive, which would trigger a refresh on a half-built
  // copy.
  copy.activeSelf_ = original.activeSelf_;
  const Transform& from = original.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());
  context.Map(original, copy);
  context.Map(from, copy.transform());
  for (const auto& component : original.components()) {
    // Removed components stay in the list until the next sweep, so they are skipped here, as
    // removed children are below.
    if (!component->IsAlive()) continue;
    std::unique_ptr<Component> clone = component->Clone();
    context.Map(*component, *clone);
    clone->owner_ = &copy;
    copy.components_.push_back(std::move(clone));
    lifecycle_.ComponentAdded(*copy.components_.back());  // not active yet: no hooks
  }
  for (Transform* child : from.children()) {
    if (child->IsAlive()) CloneTree(child->gameObject(), scene, &copy.transform(), context);
  }
  return copy;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> all = activeScene_->Objects();
  for (GameObject* kept : keptScene_->Objects()) all.push_back(kept);
  return all;
}

std::vector<GameObject*> Engine::ActiveObjects() const {
  std::vector<GameObject*> active;
  // The active scene comes first, so Find and FindWithTag prefer its objects to kept ones that
  // match equally.
  for (const Scene* scene : {activeScene_.get(), keptScene_.get()}) {
    for (GameObject* object : scene->Objects()) {
      if (object->activeInHierarchy()) active.push_back(object);
    }
  }
  return active;
}

GameObject* Engine::Find(std::string_view name) const {
  for (GameObject* object : ActiveObjects()) {
    if (object->name() == name) return object;
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* object : ActiveObjects()) {
    if (object->CompareTag(tag)) return object;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (GameObject* object : ActiveObjects()) {
    if (object->CompareTag(tag)) found.push_back(object);
  }
  return found;
}

// Removal

void Engine::RemoveAtEndOfFrame(Object& target) {
  endOfFrameRemovals_.emplace_back(target);
}

void Engine::RemoveAfter(Object& target, float seconds) {
  // The due time is on the scaled clock: 2.5 seconds requested at 10 s falls due at 12.5 s, and
  // never arrives while time stands still.
  timedRemovals_.Add(time_.timeAsDouble() + seconds, Ref<Object>(target));
}

void Engine::Remove(Object& target) {
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    lifecycle_.Remove(*object);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    lifecycle_.Remove(*component);
  } else if (auto* transform = dynamic_cast<Transform*>(&target)) {
    // A transform cannot be removed alone, so its whole object goes.
    lifecycle_.Remove(transform->gameObject());
  }
}

void Engine::FreeRemoved() {
  if (!activeScene_->hasRemovals_ && !keptScene_->hasRemovals_) return;
  // The lifecycle lists and delayed calls let go of removed components before the scenes sweep
  // them.
  lifecycle_.Purge();
  delayedCalls_.DropRemoved();
  activeScene_->SweepRemoved();
  keptScene_->SweepRemoved();
}

}  // namespace platform
