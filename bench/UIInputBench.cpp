// Cost of routing touches: hit tests against a UI tree of many widgets, and a
// frame's worth of finger events (press, moves, lift).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

namespace {

using namespace eng;

// n widgets in panels of 20, a quarter of them with hit boxes, as a screen holds.
void BuildTree(int n) {
  Node::Create("UICamera")->AddComponent<UICamera>();
  Node* root = Node::Create("UI");
  root->AddComponent<UIRoot>();
  Node* panel = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % 20 == 0) {
      panel = Node::Create("Panel" + std::to_string(i / 20), root);
      panel->AddComponent<Panel>()->SetDepth(i / 20);
    }
    Node* w = Node::Create("W" + std::to_string(i), panel);
    w->transform()->SetLocalPosition(Vec3(static_cast<float>((i * 37) % 1200 - 600), static_cast<float>((i * 53) % 700 - 350), 0));
    auto* widget = w->AddComponent<Widget>();
    widget->SetSize(80, 40);
    widget->SetHitBox(i % 4 == 0);
  }
}

void BM_HitTest(benchmark::State& state) {
  Engine engine;
  Log::SetEcho(false);
  BuildTree(static_cast<int>(state.range(0)));
  int k = 0;
  for (auto _ : state) {
    Vec2 p(static_cast<float>((k * 97) % 1280), static_cast<float>((k * 61) % 720));
    benchmark::DoNotOptimize(engine.ui().HitTest(p));
    ++k;
  }
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(500);

void BM_DragGesture(benchmark::State& state) {
  Engine engine;
  Log::SetEcho(false);
  BuildTree(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine.ui().HandleTouch({1, TouchPhase::Began, Vec2(640, 360)});
    for (int i = 1; i <= 10; ++i) engine.ui().HandleTouch({1, TouchPhase::Moved, Vec2(640.0f + i * 20, 360)});
    engine.ui().HandleTouch({1, TouchPhase::Ended, Vec2(840, 360)});
  }
}
BENCHMARK(BM_DragGesture)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
