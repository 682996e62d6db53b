// The game's sounds: registering every clip (their lengths known, their samples not yet made, as
// at boot), and making every clip's samples (what the first sounding of each, or the windowed
// game's worker, does), beside the bare cost of allocating and zero-filling buffers of the same
// sample counts, measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/sounds/sound_recipes.h"
#include "content/sounds/tone_layers.h"
#include "platform/audio/audio_clip.h"
#include "support/ratio_main.h"

namespace {

std::vector<wk::content::SoundRecipe> AllRecipes() {
  std::vector<wk::content::SoundRecipe> all;
  for (auto group : {wk::content::CreatureSoundRecipes, wk::content::GameSoundRecipes, wk::content::MusicRecipes}) {
    for (auto& r : group()) all.push_back(std::move(r));
  }
  return all;
}

std::vector<std::shared_ptr<wk::AudioClip>> MakeClips(const std::vector<wk::content::SoundRecipe>& recipes) {
  std::vector<std::shared_ptr<wk::AudioClip>> clips;
  clips.reserve(recipes.size());
  for (const auto& r : recipes)
    clips.push_back(wk::content::RenderSound(wk::content::ClipNameOf(r.path), r.layers, r.minLength));
  return clips;
}

void BM_RegisterClipsUnmade(benchmark::State& state) {
  const auto recipes = AllRecipes();
  for (auto _ : state) {
    auto clips = MakeClips(recipes);
    benchmark::DoNotOptimize(clips.data());
  }
  state.counters["clips"] = static_cast<double>(recipes.size());
}

void BM_MakeEverySample(benchmark::State& state) {
  const auto recipes = AllRecipes();
  size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const auto& clip : MakeClips(recipes)) samples += clip->samples().size();
  }
  state.counters["samples"] = static_cast<double>(samples);
}

void BM_AllocateSameSampleCount(benchmark::State& state) {
  std::vector<size_t> counts;
  for (const auto& clip : MakeClips(AllRecipes())) counts.push_back(clip->frameCount());
  for (auto _ : state) {
    std::vector<std::vector<float>> buffers;
    buffers.reserve(counts.size());
    for (size_t c : counts) buffers.emplace_back(c, 0.0f);
    benchmark::DoNotOptimize(buffers.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_RegisterClipsUnmade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeEverySample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocateSameSampleCount)->Unit(benchmark::kMillisecond);
WK_BENCH_RATIO("BM_RegisterClipsUnmade", "BM_AllocateSameSampleCount");
WK_BENCH_RATIO("BM_MakeEverySample", "BM_AllocateSameSampleCount");

WK_BENCH_MAIN()
