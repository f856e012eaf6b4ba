#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A store shaped like a real save: about twenty keys of progress, in its own folder.
class TypicalStore {
 public:
  TypicalStore() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "settings-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    store_.emplace(folder_);
    for (int i = 0; i < 18; ++i) store_->SetInt("level." + std::to_string(i) + ".stars", i % 4);
    store_->SetInt("cash", 12500);
    store_->SetString("gun.equipped", "m24");
  }
  ~TypicalStore() {
    if (!store_) return;
    store_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  TypicalStore(const TypicalStore&) = delete;
  TypicalStore& operator=(const TypicalStore&) = delete;

  bool Usable() const { return store_ && store_->HasKey("gun.equipped"); }
  platform::SettingsStore& Store() { return *store_; }

 private:
  fs::path folder_;
  std::optional<platform::SettingsStore> store_;
};

void BM_SettingsStoreWrite(benchmark::State& state) {
  TypicalStore typical;
  if (!typical.Usable()) return state.SkipWithError("cannot create a store in a temp folder");
  int cash = 0;
  for (auto _ : state) {
    if (!typical.Store().SetInt("cash", ++cash)) return state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SettingsStoreWrite)->Unit(benchmark::kMicrosecond);

void BM_SettingsStoreRead(benchmark::State& state) {
  TypicalStore typical;
  if (!typical.Usable()) return state.SkipWithError("cannot create a store in a temp folder");
  for (auto _ : state) benchmark::DoNotOptimize(typical.Store().GetInt("level.9.stars"));
}
BENCHMARK(BM_SettingsStoreRead);

}  // namespace
