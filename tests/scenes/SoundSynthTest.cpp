#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/AudioClip.h"
#include "scenes/SoundSynth.h"
#include "support/RmsFrequency.h"

namespace {

using platform::AudioClip;
using scenes::SoundSynth;

double RmsFrequency(const AudioClip& clip) {
  return testing_support::RmsFrequency(clip.samples(), clip.sampleRate());
}

// Energy in consecutive windows of `seconds`.
std::vector<double> Envelope(const AudioClip& clip, double seconds) {
  const auto window = static_cast<std::size_t>(seconds * clip.sampleRate());
  std::vector<double> energy((clip.samples().size() + window - 1) / window, 0.0);
  for (std::size_t i = 0; i < clip.samples().size(); ++i) {
    energy[i / window] += clip.samples()[i] * clip.samples()[i];
  }
  return energy;
}

// Windows where the energy jumps from under a hundredth of the peak to over a tenth.
int Onsets(const std::vector<double>& energy) {
  const double peak = *std::max_element(energy.begin(), energy.end());
  int onsets = 0;
  bool quiet = true;
  for (double e : energy) {
    if (quiet && e > peak / 10) ++onsets;
    if (e > peak / 10) quiet = false;
    if (e < peak / 100) quiet = true;
  }
  return onsets;
}

TEST(SoundSynthTest, EveryClipIsAudibleInRangeAndTheSameEachTime) {
  const auto first = SoundSynth::All();
  const auto second = SoundSynth::All();
  std::set<std::string> names;
  ASSERT_EQ(first.size(), 6u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const AudioClip& clip = *first[i];
    SCOPED_TRACE(clip.name());
    names.insert(clip.name());
    EXPECT_EQ(clip.samples(), second[i]->samples());
    EXPECT_EQ(clip.sampleRate(), 44100);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_GE(clip.length(), 0.05f);
    EXPECT_LE(clip.length(), 1.0f);
    float peak = 0;
    double energy = 0;
    for (float s : clip.samples()) {
      peak = std::max(peak, std::abs(s));
      energy += s * s;
    }
    EXPECT_NEAR(peak, 0.9f, 1e-4f);
    EXPECT_GT(std::sqrt(energy / clip.samples().size()), 0.02);
    EXPECT_NEAR(clip.samples().back(), 0.0f, 1e-3f) << "ends without a click";
  }
  EXPECT_EQ(names.size(), first.size());
}

TEST(SoundSynthTest, ThudIsDullestAndMetalBrighterThanTheShot) {
  const double flesh = RmsFrequency(*SoundSynth::HitFlesh());
  const double shot = RmsFrequency(*SoundSynth::Shot());
  EXPECT_LT(flesh, 300);
  EXPECT_LT(flesh, shot);
  EXPECT_LT(shot, RmsFrequency(*SoundSynth::HitHard()));
  EXPECT_LT(shot, RmsFrequency(*SoundSynth::Bolt()));
}

TEST(SoundSynthTest, EnvelopesHaveTheirShape) {
  const std::vector<double> shot = Envelope(*SoundSynth::Shot(), 0.01);
  const auto shotPeak = std::max_element(shot.begin(), shot.end()) - shot.begin();
  EXPECT_LT(shotPeak, 2) << "a shot is loudest in its first 20 ms";
  EXPECT_GT(shot[30], shot[shotPeak] * 1e-4) << "and rings on above -40 dB at 300 ms";
  EXPECT_EQ(Onsets(shot), 1);
  EXPECT_EQ(Onsets(Envelope(*SoundSynth::Bolt(), 0.01)), 2);
  EXPECT_EQ(Onsets(Envelope(*SoundSynth::Reload(), 0.01)), 3);
  // The ricochet rings on long after the thud has died away.
  const std::vector<double> hard = Envelope(*SoundSynth::HitHard(), 0.05);
  const std::vector<double> flesh = Envelope(*SoundSynth::HitFlesh(), 0.05);
  EXPECT_GT(hard[4] / hard[0], 10 * flesh[4] / flesh[0]);
}

}  // namespace
