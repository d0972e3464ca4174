// The whole table of missions: every level solved by a worker process of its own (the
// engine allows one current engine per process), then docs/missions.md,
// docs/missions.json and a replay scenario for every achievable level.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/solve/MissionSearch.h"

namespace solve {

class MissionTable {
 public:
  static constexpr int kStages = 17;
  static constexpr int kLevels = 7;

  // `self` is this program, started once per level as a worker. False when a worker
  // failed or a file could not be written.
  static bool SolveAll(const std::string& self, const std::string& outDir, int jobs);
  // Writes outDir/missions.md again from outDir/missions.json, as `SolveAll` wrote it
  // after solving for `seconds` with `jobs` workers: for a change of the table's text
  // (the knife-edge reasons) without solving again. False when the table is unreadable.
  static bool Rewrite(const std::string& outDir, double seconds, int jobs);
  // A replay scenario as committed: one step a line.
  static std::string ScenarioText(const nlohmann::json& scenario);
  static std::string Markdown(const std::vector<LevelResult>& results, double seconds, int jobs);
};

}  // namespace solve
