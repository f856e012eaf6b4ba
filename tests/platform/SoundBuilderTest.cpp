#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/SoundBuilder.h"
#include "platform/audio/WhiteNoise.h"
#include "platform/base/LogCapture.h"
#include "support/RmsFrequency.h"

namespace {

using platform::LowPassFilter;
using platform::SoundBuilder;
using platform::WhiteNoise;
using Burst = SoundBuilder::Burst;
using Tone = SoundBuilder::Tone;

constexpr int kRate = 44100;

std::vector<float> Draw(std::uint32_t seed, int count) {
  WhiteNoise noise(seed);
  std::vector<float> values(count);
  for (float& value : values) value = noise.Next();
  return values;
}

// Crossings of zero upwards over frames [from, to).
int RisingCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings;
}

double RmsFrequency(const std::vector<float>& samples) {
  return testing_support::RmsFrequency(samples, kRate);
}

TEST(WhiteNoiseTest, IsTheSamePerSeedCentredAndWithinRange) {
  const std::vector<float> first = Draw(7, 100000);
  EXPECT_EQ(first, Draw(7, 100000));
  EXPECT_NE(first, Draw(8, 100000));
  double sum = 0;
  double squares = 0;
  for (float value : first) {
    ASSERT_GE(value, -1.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
    squares += value * value;
  }
  EXPECT_NEAR(sum / first.size(), 0.0, 0.01);
  EXPECT_NEAR(squares / first.size(), 1.0 / 3, 0.01) << "uniform over [-1, 1]";
  const std::vector<float> zero = Draw(0, 100);
  EXPECT_TRUE(std::ranges::any_of(zero, [&](float v) { return v != zero.front(); }))
      << "seed 0 does not stall the generator";
}

TEST(LowPassFilterTest, PassesLowFrequenciesAndCutsHighOnes) {
  // The peak of a sine of `hz` after the filter has settled.
  auto gain = [](float hz) {
    LowPassFilter filter(500, kRate);
    float peak = 0;
    for (int i = 0; i < kRate / 2; ++i) {
      const float out = filter.Next(std::sin(2 * M_PI * hz * i / kRate));
      if (i > kRate / 4) peak = std::max(peak, std::abs(out));
    }
    return peak;
  };
  EXPECT_GT(gain(20), 0.99f);
  EXPECT_NEAR(gain(500), 0.5f, 0.05f) << "two stages, each -3 dB at the cut-off";
  EXPECT_LT(gain(10000), 0.01f);
}

TEST(SoundBuilderTest, EnvelopeRisesLinearlyThenFallsByItsTimeConstant) {
  struct Case {
    float t, attack, decay, expected;
  };
  const Case cases[] = {
      {0, 0.1f, 0.2f, 0},
      {0.05f, 0.1f, 0.2f, 0.5f},
      {0.1f, 0.1f, 0.2f, 1},
      {0.3f, 0.1f, 0.2f, std::exp(-1.0f)},
      {0.5f, 0.1f, 0.2f, std::exp(-2.0f)},
      {0, 0, 0.2f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SoundBuilder::Envelope(c.t, c.attack, c.decay), c.expected, 1e-6f)
        << "t " << c.t << ", attack " << c.attack;
  }
}

TEST(SoundBuilderTest, LayersStartOnTimeAndToneHasItsPitch) {
  SoundBuilder tone(0.5f, kRate);
  tone.Add(Tone{0.1f, 440, 440, 1, 0.5f, 10});
  SoundBuilder burst(0.5f, kRate);
  burst.Add(Burst{0.1f, 0.5f, 0.001f, 0.1f, 200, 4000, 3});
  SoundBuilder click(0.5f, kRate);
  click.AddClick(0.1f, 2000, 3);
  const std::size_t start = kRate / 10;
  for (const SoundBuilder* sound : {&tone, &burst, &click}) {
    const std::vector<float>& s = sound->samples();
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_TRUE(std::all_of(s.begin(), s.begin() + start, [](float v) { return v == 0; }));
    EXPECT_TRUE(std::any_of(s.begin() + start, s.begin() + start + 200,
                            [](float v) { return std::abs(v) > 1e-3f; }));
  }
  // 0.2 s of 440 Hz.
  EXPECT_NEAR(RisingCrossings(tone.samples(), start, start + kRate / 5), 88, 1);
}

TEST(SoundBuilderTest, GlidingToneEndsNearItsTargetAndBurstsKeepTheirBand) {
  SoundBuilder glide(1.0f, kRate);
  glide.Add(Tone{0, 2000, 500, 0.05f, 0.5f, 10});
  // After ten glide constants the pitch is within a hair of 500 Hz: 0.5 s to 0.7 s.
  EXPECT_NEAR(RisingCrossings(glide.samples(), kRate / 2, kRate * 7 / 10), 100, 1);

  auto bandCentre = [](float low, float high) {
    SoundBuilder sound(0.5f, kRate);
    sound.Add(Burst{0, 1, 0, 10, low, high, 5});
    return RmsFrequency(sound.samples());
  };
  const double dull = bandCentre(50, 300);
  const double bright = bandCentre(3000, 12000);
  EXPECT_LT(dull, 600);
  EXPECT_GT(bright, 3000);
}

TEST(SoundBuilderTest, FinishScalesToThePeakAndFadesTheEnd) {
  SoundBuilder sound(0.3f, kRate);
  sound.Add(Tone{0, 300, 300, 1, 3.0f, 100});  // loud, and still loud at the end
  sound.Add(Burst{0, 0.5f, 0.01f, 0.05f, 200, 4000, 9});
  auto clip = std::move(sound).Finish("Sum");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Sum");
  EXPECT_EQ(clip->sampleRate(), kRate);
  EXPECT_EQ(clip->channels(), 1);
  const std::vector<float>& s = clip->samples();
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, SoundBuilder::kPeak, 1e-6f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
  const auto fade = static_cast<std::size_t>(SoundBuilder::kEndFade * kRate);
  float beforeFade = 0;
  for (std::size_t i = s.size() - 2 * fade; i < s.size() - fade; ++i)
    beforeFade = std::max(beforeFade, std::abs(s[i]));
  EXPECT_GT(beforeFade, 0.5f) << "only the last few milliseconds fade";
}

TEST(SoundBuilderTest, BadLengthsRatesAndLayersAreRefusedWithALogLine) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  platform::LogCapture log;
  for (auto [seconds, rate] : {std::pair{0.0f, kRate},
                               {-1.0f, kRate},
                               {kNaN, kRate},
                               {SoundBuilder::kMaxSeconds * 2, kRate},
                               {0.5f, 0},
                               {0.5f, -44100},
                               {0.5f, 10'000'000}}) {
    SoundBuilder sound(seconds, rate);
    EXPECT_TRUE(sound.samples().empty()) << seconds << " s at " << rate << " Hz";
    sound.Add(Tone{0, 440, 440, 1, 1, 1});
    EXPECT_EQ(std::move(sound).Finish("Bad"), nullptr);
  }
  EXPECT_EQ(log.Count("SoundBuilder: refused length"), 7);

  log.Clear();
  SoundBuilder sound(0.2f, kRate);
  sound.Add(Tone{-0.1f, 440, 440, 1, 1, 1});
  sound.Add(Tone{0, 440, 440, 0, 1, 1});
  sound.Add(Tone{0, 440, 440, 1, 1, 0});
  sound.Add(Tone{kNaN, 440, 440, 1, 1, 1});
  sound.Add(Burst{0, 1, -0.1f, 1, 100, 1000, 1});
  sound.Add(Burst{0, 1, 0, 0, 100, 1000, 1});
  sound.Add(Burst{-1, 1, 0, 1, 100, 1000, 1});
  EXPECT_EQ(log.Count("skipped"), 7);
  sound.Add(Tone{1e20f, 440, 440, 1, 1, 1});  // after the end: nothing to hear, nothing to log
  EXPECT_TRUE(std::ranges::all_of(sound.samples(), [](float v) { return v == 0; }));
}

}  // namespace
