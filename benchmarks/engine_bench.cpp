// Cost of the engine's timed calls and routines per frame, beside the same work done by a plain
// loop over std::function (the floor any scheduler must pay).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/scene/engine.h"
#include "support/ratio_main.h"

namespace {

using namespace wk;

class Ticker : public Behaviour {
 public:
  long ticks = 0;
  void Tick() { ++ticks; }
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  const OperationTable& Operations() const override {
    static const OperationTable t = OperationTable::Of<Ticker>({{"Tick", &Ticker::Tick}});
    return t;
  }
};

constexpr double kFrame = 1.0 / 60.0;

// 10 000 repeating timed calls, each due every frame.
void BM_TimedCallsPerFrame(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<Ticker*> tickers;
  for (int i = 0; i < n; ++i) {
    auto* t = engine.CreateGameObject("t")->AddComponent<Ticker>();
    t->InvokeRepeating("Tick", 0.0f, static_cast<float>(kFrame));
    tickers.push_back(t);
  }
  for (auto _ : state) engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimedCallsPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10 000 routines resumed every frame.
void BM_RoutinesPerFrame(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* t = engine.CreateGameObject("t")->AddComponent<Ticker>();
    t->StartRoutine(t->Loop());
  }
  for (auto _ : state) engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of std::function calls in a flat loop, nothing scheduled.
void BM_BaselineFunctionCalls(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long ticks = 0;
  std::vector<std::function<void()>> calls(static_cast<size_t>(n), [&ticks] { ++ticks; });
  for (auto _ : state) {
    for (auto& c : calls) c();
    benchmark::DoNotOptimize(ticks);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineFunctionCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: an empty frame of an engine holding the same objects but no timers or routines.
void BM_BaselineEmptyFrame(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.CreateGameObject("t")->AddComponent<Ticker>();
  for (auto _ : state) engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineEmptyFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

WK_BENCH_RATIO("BM_TimedCallsPerFrame/10000", "BM_BaselineFunctionCalls/10000");
WK_BENCH_RATIO("BM_RoutinesPerFrame/10000", "BM_BaselineFunctionCalls/10000");
WK_BENCH_RATIO("BM_TimedCallsPerFrame/10000", "BM_BaselineEmptyFrame/10000");
WK_BENCH_RATIO("BM_RoutinesPerFrame/10000", "BM_BaselineEmptyFrame/10000");

}  // namespace

WK_BENCH_MAIN()
