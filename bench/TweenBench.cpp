// Cost of the tween manager per frame: many running float tweens, sequences, and
// transform shortcuts on nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace eng;

// Calls the tween manager's update directly instead of running whole engine frames, so the frame
// loop around it stays out of the figure.
void BM_FloatTweens(benchmark::State& state) {
  Engine engine;
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  // Sized once up front: the tweens keep raw pointers to these elements, so growing the vector
  // later would leave them dangling.
  std::vector<float> values(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    // Endless loops keep all n tweens running however many iterations are timed; each takes 60
    // updates to reach 1 and 60 to return.
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 1).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) engine.tweens().Update(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FloatTweens)->Arg(100)->Arg(1000);

void BM_TransformTweens(benchmark::State& state) {
  Engine engine;
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    Node* node = Node::Create("N");
    // At 1/60 s a step, 0.4 s is 24 updates each way.
    DOScale(node->transform(), 1.1f, 0.4f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) engine.tweens().Update(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TransformTweens)->Arg(100)->Arg(1000);

void BM_Sequences(benchmark::State& state) {
  Engine engine;
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  auto values = std::make_shared<std::vector<float>>(n * 3, 0.0f);
  for (int i = 0; i < n; ++i) {
    float* a = &(*values)[i * 3];
    // The inner lambdas copy the pointer, so they do not depend on this call's parameter.
    auto item = [](float* v) { return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.3f); };
    // One pass lasts 0.7 s, about 42 updates: two tweens together for 0.3 s, a 0.1 s gap, the
    // callback, then the third tween for 0.3 s.
    Tweens::NewSequence()
        .Append(item(a))
        .Join(item(a + 1))
        .AppendInterval(0.1f)
        .AppendCallback([] {})
        .Append(item(a + 2))
        .SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) engine.tweens().Update(1.0f / 60.0f, 1.0f / 60.0f);
  // Counts whole sequences, not the three tweens inside each.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

// Creating and finishing short tweens every frame (counters, button feedback).
void BM_CreateAndFinish(benchmark::State& state) {
  Engine engine;
  Log::SetEcho(false);
  float v = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.01f);
    // The 0.02 s step exceeds the tweens' 0.01 s, so each batch ends in this one update and does
    // not pile up across iterations.
    engine.tweens().Update(0.02f, 0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_CreateAndFinish);

}  // namespace

BENCHMARK_MAIN();
