#include "platform/backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::AudioClip;
using platform::AudioMixer;
using platform::AudioSource;
using platform::LogCapture;
using platform::SdlAudio;
using testing_support::TestEngine;

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// Waits on a condition for a bounded real time; a slow machine only waits longer.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(SdlAudioTest, TheDummyDevicePullsTheMixerUntilStopped) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto mixer = std::make_unique<AudioMixer>();
  SdlAudio audio;
  std::string error;
  ASSERT_TRUE(audio.Start(*mixer, &error)) << error;
  EXPECT_TRUE(audio.running());
  EXPECT_GT(audio.sampleRate(), 0);
  EXPECT_GT(audio.bufferFrames(), 0);
  EXPECT_TRUE(WaitFor([&] { return audio.framesRendered() >= 4u * audio.bufferFrames(); }));
  audio.Stop();
  EXPECT_FALSE(audio.running());
  // Once stopped the device must not touch the mixer again (the sanitizer build checks).
  mixer.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  audio.Stop();
}

TEST(SdlAudioTest, RestartingOpensAFreshDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioMixer mixer;
  SdlAudio audio;
  ASSERT_TRUE(audio.Start(mixer));
  ASSERT_TRUE(audio.Start(mixer));
  EXPECT_TRUE(WaitFor([&] { return audio.framesRendered() > 0; }));
}

// The disk driver writes what the device plays: the mixer's voices, placed and clipped.
TEST(SdlAudioTest, WhatTheMixerRendersIsWhatTheDevicePlays) {
  TestEngine test;
  const std::filesystem::path file = test.dataFolder() / "out.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  auto& source = test->CreateObject("Radio").AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(AudioClip::Create("Hum", 1000, 1, std::vector<float>(1000, 0.5f)));
  source.SetLoop(true);
  source.SetVolume(0.5f);
  source.Play();
  test.Frames(1);
  SdlAudio audio;
  std::string error;
  ASSERT_TRUE(audio.Start(test->audio(), &error)) << error;
  ASSERT_TRUE(WaitFor([&] { return audio.framesRendered() >= 4096; }));
  audio.Stop();
  // The device writes silence while it is still paused after opening; on a
  // busy machine that can be several buffers. What follows is the mix.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> written;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
    written.push_back(sample);
  const auto first =
      std::find_if(written.begin(), written.end(), [](float s) { return s != 0.0f; });
  ASSERT_EQ((first - written.begin()) % 2, 0) << "the mix starts inside a stereo frame";
  ASSERT_GE(written.end() - first, 2 * 1024) << "the device wrote less than it reported";
  for (auto sample = first; sample != first + 2 * 1024; ++sample) ASSERT_FLOAT_EQ(*sample, 0.25f);
}

TEST(SdlAudioTest, NoDeviceLogsOnceAndTheGameRunsSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  AudioMixer mixer;
  SdlAudio audio;
  std::string error;
  EXPECT_FALSE(audio.Start(mixer, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(audio.running());
  EXPECT_EQ(audio.framesRendered(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("runs silent"), std::string::npos) << log.Lines()[0];
  audio.Stop();
}

}  // namespace
