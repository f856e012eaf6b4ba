#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

/// The build list: the scenes the game can load, by index and by name, each
/// with the function that fills a new, not yet live scene with its objects.
class SceneList {
 public:
  using Builder = std::function<void(Scene&)>;

  /// Appends a scene; its index is the number of scenes before it.
  void Add(std::string name, Builder builder);

  int size() const { return static_cast<int>(entries_.size()); }
  std::optional<int> IndexOf(std::string_view name) const;
  /// The name at that index, or empty when there is none.
  std::string_view NameAt(int index) const;
  /// Fills the scene with the objects of entry `index`; false when there is none.
  bool Build(int index, Scene& scene) const;

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
