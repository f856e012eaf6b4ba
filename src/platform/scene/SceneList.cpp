#include "platform/scene/SceneList.h"

namespace platform {

void SceneList::Add(std::string name, Builder builder) {
  entries_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneList::IndexOf(std::string_view name) const {
  for (int i = 0; i < size(); ++i) {
    if (entries_[i].name == name) return i;
  }
  return std::nullopt;
}

std::string_view SceneList::NameAt(int index) const {
  return index >= 0 && index < size() ? std::string_view(entries_[index].name) : std::string_view();
}

bool SceneList::Build(int index, Scene& scene) const {
  if (index < 0 || index >= size()) return false;
  if (entries_[index].builder) entries_[index].builder(scene);
  return true;
}

}  // namespace platform
