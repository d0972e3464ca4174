// A scenario file, read and checked before anything runs: the seed, the preference
// preset, the host's state and the steps, every field typed and in range. Whatever is
// malformed is refused with one line that says where (for a step: its index and kind).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"

namespace eng {

class Scenario {
 public:
  using Json = nlohmann::json;

  // A step kind the game adds (for example "enterLevel"): `check` says what is wrong
  // with a value (empty when nothing is); `run` does the step.
  struct StepKind {
    std::function<std::string(const Json& value)> check;
    std::function<void(const Json& value)> run;
  };
  using StepKinds = std::map<std::string, StepKind>;

  struct Step {
    enum class Kind { Run, RunUntil, Touch, Press, Release, Click, Drag, Key, Host, Set, Report, Game };
    Kind kind = Kind::Run;
    std::string name;    // the kind as written: "run", "enterLevel"
    double seconds = 0;  // run: how long; runUntil: the timeout
    std::string text;    // touch phase, widget path, key, host callback or report label
    float dx = 0;
    float dy = 0;
    std::optional<int> untilScene;
    std::optional<std::string> untilScreen;
    Json value;  // runUntil: the condition; set: the host state; a game step: its value
  };

  // What a scenario may ask for. Deeper input is refused before it is parsed.
  static constexpr int kMaxDepth = 32;
  static constexpr double kMaxSeconds = 3600;
  static constexpr double kMaxPixels = 10000;
  static constexpr double kDefaultTimeout = 30;
  static constexpr size_t kMaxBytes = 16u << 20;
  // Each report step holds a whole snapshot of the game in memory.
  static constexpr int kMaxReports = 1000;

  std::optional<uint64_t> seed;
  // In key order, as the store will hold them (true and false as 1 and 0).
  std::vector<std::pair<std::string, Prefs::Value>> prefs;
  Json host;  // null, or the host state checked
  std::vector<Step> steps;

  // Reads `text` into `out`. False, with a one-line `error`, when anything is malformed.
  static bool Parse(std::string_view text, const StepKinds& gameSteps, Scenario& out, std::string& error);

  // For the checks of game steps: a JSON whole number that fits a 32-bit int.
  static bool FitsInt(const Json& value);
  // A value as a message shows it: compact, ASCII, cut short when long.
  static std::string Shown(const Json& value);
};

}  // namespace eng
