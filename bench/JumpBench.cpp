// Cost of the jump as the player meets it: the real boot scene and stage 0, level 1,
// with the ninja's twelve bodies, the level props and the HUD.
//  - Attempt: a whole attempt from a fresh ninja on the launch spot (level 5: 1 s
//    settle, 0.3 s squat, a tuck 0.55 s after take-off, two flips, the opening, the
//    landing and the 2 s wait for the results); reports the simulated seconds per
//    wall second.
//  - FlightStep: one frame of exactly one physics step (0.02 s) while the tucked ninja
//    is in the air: its controller, the joint springs it drives, Bullet's step with
//    the scene's solver iterations and the contact reports.
//
// Figures (15-core shared machine, pinned with `taskset -c 0,1`, CPU time; before and
// after builds run alternately, `--benchmark_min_time=0.5`):
//                   100 iterations, cold joints    50 iterations, warm-started joints
//   Attempt         35-53 ms                       21-29 ms
//   FlightStep      140-234 us                     87-100 us quiet, 137-201 us loaded
// The spread is the machine's load (other builds spill onto cores 0 and 1); within one
// alternating run the attempt takes 0.45-0.8 of the time it took before (median 0.58).
// What is left (perf record on Attempt): Bullet's solver iterations about half, its
// joint set-up 6 %, collision detection 8 %, the engine's frame loop over components
// and transforms 10 %, the shadow's caster bounds 4 %, the retry's instantiation 4 %.
// Reproduce: build a copy of the tree before the change beside this one (its own
// content/ and resources/, which the benchmark finds beside itself), then alternate
//   taskset -c 0,1 BEFORE/JumpBench --benchmark_min_time=0.5
//   taskset -c 0,1 AFTER/JumpBench --benchmark_min_time=0.5
// and read the CPU column; `perf record -g` on either shows where the time goes.
#include <benchmark/benchmark.h>

#include "game/world/Player.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelFixture;

void Attempt(benchmark::State& state) {
  LevelFixture lv(0, 4);
  double simulated = 0;
  for (auto _ : state) {
    lv.game()->Retry();
    lv.Run(1.0f);
    lv.Jump(0.3f, 0.55f, 1.5f);
    float t = 3.35f;
    while (!lv.resultsOpen() && t < 12) {
      lv.Frames(1);
      t += LevelFixture::kFrame;
    }
    simulated += t;
    game::UIManager::Instance()->TryCloseUIFinal();
  }
  state.counters["simulated_s_per_attempt"] = simulated / static_cast<double>(state.iterations());
  state.counters["flips"] = lv.player()->flipCount();
  state.counters["realtime_factor"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(Attempt)->Unit(benchmark::kMillisecond);

void FlightStep(benchmark::State& state) {
  LevelFixture lv(0, 4);
  int frames = 0;
  while (state.KeepRunningBatch(1)) {
    state.PauseTiming();
    if (lv.player()->state() != game::PlayerState::Jumped) {
      lv.Up();
      lv.game()->Retry();
      lv.Run(0.5f);
      lv.Jump(0.3f);
      lv.Frames(3);
      lv.Down();  // tucked for the whole flight: the springs work hard
    }
    state.ResumeTiming();
    lv.engine->Frame(0.02f);
    ++frames;
  }
  state.counters["steps"] = frames;
}
BENCHMARK(FlightStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
