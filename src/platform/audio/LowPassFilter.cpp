#include "platform/audio/LowPassFilter.h"

#include <cmath>

#include "platform/base/Mathf.h"

namespace platform {

LowPassFilter::LowPassFilter(float cutoffHz, float sampleRate)
    : blend_(1 - std::exp(-2 * Mathf::kPi * cutoffHz / sampleRate)) {
}

}  // namespace platform
