#pragma once

#include <cmath>
#include <vector>

namespace testing_support {

/// The root-mean-square frequency of mono samples, from the energy of the first difference:
/// for a sine of f Hz it is close to f, and it rises with a sound's brightness.
inline double RmsFrequency(const std::vector<float>& samples, int sampleRate) {
  double energy = 0;
  double slope = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    energy += samples[i] * samples[i];
    slope += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
  }
  return std::sqrt(slope / energy) * sampleRate / (2 * M_PI);
}

}  // namespace testing_support
