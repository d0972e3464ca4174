// Cost of the jump as the player meets it: the real boot scene and stage 0, level 1,
// with the ninja's twelve bodies, the level props and the HUD.
//  - Attempt: a whole attempt from a fresh ninja on the launch spot (level 5: 1 s
//    settle, 0.3 s squat, a tuck 0.55 s after take-off, two flips, the opening, the
//    landing and the 2 s wait for the results); reports the simulated seconds per
//    wall second.
//  - FlightStep: one frame of exactly one physics step (0.02 s) while the tucked ninja
//    is in the air: its controller, the joint springs it drives, Bullet's step with
//    100 solver iterations and the contact reports.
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
