// Cost of the jump as the player meets it: the real boot scene and stage 0, level 1,
// with the ninja's twelve bodies, the level props and the HUD.
//  - Attempt: a whole attempt from a fresh ninja on the launch spot (1 s settle,
//    0.3 s squat, flight, landing, the 2 s wait for the results); reports the
//    simulated seconds per wall second.
//  - FlightFrame: one 1/60 s frame while the ninja is in the air (about one physics
//    step with contacts and the joint springs driven by the tuck).
#include <benchmark/benchmark.h>

#include "game/world/Player.h"
#include "support/LevelFixture.h"

namespace {

using testsupport::LevelFixture;

void Attempt(benchmark::State& state) {
  LevelFixture lv(0, 0);
  double simulated = 0;
  for (auto _ : state) {
    lv.game()->Retry();
    lv.Run(1.0f);
    lv.Jump(0.3f);
    float t = 1.3f;
    while (!lv.resultsOpen() && t < 12) {
      lv.Frames(1);
      t += LevelFixture::kFrame;
    }
    simulated += t;
    game::UIManager::Instance()->TryCloseUIFinal();
  }
  state.counters["simulated_s_per_attempt"] = simulated / static_cast<double>(state.iterations());
  state.counters["realtime_factor"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(Attempt)->Unit(benchmark::kMillisecond);

void FlightFrame(benchmark::State& state) {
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
    lv.Frames(1);
    ++frames;
  }
  state.counters["frames"] = frames;
}
BENCHMARK(FlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
