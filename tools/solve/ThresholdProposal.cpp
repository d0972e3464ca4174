/*
 * Derives three ascending marks per level from solved scores and carries them into the level
 * tables. `Print` reads missions.json, calls `Propose` for its entries and collects the results in
 * an array indexed by scene * 7 + level. Given a data directory, it passes that array through
 * `ApplyToCsv` for both CSV files, then puts the same marks into missions.json.
 * `MissionTable::Rewrite` comes last because it builds the text from that JSON.
 */
#include "tools/solve/ThresholdProposal.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/solve/MissionTable.h"

namespace solve {
namespace {

// Marks are rounded to this step, and it is also the smallest gap kept between two neighbouring
// marks.
constexpr int kStep = 5;
constexpr int kLevelsPerStage = 7;
// Shares on the first stage and on the last, in between along the stages: the
// three-star mark's share of the top score, the pass mark's share of the top score and
// of the mission's own best, the consolation's share of the pass mark.
constexpr double kPerfectFirst = 0.8, kPerfectLast = 0.95;
constexpr double kPassFirst = 0.45, kPassLast = 0.65;
constexpr double kMissionPassFirst = 0.8, kMissionPassLast = 0.95;
constexpr double kConsolationFirst = 0.5, kConsolationLast = 0.65;
constexpr double kGentler = 0.8;

// The cast drops the fraction, so a positive score rounds down: 256 gives 51 steps, or 255.
int Down(double v) { return static_cast<int>(v / kStep) * kStep; }

// Linear from the first stage to the last, with the stage clamped to 0..16. Stage 8 is halfway, so
// the three-star share there is 0.875.
double Along(int stage, double first, double last) {
  const double t = std::clamp(stage, 0, ThresholdProposal::kStages - 1) / double(ThresholdProposal::kStages - 1);
  return first + (last - first) * t;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

// For top 1000, best 400 and stage 0, the three-star mark is 800. The pass mark is the smaller of
// 450 and 320, so 320, and the consolation is half of that: {160, 320, 800}.
std::array<int, 3> ThresholdProposal::Propose(int top, int best, int stage) {
  if (top <= 0) return {0, 0, 0};
  // Scores too small for the marks' step still get three ascending marks.
  if (top < 3 * kStep) return top < 3 ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{top / 3, 2 * top / 3, top};
  // The floor of three steps leaves room for two lower marks. It also keeps the lower bound of
  // each `std::clamp` below from exceeding its upper bound, which would be undefined behaviour. A
  // top of 15 gives {5, 10, 15}.
  const int s3 = std::max(Down(top * Along(stage, kPerfectFirst, kPerfectLast)), 3 * kStep);
  double pass = top * Along(stage, kPassFirst, kPassLast);
  // A mission that asks for less than the top (no flip, outside the rings) still passes
  // the player who meets it; a mission that scores nothing (a crash) says nothing here.
  if (best >= 3 * kStep) pass = std::min(pass, best * Along(stage, kMissionPassFirst, kMissionPassLast));
  const int s2 = std::clamp(Down(pass), 2 * kStep, s3 - kStep);
  const int s1 = std::clamp(Down(s2 * Along(stage, kConsolationFirst, kConsolationLast)), kStep, s2 - kStep);
  return {s1, s2, s3};
}

std::array<int, 3> ThresholdProposal::Gentler(const std::array<int, 3>& marks) {
  // Marks this small (top 10 gives {3, 6, 10}) and the all-zero "no mark" go back unchanged, since
  // the floors below would raise them.
  if (marks[2] < 3 * kStep) return marks;
  // The same floors and gaps as in `Propose`, so the order survives the scaling: {160, 320, 800}
  // becomes {125, 255, 640}.
  const int s3 = std::max(Down(marks[2] * kGentler), 3 * kStep);
  const int s2 = std::clamp(Down(marks[1] * kGentler), 2 * kStep, s3 - kStep);
  const int s1 = std::clamp(Down(marks[0] * kGentler), kStep, s2 - kStep);
  return {s1, s2, s3};
}

std::string ThresholdProposal::ApplyToCsv(const std::string& csv,
                                          const std::array<std::array<int, 3>, kStages * 7>& marks, bool gentler) {
  std::string out;
  std::istringstream in(csv);
  std::string line;
  while (std::getline(in, line)) {
    // "*,scene,level,score1,score2,score3,..." : the first six fields hold no quotes.
    std::vector<size_t> commas;
    for (size_t i = 0; i < line.size() && commas.size() < 6; ++i) {
      // A comma inside quotes is no separator, so counting stops at the first quote. A row with
      // fewer than five commas by then is left alone.
      if (line[i] == '"') break;
      if (line[i] == ',') commas.push_back(i);
    }
    int scene = -1, level = -1;
    // The checks run left to right: the comma count guards the `commas` lookups, and the range
    // checks guard the index into `marks`. Row "*,3,2,..." uses entry 23. A third mark of 0 means
    // there is nothing to write.
    if (line.rfind("*,", 0) == 0 && commas.size() >= 5 &&
        std::sscanf(line.c_str() + commas[0] + 1, "%d", &scene) == 1 &&
        std::sscanf(line.c_str() + commas[1] + 1, "%d", &level) == 1 && scene >= 0 && scene < kStages && level >= 0 &&
        level < kLevelsPerStage && marks[static_cast<size_t>(scene * kLevelsPerStage + level)][2] > 0) {
      std::array<int, 3> m = marks[static_cast<size_t>(scene * kLevelsPerStage + level)];
      if (gentler) m = Gentler(m);
      // The sixth comma ends score3 and everything from it on is kept; with only five commas,
      // score3 is the last field.
      const size_t end = commas.size() >= 6 ? commas[5] : line.size();
      line = line.substr(0, commas[2] + 1) + std::to_string(m[0]) + "," + std::to_string(m[1]) + "," +
             std::to_string(m[2]) + line.substr(end);
    }
    out += line + "\n";
  }
  return out;
}

bool ThresholdProposal::Print(const std::string& outDir, const std::string& dataDir) {
  const std::string path = outDir + "/missions.json";
  std::ifstream in(path, std::ios::binary);
  // Parsing without exceptions yields a discarded value for a missing or malformed file, which the
  // array test below catches.
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_array()) {
    std::fprintf(stderr, "dojoflip-solve: cannot read the table %s (run --all first)\n", path.c_str());
    return false;
  }
  // Starts all zero, so a level that gets no proposal keeps a third mark of 0 and is skipped by
  // both the CSV and the JSON update.
  std::array<std::array<int, 3>, kStages * kLevelsPerStage> marks{};
  std::printf("stage level   top  best  now s1/s2/s3    proposed s1/s2/s3\n");
  for (const auto& e : table) {
    if (!e.is_object()) continue;
    const int stage = e.value("stage", 0), level = e.value("level", 0);
    const int best =
        e.value("achievable", false) ? std::max(e.value("bestScore", 0), e.value("missionTopScore", 0)) : 0;
    // The mission's best is itself a reachable score, so the top is never taken as lower than it.
    const int top = std::max(e.value("topScore", 0), best);
    const std::array<int, 3> p = Propose(top, best, stage);
    std::printf("%5d %5d  %4d  %4d  %4d/%4d/%4d    ", stage, level, top, best, e.value("score1", 0), e.value("score2", 0),
                e.value("score3", 0));
    if (p[2] > 0) {
      std::printf("%4d/%4d/%4d\n", p[0], p[1], p[2]);
      if (stage >= 0 && stage < kStages && level >= 0 && level < kLevelsPerStage) {
        marks[static_cast<size_t>(stage * kLevelsPerStage + level)] = p;
      }
    } else {
      std::printf("(%s)\n", top > 0 ? "score too small to grade" : "no landing found");
    }
  }
  if (dataDir.empty()) return true;
  bool ok = true;
  for (const auto& [file, gentler] : {std::pair{"Level_B.csv", false}, std::pair{"Level_B_S.csv", true}}) {
    const std::string csvPath = dataDir + "/" + file;
    std::string csv;
    if (!ReadFile(csvPath, csv)) {
      std::fprintf(stderr, "dojoflip-solve: cannot read %s\n", csvPath.c_str());
      ok = false;
      continue;
    }
    // Opened only after the old text is in memory, because opening truncates the file.
    std::ofstream f(csvPath, std::ios::binary | std::ios::trunc);
    f << ApplyToCsv(csv, marks, gentler);
    if (!f) ok = false;
    std::printf("wrote the thresholds into %s\n", csvPath.c_str());
  }
  // The table quotes the level table's marks: it shows the ones just written.
  nlohmann::json updated = nlohmann::json::array();
  // Iterates over copies, leaving `table` as read. The JSON gets the marks of Level_B.csv, not the
  // gentler ones.
  for (auto e : table) {
    if (!e.is_object()) continue;
    const int stage = e.value("stage", -1), level = e.value("level", -1);
    if (stage >= 0 && stage < kStages && level >= 0 && level < kLevelsPerStage) {
      const std::array<int, 3>& m = marks[static_cast<size_t>(stage * kLevelsPerStage + level)];
      if (m[2] > 0) {
        e["score1"] = m[0];
        e["score2"] = m[1];
        e["score3"] = m[2];
      }
    }
    updated.push_back(e);
  }
  // The text keeps the solve time of the run that made the table.
  std::string md;
  // These values stand when missions.md is missing or has no "Solved in" text. The scan has to
  // come before `Rewrite`, which replaces that file.
  int seconds = 0, jobs = 1;
  if (ReadFile(outDir + "/missions.md", md)) {
    const size_t at = md.find("Solved in ");
    if (at != std::string::npos) std::sscanf(md.c_str() + at, "Solved in %d s with %d workers", &seconds, &jobs);
  }
  {
    // The enclosing block closes the stream, so the JSON is flushed to disk before `Rewrite` reads
    // it back.
    std::ofstream jsonOut(path, std::ios::binary | std::ios::trunc);
    jsonOut << updated.dump(1) << "\n";
    if (!jsonOut) return false;
  }
  return MissionTable::Rewrite(outDir, seconds, jobs) && ok;
}

}  // namespace solve
