#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/internal/EngineSide.h"
#include "scenes/SoundSynth.h"

namespace {

constexpr int kDeviceRate = 48000;
constexpr int kBufferFrames = 512;

// N looping 3D voices of the synthesised shot around a listener, pitched off
// 1 so that every sample is interpolated.
struct VoiceField {
  explicit VoiceField(int voices)
      : engine({{}, std::filesystem::temp_directory_path() / "sniper-bench", 1, {}}) {
    engine.CreateObject("Camera").AddComponent<platform::AudioListener>();
    const auto clip = scenes::SoundSynth::Shot();
    for (int i = 0; i < voices; ++i) {
      auto& source = engine.CreateObject("Source").AddComponent<platform::AudioSource>();
      source.transform().SetPosition({static_cast<float>(i % 8) - 4, 0, static_cast<float>(i)});
      source.SetClip(clip);
      source.SetLoop(true);
      source.SetSpatialBlend(1);
      source.SetPitch(0.9f + 0.01f * static_cast<float>(i % 10));
    }
    engine.RunFrame(1.0 / 60.0);  // plays on awake
  }
  platform::Engine engine;
};

// One device buffer: the work of SDL's audio callback.
void BM_AudioRender(benchmark::State& state) {
  VoiceField field(static_cast<int>(state.range(0)));
  std::vector<float> buffer(2 * kBufferFrames);
  for (auto _ : state) {
    field.engine.audio().Render(buffer.data(), kBufferFrames, kDeviceRate);
    benchmark::DoNotOptimize(buffer.data());
  }
  // Seconds of sound made per second of work: above 1 keeps up with the device.
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBufferFrames / kDeviceRate,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioRender)->Arg(1)->Arg(16)->Arg(64);

// The mixer's share of a frame: advancing and placing every voice.
void BM_AudioMix(benchmark::State& state) {
  VoiceField field(static_cast<int>(state.range(0)));
  for (auto _ : state) field.engine.audio().Mix(1.0 / 60.0, platform::EngineSide{});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioMix)->Arg(16)->Arg(64);

// Making every game sound, as a scene builder would at startup.
void BM_SoundSynthAll(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(scenes::SoundSynth::All());
}
BENCHMARK(BM_SoundSynthAll)->Unit(benchmark::kMillisecond);

}  // namespace
