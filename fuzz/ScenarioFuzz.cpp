// Feeds arbitrary bytes to the scenario reader with the game's step kinds (the parse
// and every check of a scenario file, not a game run) and checks what must hold for any
// input: a refusal is one line, and whatever is accepted is in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/app/Scenario.h"
#include "fuzz/FuzzCommon.h"
#include "game/app/GameApp.h"

FUZZ_QUIET_INITIALIZER()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::GameHooks hooks = game::MakeGameHooks();
  const std::string_view text = fuzzing::Bytes(data, size);
  eng::Scenario scenario;
  std::string error;
  if (!eng::Scenario::Parse(text, hooks.steps, scenario, error)) {
    fuzzing::Check(!error.empty());
    fuzzing::Check(error.find('\n') == std::string::npos);
    return 0;
  }
  using Kind = eng::Scenario::Step::Kind;
  for (const eng::Scenario::Step& step : scenario.steps) {
    fuzzing::Check(step.seconds >= 0 && step.seconds <= eng::Scenario::kMaxSeconds);
    fuzzing::Check(std::fabs(step.dx) <= eng::Scenario::kMaxPixels && std::fabs(step.dy) <= eng::Scenario::kMaxPixels);
    if (step.kind == Kind::RunUntil) fuzzing::Check(step.untilScene || step.untilScreen);
    if (step.untilScene) fuzzing::Check(*step.untilScene >= 0);
    if (step.kind == Kind::Touch) fuzzing::Check(step.text == "down" || step.text == "up");
    if (step.kind == Kind::Key) fuzzing::Check(step.text == "back");
    if (step.kind == Kind::Game) {
      // What the game's step will read.
      fuzzing::Check(hooks.steps.count(step.name) == 1);
      fuzzing::Check(step.value.is_array() && step.value.size() == 2);
      fuzzing::Check(eng::Scenario::FitsInt(step.value[0]) && eng::Scenario::FitsInt(step.value[1]));
    }
  }
  for (const auto& pref : scenario.prefs) {
    if (const float* f = std::get_if<float>(&pref.second)) fuzzing::Check(std::isfinite(*f));
  }
  return 0;
}
