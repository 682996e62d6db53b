// Start-up sound synthesis: registering every game sound beside the bare cost of allocating and
// zero-filling buffers of the same sample counts, measured in the same run; the closing line
// prints our time over the baseline's.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/sounds/sound_registration.h"
#include "platform/audio/audio_clip.h"
#include "support/ratio_main.h"

namespace {

std::vector<size_t> SampleCounts() {
  wk::ResourceRegistry registry;
  std::vector<size_t> counts;
  for (const std::string& path : wk::content::RegisterSounds(registry)) {
    counts.push_back(registry.Load<wk::AudioClip>(path)->samples().size());
  }
  return counts;
}

void BM_RegisterSounds(benchmark::State& state) {
  size_t clips = 0;
  for (auto _ : state) {
    wk::ResourceRegistry registry;
    clips = wk::content::RegisterSounds(registry).size();
    benchmark::DoNotOptimize(registry);
  }
  state.counters["clips"] = static_cast<double>(clips);
}

void BM_AllocateSameSampleCount(benchmark::State& state) {
  const std::vector<size_t> counts = SampleCounts();
  size_t total = 0;
  for (size_t c : counts) total += c;
  for (auto _ : state) {
    std::vector<std::vector<float>> buffers;
    buffers.reserve(counts.size());
    for (size_t c : counts) buffers.emplace_back(c, 0.0f);
    benchmark::DoNotOptimize(buffers.data());
    benchmark::ClobberMemory();
  }
  state.counters["samples"] = static_cast<double>(total);
}

}  // namespace

BENCHMARK(BM_RegisterSounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocateSameSampleCount)->Unit(benchmark::kMillisecond);
WK_BENCH_RATIO("BM_RegisterSounds", "BM_AllocateSameSampleCount");
WK_BENCH_MAIN()
