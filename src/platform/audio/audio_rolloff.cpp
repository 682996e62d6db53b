/*
 * Turns a distance into a gain by one of two curves.
 */
#include "platform/audio/audio_rolloff.h"

#include <algorithm>

namespace wk {

float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
  if (distance <= minDistance) return 1.0f;
  switch (mode) {
    case AudioRolloffMode::kLinear:
      if (distance >= maxDistance || maxDistance <= minDistance) return 0.0f;
      return (maxDistance - distance) / (maxDistance - minDistance);
    case AudioRolloffMode::kLogarithmic:
      // With minDistance 1 and maxDistance 500, distance 4 gives 0.25, and from 500 on the gain
      // stays at 0.002.
      return minDistance / std::min(distance, std::max(maxDistance, minDistance));
  }
  return 1.0f;
}

}  // namespace wk
