/*
 * Mix returns at once, without reading the elapsed time or changing any state.
 */
#include "platform/AudioMixer.h"

namespace platform {

void AudioMixer::Mix(double) {}

}  // namespace platform
