#include "platform/scene/World.h"

#include <string>
#include <utility>

#include "platform/base/Log.h"

namespace platform {

namespace {
constexpr double kDueSlack = 1e-6;  // as for delayed calls
}

World::World(SceneList scenes, std::uint32_t seed)
    : sceneList_(std::move(scenes)),
      random_(seed),
      activeScene_(std::make_unique<Scene>(*this, "Untitled", -1)),
      keptScene_(std::make_unique<Scene>(*this, "KeptAcrossLoads", -1)) {
  activeScene_->live_ = true;
  keptScene_->live_ = true;
}

World::~World() {
  Shutdown();
}

// Frame steps

void World::RunUpdate() {
  lifecycle_.RunUpdate();
  delayedCalls_.FireDue();
  routines_.ResumeDue();
}

void World::RunLoadStep() {
  if (requestedLoad_) {
    const int index = *std::exchange(requestedLoad_, std::nullopt);
    Activate(BuildScene(index));
  }
  // Each load takes two steps at least: built on one, activated on a later one.
  for (const std::shared_ptr<SceneLoad>& load : std::vector(backgroundLoads_)) {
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

void World::EndFrame() {
  for (const Ref<Object>& target : std::exchange(endOfFrameRemovals_, {})) {
    if (Object* object = target.Get()) Remove(*object);
  }
  timedRemovals_.TakeDue(time_.timeAsDouble() + kDueSlack, [this](const Ref<Object>& target) {
    if (Object* object = target.Get()) Remove(*object);
  });
  routines_.ResumeEndOfFrame();
  routines_.Sweep();
  FreeRemoved();
  inFrame_ = false;
}

void World::SetFocus(bool hasFocus) {
  lifecycle_.RunFocus(AllObjects(), hasFocus);
}

void World::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  lifecycle_.RunQuit(AllObjects());
  Unload(*activeScene_);
  Unload(*keptScene_);
  routines_.Sweep();
  FreeRemoved();
}

// Scenes

bool World::LoadSceneNow(int buildIndex) {
  if (sceneList_.NameAt(buildIndex).empty()) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  if (inFrame_) {
    // Hooks of the scene being replaced are still on the stack.
    requestedLoad_ = buildIndex;
    return true;
  }
  Activate(BuildScene(buildIndex));
  return true;
}

void World::LoadScene(int buildIndex) {
  if (sceneList_.NameAt(buildIndex).empty()) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  requestedLoad_ = buildIndex;
}

void World::LoadScene(std::string_view name) {
  if (std::optional<int> index = ResolveScene(name)) requestedLoad_ = *index;
}

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(int buildIndex) {
  if (sceneList_.NameAt(buildIndex).empty()) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return FailedLoad(buildIndex);
  }
  auto load = std::make_shared<SceneLoad>(buildIndex);
  backgroundLoads_.push_back(load);
  return load;
}

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(std::string_view name) {
  std::optional<int> index = ResolveScene(name);
  return index ? LoadSceneInBackground(*index) : FailedLoad(-1);
}

std::shared_ptr<SceneLoad> World::FailedLoad(int buildIndex) {
  auto load = std::make_shared<SceneLoad>(buildIndex);
  load->failed_ = true;
  load->done_ = true;
  return load;
}

std::optional<int> World::ResolveScene(std::string_view name) const {
  std::optional<int> index = sceneList_.IndexOf(name);
  if (!index) Log::Write("Scene '" + std::string(name) + "' is not in the build list");
  return index;
}

std::unique_ptr<Scene> World::BuildScene(int buildIndex) {
  auto scene =
      std::make_unique<Scene>(*this, std::string(sceneList_.NameAt(buildIndex)), buildIndex);
  sceneList_.Build(buildIndex, *scene);
  return scene;
}

void World::Activate(std::unique_ptr<Scene> scene) {
  // The old scene goes first, so that what the new one publishes when
  // created is not undone by the old one's removal hooks.
  std::unique_ptr<Scene> old = std::move(activeScene_);
  Unload(*old);
  activeScene_ = std::move(scene);
  activeScene_->live_ = true;
  for (GameObject* root : activeScene_->RootObjects()) lifecycle_.Refresh(*root);
  SceneActivated();
}

void World::Unload(Scene& scene) {
  scene.unloading_ = true;
  for (GameObject* root : scene.RootObjects()) lifecycle_.Remove(*root);
  scene.live_ = false;
  scene.unloading_ = false;
  delayedCalls_.DropRemoved();
  timedRemovals_.RemoveIf([](const Ref<Object>& target) { return !target; });
  lifecycle_.Purge();
}

void World::KeepAcrossLoads(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root.scene() != keptScene_.get()) MoveToScene(root, *keptScene_);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  std::vector<GameObject*> subtree{&root};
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

void World::HierarchyChanged(GameObject& object) {
  const Transform* parent = object.transform().parent();
  if (parent && &parent->gameObject().scene() != &object.scene()) {
    MoveToScene(object, parent->gameObject().scene());
  }
  lifecycle_.Refresh(object);
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  CloneContext context;
  GameObject& copy = CloneTree(original, scene, parent, context);
  context.Retarget();
  copy.transform().SetPositionAndRotation(position, rotation);
  lifecycle_.Refresh(copy);
  return copy;
}

GameObject& World::CloneTree(const GameObject& original, Scene& scene, Transform* parent,
                             CloneContext& context) {
  GameObject& copy = scene.NewObject(original.name(), parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  const Transform& from = original.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());
  context.Map(original, copy);
  context.Map(from, copy.transform());
  for (const auto& component : original.components()) {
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

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> all = activeScene_->Objects();
  for (GameObject* kept : keptScene_->Objects()) all.push_back(kept);
  return all;
}

std::vector<GameObject*> World::ActiveObjects() const {
  std::vector<GameObject*> active;
  for (const Scene* scene : {activeScene_.get(), keptScene_.get()}) {
    for (GameObject* object : scene->Objects()) {
      if (object->activeInHierarchy()) active.push_back(object);
    }
  }
  return active;
}

GameObject* World::Find(std::string_view name) const {
  for (GameObject* object : ActiveObjects()) {
    if (object->name() == name) return object;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* object : ActiveObjects()) {
    if (object->CompareTag(tag)) return object;
  }
  return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (GameObject* object : ActiveObjects()) {
    if (object->CompareTag(tag)) found.push_back(object);
  }
  return found;
}

// Removal

void World::RemoveAtEndOfFrame(Object& target) {
  endOfFrameRemovals_.emplace_back(target);
}

void World::RemoveAfter(Object& target, float seconds) {
  timedRemovals_.Add(time_.timeAsDouble() + seconds, Ref<Object>(target));
}

void World::Remove(Object& target) {
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    lifecycle_.Remove(*object);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    lifecycle_.Remove(*component);
  } else if (auto* transform = dynamic_cast<Transform*>(&target)) {
    lifecycle_.Remove(transform->gameObject());
  }
}

void World::FreeRemoved() {
  if (!activeScene_->hasRemovals_ && !keptScene_->hasRemovals_) return;
  lifecycle_.Purge();
  delayedCalls_.DropRemoved();
  activeScene_->SweepRemoved();
  keptScene_->SweepRemoved();
}

}  // namespace platform
