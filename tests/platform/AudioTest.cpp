#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::AudioClip;
using platform::AudioListener;
using platform::AudioSource;
using platform::Vector3;
using testing_support::TestEngine;

constexpr int kRate = 1000;

std::shared_ptr<const AudioClip> Constant(std::string name, float seconds, float value = 0.5f) {
  return AudioClip::Create(std::move(name), kRate, 1,
                           std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// 0, 0.1, 0.2, ... at kRate.
std::shared_ptr<const AudioClip> Ramp(int frames) {
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = 0.1f * static_cast<float>(i);
  return AudioClip::Create("Ramp", kRate, 1, std::move(samples));
}

AudioSource& AddSource(TestEngine& test, std::string name,
                       std::shared_ptr<const AudioClip> clip = nullptr) {
  auto& source = test->CreateObject(std::move(name)).AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(std::move(clip));
  return source;
}

std::vector<float> Render(TestEngine& test, int frames, int sampleRate = kRate) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames), -7.0f);
  test->audio().Render(out.data(), frames, sampleRate);
  return out;
}

// Clips

TEST(AudioClipTest, RefusesMalformedClipsAndTamesSamples) {
  platform::LogCapture log;
  EXPECT_EQ(AudioClip::Create("rate", 0, 1, {0.0f}), nullptr);
  EXPECT_EQ(AudioClip::Create("channels", kRate, 3, {0.0f, 0.0f, 0.0f}), nullptr);
  EXPECT_EQ(AudioClip::Create("empty", kRate, 1, {}), nullptr);
  EXPECT_EQ(AudioClip::Create("half frame", kRate, 2, {0.0f, 0.0f, 0.0f}), nullptr);
  EXPECT_EQ(log.Count("refused"), 4);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto clip = AudioClip::Create("wild", 500, 2, {3.0f, -2.0f, nan, 0.25f});
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f / 500.0f);
  EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.25f);
}

// Playback in real time

struct TimingCase {
  friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  float timeScale;
  float pitch;
  double expectedSeconds;
};

class AudioTimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(AudioTimingTest, PlaysOnceForItsLengthOverPitchInRealTime) {
  TestEngine test;
  test->time().SetTimeScale(GetParam().timeScale);
  AudioSource& source = AddSource(test, "Gun", Constant("Shot", 0.5f));
  source.SetPitch(GetParam().pitch);
  source.Play();
  const double margin = 3 * TestEngine::kFrame;
  test.RealSeconds(GetParam().expectedSeconds - margin);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), (GetParam().expectedSeconds - margin) * GetParam().pitch, 0.05);
  test.RealSeconds(2 * margin);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  EXPECT_TRUE(test->audio().sounding().empty());
  EXPECT_EQ(test->audio().played().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioTimingTest,
                         testing::Values(TimingCase{"Normal", 1, 1, 0.5},
                                         TimingCase{"SlowMotion", 0.01f, 1, 0.5},
                                         TimingCase{"DoublePitch", 1, 2, 0.25},
                                         TimingCase{"HalfPitch", 1, 0.5f, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSourceTest, LoopsUntilStoppedOrTheLoopIsDropped) {
  TestEngine test;
  AudioSource& source = AddSource(test, "Radio", Constant("Music", 0.5f));
  source.SetLoop(true);
  source.Play();
  test.RealSeconds(1.75);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 0.05);
  EXPECT_EQ(test->audio().played().size(), 1u) << "a loop is one start";
  source.SetLoop(false);
  test.RealSeconds(0.3);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceTest, OneShotsLayerAndStopEndsThemAll) {
  TestEngine test;
  AudioSource& source = AddSource(test, "Gun", Constant("Idle", 2));
  source.Play();
  test.Frames(10);
  source.PlayOneShot(Constant("Shot", 1));
  source.PlayOneShot(Constant("Shot", 1));
  test.Frames(10);
  EXPECT_EQ(test->audio().sounding().size(), 3u);
  EXPECT_GT(source.time(), 0.1f);

  source.Play();  // restarts the main clip only
  EXPECT_EQ(test->audio().sounding().size(), 3u);
  EXPECT_FLOAT_EQ(source.time(), 0.0f);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(test->audio().sounding().empty());
  EXPECT_EQ(Render(test, 4), std::vector<float>(8, 0.0f));
}

TEST(AudioSourceTest, OneShotsOutliveTheMainClip) {
  TestEngine test;
  AudioSource& source = AddSource(test, "Gun", Constant("Click", 0.1f));
  source.Play();
  source.PlayOneShot(Constant("Shot", 1));
  test.RealSeconds(0.5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f) << "the main clip has ended";
  ASSERT_EQ(test->audio().sounding().size(), 1u);
  EXPECT_TRUE(test->audio().sounding()[0].oneShot);
}

TEST(AudioSourceTest, PauseHoldsThePlace) {
  TestEngine test;
  AudioSource& source = AddSource(test, "Radio", Constant("Music", 1));
  source.Play();
  test.RealSeconds(0.25);
  source.Pause();
  const float held = source.time();
  test.RealSeconds(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), held);
  EXPECT_EQ(test->audio().sounding().size(), 1u);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  test.RealSeconds(0.5);
  EXPECT_GT(source.time(), held + 0.4f);
}

TEST(AudioSourceTest, DisabledOrRemovedSourcesFallSilentAtOnce) {
  TestEngine test;
  AudioSource& disabled = AddSource(test, "A", Constant("Long", 5));
  AudioSource& removed = AddSource(test, "B", Constant("Long", 5));
  disabled.Play();
  removed.PlayOneShot(Constant("Long", 5));
  test.Frames(2);

  disabled.SetEnabled(false);
  test->RemoveNow(removed.gameObject());
  EXPECT_TRUE(test->audio().sounding().empty());
  EXPECT_FALSE(disabled.isPlaying());

  platform::LogCapture log;
  disabled.Play();
  EXPECT_TRUE(log.Contains("AudioSource on A: cannot play while disabled"));
  EXPECT_EQ(test->audio().played().size(), 2u);
  disabled.SetEnabled(true);
  disabled.Play();
  EXPECT_TRUE(disabled.isPlaying());
}

TEST(AudioSourceTest, PlayOnAwakePlaysAtTheFirstFrameOnly) {
  TestEngine test;
  auto& object = test->CreateObject("Ambience");
  auto& source = object.AddComponent<AudioSource>();
  source.SetClip(Constant("Wind", 5));  // set after adding, as builders do
  auto& quiet = AddSource(test, "Quiet", Constant("Wind", 5));
  test.Frames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());
  object.SetActive(false);
  object.SetActive(true);
  test.Frames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(test->audio().played().size(), 1u);
}

TEST(AudioSourceTest, SettingsAreClampedOrRefused) {
  TestEngine test;
  AudioSource& source = AddSource(test, "S");
  platform::LogCapture log;
  source.SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.SetVolume(-1);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
  source.SetSpatialBlend(2);
  EXPECT_FLOAT_EQ(source.spatialBlend(), 1.0f);
  source.SetPitch(0.7f);
  source.SetPitch(-1);
  source.SetPitch(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(source.pitch(), 0.7f);
  source.SetVolume(std::numeric_limits<float>::quiet_NaN());
  source.SetMinDistance(-2);
  source.SetMaxDistance(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
  EXPECT_FLOAT_EQ(source.minDistance(), 1.0f);
  EXPECT_FLOAT_EQ(source.maxDistance(), 500.0f);
  EXPECT_EQ(log.Count("refused"), 5);
  EXPECT_TRUE(log.Contains("AudioSource on S: pitch -1 refused"));
}

TEST(AudioSourceTest, TemplateCopiesKeepTheSettingsAndPlayOnTheirOwn) {
  TestEngine test;
  auto& original = test->activeScene().CreateTemplate("Hit");
  auto& source = original.AddComponent<AudioSource>();
  source.SetClip(Constant("HitFlesh", 1));
  source.SetVolume(0.3f);
  source.SetPitch(0.5f);
  auto& copy = test->Instantiate(original, {1, 2, 3}, {});
  test.Frames(1);
  AudioSource* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->isPlaying()) << "plays on awake";
  ASSERT_EQ(test->audio().played().size(), 1u);
  EXPECT_FLOAT_EQ(test->audio().played()[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(test->audio().played()[0].pitch, 0.5f);
}

// The record

TEST(AudioMixerTest, RecordListsEachStartInOrder) {
  TestEngine test;
  AudioSource& gun = AddSource(test, "Gun", Constant("Bolt", 1));
  AudioSource& button = AddSource(test, "ButtonClickSound", Constant("Click", 1));
  gun.SetVolume(0.8f);
  gun.SetPitch(0.5f);
  gun.PlayOneShot(Constant("Shot", 1), 0.5f);
  test.Frames(6);
  gun.Play();
  button.Play();

  const auto& played = test->audio().played();
  ASSERT_EQ(played.size(), 3u);
  const std::array<platform::VoiceStart, 3> expected{{
      {"Shot", "Gun", 0.0, 0.4f, 0.5f, true},
      {"Bolt", "Gun", 0.1, 0.8f, 0.5f, false},
      {"Click", "ButtonClickSound", 0.1, 1.0f, 1.0f, false},
  }};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i].clip, expected[i].clip);
    EXPECT_EQ(played[i].object, expected[i].object);
    EXPECT_NEAR(played[i].realTime, expected[i].realTime, 1e-9);
    EXPECT_FLOAT_EQ(played[i].volume, expected[i].volume);
    EXPECT_FLOAT_EQ(played[i].pitch, expected[i].pitch);
    EXPECT_EQ(played[i].oneShot, expected[i].oneShot);
  }
  test->audio().ClearRecord();
  EXPECT_TRUE(test->audio().played().empty());
  EXPECT_EQ(test->audio().sounding().size(), 3u) << "clearing the record stops nothing";
}

TEST(AudioMixerTest, VoicesAndTheRecordAreBounded) {
  TestEngine test;
  AudioSource& ambience = AddSource(test, "Ambience", Constant("Wind", 5));
  AudioSource& gun = AddSource(test, "Gun");
  ambience.Play();
  const int extra = 6;
  const int shots = static_cast<int>(platform::AudioMixer::kMaximumVoices) + extra;
  for (int i = 0; i < shots; ++i) {
    gun.PlayOneShot(Constant("Shot" + std::to_string(i), 5));
  }
  const auto sounding = test->audio().sounding();
  ASSERT_EQ(sounding.size(), platform::AudioMixer::kMaximumVoices);
  EXPECT_EQ(sounding.front().clip, "Wind") << "the main clip is kept";
  EXPECT_EQ(sounding[1].clip, "Shot" + std::to_string(extra + 1)) << "the oldest shots went";

  const auto click = Constant("Click", 0.1f);
  // Room in the record for the last three shots only.
  for (std::size_t i = 0; i + 3 < platform::AudioMixer::kRecordLimit; ++i) gun.PlayOneShot(click);
  const auto& played = test->audio().played();
  ASSERT_EQ(played.size(), platform::AudioMixer::kRecordLimit);
  EXPECT_EQ(played.front().clip, "Shot" + std::to_string(shots - 3)) << "the latest are kept";
}

// Rendering

TEST(AudioRenderTest, AFlatFullVolumeClipRendersItsSamples) {
  TestEngine test;
  AudioSource& source = AddSource(test, "S", Ramp(5));
  source.Play();
  const std::vector<float> out = Render(test, 8);
  const std::vector<float> expected{0,    0,    0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f,
                                    0.4f, 0.4f, 0,    0,    0,    0,    0,    0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(Render(test, 2), std::vector<float>(4, 0.0f)) << "a finished voice stays silent";
}

struct ResampleCase {
  friend void PrintTo(const ResampleCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  float pitch;
  int deviceRate;
  bool loop;
  std::vector<float> left;
};

class AudioResampleTest : public testing::TestWithParam<ResampleCase> {};

TEST_P(AudioResampleTest, InterpolatesBetweenSamples) {
  TestEngine test;
  AudioSource& source = AddSource(test, "S", Ramp(4));
  source.SetPitch(GetParam().pitch);
  source.SetLoop(GetParam().loop);
  source.Play();
  const std::vector<float> out =
      Render(test, static_cast<int>(GetParam().left.size()), GetParam().deviceRate);
  for (std::size_t i = 0; i < GetParam().left.size(); ++i) {
    EXPECT_NEAR(out[2 * i], GetParam().left[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioResampleTest,
    testing::Values(ResampleCase{"DoublePitch", 2, kRate, false, {0, 0.2f, 0, 0}},
                    ResampleCase{"HalfPitch", 0.5f, kRate, false, {0, 0.05f, 0.1f, 0.15f, 0.2f}},
                    ResampleCase{"FasterDevice", 1, 2 * kRate, false, {0, 0.05f, 0.1f, 0.15f}},
                    ResampleCase{"HeldLastSample",
                                 0.5f,
                                 kRate,
                                 false,
                                 {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.3f, 0}},
                    ResampleCase{"LoopWrapsIntoTheStart",
                                 0.5f,
                                 kRate,
                                 true,
                                 {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.15f, 0, 0.05f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Vector3 sourceAt;
  float listenerYaw;
  float spatialBlend;
  float left;
  float right;
};

class AudioPlacementTest : public testing::TestWithParam<PlaceCase> {};

// A listener at the origin; a source with distances 1 to 10 playing a constant 1.
TEST_P(AudioPlacementTest, FadesWithDistanceAndPansToTheEar) {
  TestEngine test;
  auto& ears = test->CreateObject("Camera").AddComponent<AudioListener>();
  ears.transform().SetEulerAngles({0, GetParam().listenerYaw, 0});
  AudioSource& source = AddSource(test, "S", Constant("Tone", 1, 1.0f));
  source.transform().SetPosition(GetParam().sourceAt);
  source.SetSpatialBlend(GetParam().spatialBlend);
  source.SetMaxDistance(10);
  source.Play();
  const std::vector<float> out = Render(test, 1);
  EXPECT_NEAR(out[0], GetParam().left, 1e-5);
  EXPECT_NEAR(out[1], GetParam().right, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlacementTest,
    testing::Values(
        PlaceCase{"Flat", {0, 0, 4}, 0, 0, 1, 1},
        PlaceCase{"InsideMinimum", {0, 0, 0.5f}, 0, 1, 1, 1},
        PlaceCase{"TwiceMinimum", {0, 0, 2}, 0, 1, 0.5f, 0.5f},
        PlaceCase{"FourTimesMinimum", {0, 0, -4}, 0, 1, 0.25f, 0.25f},
        PlaceCase{"BeyondMaximum", {0, 0, 50}, 0, 1, 0.1f, 0.1f},
        PlaceCase{"HalfBlend", {0, 0, 2}, 0, 0.5f, 0.75f, 0.75f},
        PlaceCase{"OnTheRight", {2, 0, 0}, 0, 1, 0, 0.5f},
        PlaceCase{"OnTheLeft", {-2, 0, 0}, 0, 1, 0.5f, 0},
        PlaceCase{"ListenerTurnedRound", {2, 0, 0}, 180, 1, 0.5f, 0},
        PlaceCase{"AheadAndRight", {1, 0, 1}, 0, 1, 0.7071068f * (1 - 0.7071068f), 0.7071068f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioRenderTest, WithoutAnEnabledListenerPlacedSourcesPlayFlat) {
  TestEngine test;
  auto& ears = test->CreateObject("Camera").AddComponent<AudioListener>();
  AudioSource& source = AddSource(test, "S", Constant("Tone", 1, 1.0f));
  source.transform().SetPosition({4, 0, 0});
  source.SetSpatialBlend(1);
  source.SetVolume(0.5f);
  source.Play();
  EXPECT_NEAR(Render(test, 1)[1], 0.5f * 0.25f, 1e-6);
  ears.SetEnabled(false);
  test.Frames(1);  // placement is taken once a frame
  EXPECT_EQ(Render(test, 1), (std::vector<float>{0.5f, 0.5f}));
}

TEST(AudioRenderTest, LevelsScaleAndTheSumIsClipped) {
  TestEngine test;
  AudioSource& a = AddSource(test, "A", Constant("Loud", 1, 0.9f));
  AudioSource& b = AddSource(test, "B", Constant("Loud", 1, 0.9f));
  AudioSource& muted = AddSource(test, "C", Constant("Loud", 1, 0.9f));
  muted.SetMute(true);
  a.Play();
  b.Play();
  muted.Play();
  EXPECT_EQ(Render(test, 2), std::vector<float>(4, 1.0f));
  EXPECT_TRUE(muted.isPlaying()) << "a muted source plays on, silently";

  test->audio().SetMasterVolume(0.5f);
  EXPECT_NEAR(Render(test, 1)[0], 0.9f, 1e-6);
  a.SetVolume(0.5f);
  b.PlayOneShot(Constant("Loud", 1, -0.9f), 0.5f);
  test.Frames(1);
  EXPECT_NEAR(Render(test, 1)[0], 0.5f * (0.45f + 0.9f - 0.45f), 1e-6);
}

TEST(AudioRenderTest, StereoClipsKeepTheirChannelsAndBadBuffersAreIgnored) {
  TestEngine test;
  AudioSource& source = AddSource(test, "S", AudioClip::Create("Stereo", kRate, 2, {0.2f, -0.4f}));
  source.Play();
  EXPECT_EQ(Render(test, 1), (std::vector<float>{0.2f, -0.4f}));
  test->audio().Render(nullptr, 4, kRate);
  EXPECT_EQ(Render(test, 1, 0), (std::vector<float>{0, 0})) << "no rate: silence";
}

// The device pulls on its own thread while the game starts, places and stops voices.
TEST(AudioRenderTest, RendersOnAnotherThreadWhileFramesRun) {
  TestEngine test;
  test->CreateObject("Camera").AddComponent<AudioListener>();
  AudioSource& source = AddSource(test, "Gun", Constant("Loud", 0.2f, 1.0f));
  source.SetSpatialBlend(1);
  std::atomic<bool> running = true;
  std::atomic<bool> inRange = true;
  std::atomic<int> buffers = 0;
  std::thread device([&] {
    std::vector<float> buffer(2 * 64);
    while (running || buffers == 0) {
      test->audio().Render(buffer.data(), 64, 48000);
      for (float s : buffer) inRange = inRange && s >= -1 && s <= 1;
      ++buffers;
    }
  });
  for (int frame = 0; frame < 200; ++frame) {
    source.transform().SetPosition({static_cast<float>(frame % 7) - 3, 0, 1});
    source.PlayOneShot(Constant("Loud", 0.2f, 1.0f));
    if (frame % 50 == 49) source.Stop();
    test.Frames(1);
  }
  running = false;
  device.join();
  EXPECT_TRUE(inRange);
  EXPECT_GT(buffers, 0);
  EXPECT_EQ(test->audio().played().size(), 200u);
}

}  // namespace
