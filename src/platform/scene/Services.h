#pragma once

#include <typeinfo>
#include <vector>

namespace platform {

/// The engine's services by type, filled once when the engine starts, so that a
/// component includes only the services it uses. A look-up walks a short list:
/// where it is hot, look the service up once and keep the reference.
class Services {
 public:
  template <class T>
  void Provide(T& service) {
    entries_.push_back({&kKey<T>, &service});
  }
  /// A service the engine did not provide is a programming error: logged, then abort.
  template <class T>
  T& Get() const {
    for (const Entry& entry : entries_) {
      if (entry.key == &kKey<T>) return *static_cast<T*>(entry.service);
    }
    Missing(typeid(T).name());
  }

 private:
  // One address per type, the same in every translation unit.
  template <class T>
  static constexpr char kKey = 0;

  struct Entry {
    const void* key;
    void* service;
  };

  [[noreturn]] static void Missing(const char* type);

  std::vector<Entry> entries_;
};

}  // namespace platform
