#pragma once
// How a source's loudness falls with its distance from the listener (for the spatial share of
// the source, see AudioSource::spatialBlend). Both curves give 1 up to minDistance.
//   kLogarithmic  minDistance / distance, no quieter than at maxDistance;
//   kLinear       falls in a straight line to 0 at maxDistance.
namespace wk {

enum class AudioRolloffMode { kLogarithmic, kLinear };

float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

}  // namespace wk
