// Cost of the headless frame loop with nothing in it, and with a small scene of
// idle components, for 1,000 frames of 1/60 s.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

class Idle : public eng::Component {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};

void BM_EmptyFrames1000(benchmark::State& state) {
  eng::Engine engine;
  eng::Log::SetEcho(false);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) engine.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EmptyFrames1000)->Unit(benchmark::kMicrosecond);

void BM_Frames1000With200Components(benchmark::State& state) {
  eng::Engine engine;
  eng::Log::SetEcho(false);
  for (int i = 0; i < 200; ++i) eng::Node::Create("n")->AddComponent<Idle>();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) engine.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frames1000With200Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
