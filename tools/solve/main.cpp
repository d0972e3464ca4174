// dojoflip-solve: proves the levels' missions achievable by playing the real level
// scenes headless.
//   dojoflip-solve --stage S --level L [--known missions.json] [--json OUT] [--replay OUT]
//   dojoflip-solve --all [--out DIR] [--jobs N]
//   dojoflip-solve --propose-thresholds [--out DIR] [--apply DATA_DIR]
//   dojoflip-solve --markdown --seconds S --jobs N [--out DIR]
//   dojoflip-solve --confirm-replays [--out DIR]
//   dojoflip-solve --stage S --level L --try SCHEDULE_JSON
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tools/solve/MissionSearch.h"
#include "tools/solve/MissionTable.h"
#include "tools/solve/ThresholdProposal.h"

namespace {

// Also returned when `--all` fails, when a tried schedule misses the mission, and when a replay is
// not confirmed or there are none.
constexpr int kExitUnreachable = 1;
// Besides bad arguments, this covers a failed `--markdown` or `--propose-thresholds` run.
constexpr int kExitUsage = 2;
// A scene that cannot be played yet (no spawns): neither a success nor a failure.
constexpr int kExitNotPlayable = 77;

const char* kUsage =
    "usage: dojoflip-solve --stage S --level L [--known FILE] [--json OUT] [--replay OUT]\n"
    "       dojoflip-solve --all [--out DIR] [--jobs N]\n"
    "       dojoflip-solve --propose-thresholds [--out DIR] [--apply DATA_DIR]\n"
    "       dojoflip-solve --markdown --seconds S --jobs N [--out DIR]\n"
    "       dojoflip-solve --confirm-replays [--out DIR]\n"
    "       dojoflip-solve --stage S --level L --try '{\"jumps\":[{\"squat\":18,\"tucks\":[]}]}'\n"
    "Stages 0-16 and levels 0-6 count from 0 (6 is the final). --all writes DIR/missions.md,\n"
    "DIR/missions.json and DIR/missions/<stage>-<level>.json (DIR is docs by default).\n"
    "--apply writes the proposed thresholds into DATA_DIR/Level_B.csv and Level_B_S.csv.\n"
    "--markdown writes DIR/missions.md again from DIR/missions.json (a table solved in S seconds\n"
    "with N workers), for a change of the table's text without solving again.\n"
    "--confirm-replays plays every DIR/missions/*.json through the scenario driver.\n";

// The whole text must be one decimal integer within lo..hi: "12x" fails the end test, an overflow
// sets `ec`, and an empty string is an error. `out` may already hold a rejected value on false, so
// use it only after true.
bool Number(const std::string& text, int lo, int hi, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

// Thresholds, attempts and time are printed for every result, but the score, schedule, slack and
// confirmation only for an achievable level.
void PrintResult(const solve::LevelResult& r) {
  std::printf("stage %d level %d: %s\n", r.stage, r.level, r.achievable ? "achievable" : "not achievable");
  if (!r.reason.empty()) std::printf("  reason: %s\n", r.reason.c_str());
  std::printf("  thresholds: %d / %d / %d\n", r.thresholds[0], r.thresholds[1], r.thresholds[2]);
  if (r.achievable) {
    std::printf("  best score: %d\n  schedule: %s (scores %d)\n", r.bestScore, r.schedule.Text().c_str(),
                r.scheduleScore);
    for (const solve::Slack& s : r.slack) {
      // A slack that reaches the cap means "at least this much", hence the remark. The 10 in the
      // text is typed out, so it has to follow any change of `kSlackCap`.
      std::printf("  slack of %s: %d frames earlier, %d later%s\n", s.timing.c_str(), s.earlier, s.later,
                  s.earlier >= solve::LevelResult::kSlackCap || s.later >= solve::LevelResult::kSlackCap
                      ? " (10 is as far as it looks)"
                      : "");
    }
    std::printf("  replay confirmed by the scenario driver: %s\n", r.confirmed ? "yes" : "no");
  }
  std::printf("  %d attempts, %.1f s\n", r.attempts, r.seconds);
}

// Plays one schedule (as JSON, the table's form) and prints what the ninja did.
int TryOne(int stage, int level, const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // `FromJson` throws without `jumps`, so its presence is checked first. Malformed text parses to
  // a discarded value, which is not an object and ends here too.
  if (!j.is_object() || !j.contains("jumps") || !j["jumps"].is_array()) {
    std::fprintf(stderr, "dojoflip-solve: --try needs a schedule such as {\"jumps\":[{\"squat\":18,\"tucks\":[]}]}\n");
    return kExitUsage;
  }
  const solve::Schedule s = solve::Schedule::FromJson(j);
  const solve::Outcome o = solve::Attempt(stage, level, level).Play(s, true);
  // Tested before the record is used, so a scene that cannot be played exits with its own code
  // instead of counting as a missed mission.
  if (!o.playable) {
    std::printf("not playable: %s\n", o.reason.c_str());
    return kExitNotPlayable;
  }
  const game::JumpRecord& r = o.record;
  std::printf("%s: mission %s; landed %d, flips %d, tucks %d, mul %.2f, landDst %.2f, onlyUseFoot %d, score %d\n",
              s.Text().c_str(), o.met ? "met" : "missed", r.isLand, r.flipCount, r.tuckCount, r.mul, r.landDst,
              r.onlyUseFoot, o.score);
  return o.met ? 0 : kExitUnreachable;
}

// Plays every committed replay through the scenario driver, as a player's game would,
// after the level tables changed under them.
int ConfirmReplays(const std::string& outDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code passed in, a missing directory gives an empty loop instead of an
  // exception, and the run then fails below for having no files.
  for (const auto& entry : fs::directory_iterator(fs::path(outDir) / "missions", ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting makes runs comparable. The order is that of text:
  // 10-0.json comes before 2-0.json.
  std::sort(files.begin(), files.end());
  int failed = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
    // This message stands when the file does not parse to an object, because `Confirm` is then not
    // called; otherwise `why` is handed to `Confirm` for its reason.
    std::string why = "not a scenario";
    if (!scenario.is_object() || !solve::MissionSearch::Confirm(scenario, why)) {
      std::fprintf(stderr, "dojoflip-solve: %s does not end with the mission met: %s\n", file.string().c_str(),
                   why.c_str());
      ++failed;
    }
  }
  std::printf("%zu replays played, %d without the mission met\n", files.size(), failed);
  // Finding no replays counts as a failure, so a wrong `--out` does not pass as success.
  return files.empty() || failed ? kExitUnreachable : 0;
}

}  // namespace

// Reads all arguments before doing any work, then runs a single mode. When several are given, the
// order of the tests after the loop decides: markdown, confirm, propose, all, and last the single
// level. A repeated option overrides its earlier value.
int main(int argc, char** argv) {
  int stage = -1, level = -1, jobs = static_cast<int>(std::thread::hardware_concurrency());
  int seconds = -1;
  bool all = false, propose = false, markdown = false, confirm = false;
  std::string out = "docs", json, replay, known, tryText, apply;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it as an option. It is false when the option is the last argument.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (a == "--stage") {
      // `&&` makes sure a number is parsed only when a value was there. The bounds match the 17
      // stages and 7 levels of `MissionTable`.
      ok = value(v) && Number(v, 0, 16, stage);
    } else if (a == "--level") {
      ok = value(v) && Number(v, 0, 6, level);
    } else if (a == "--jobs") {
      ok = value(v) && Number(v, 1, 1024, jobs);
    } else if (a == "--all") {
      all = true;
    } else if (a == "--markdown") {
      markdown = true;
    } else if (a == "--seconds") {
      ok = value(v) && Number(v, 0, 1000000, seconds);
    } else if (a == "--propose-thresholds") {
      propose = true;
    } else if (a == "--confirm-replays") {
      confirm = true;
    } else if (a == "--out") {
      ok = value(out);
    } else if (a == "--apply") {
      ok = value(apply);
    } else if (a == "--json") {
      ok = value(json);
    } else if (a == "--replay") {
      ok = value(replay);
    } else if (a == "--try") {
      ok = value(tryText);
    } else if (a == "--known") {
      ok = value(known);
    } else if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      return 0;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "dojoflip-solve: bad argument %s\n%s", a.c_str(), kUsage);
      return kExitUsage;
    }
  }
  if (markdown) {
    // The initial -1 tells a missing `--seconds` from a given 0, which is accepted.
    if (seconds < 0) {
      std::fprintf(stderr, "dojoflip-solve: --markdown needs --seconds, the time the table took\n%s", kUsage);
      return kExitUsage;
    }
    return solve::MissionTable::Rewrite(out, seconds, jobs) ? 0 : kExitUsage;
  }
  if (confirm) return ConfirmReplays(out);
  // `apply` stays empty without `--apply`, and `Print` then only shows the proposals and writes
  // nothing.
  if (propose) return solve::ThresholdProposal::Print(out, apply) ? 0 : kExitUsage;
  // `argv[0]` is passed on as the program to start for the workers, so it must be a path that
  // still starts this program.
  if (all) return solve::MissionTable::SolveAll(argv[0], out, jobs) ? 0 : kExitUnreachable;
  // Either one still at -1 means it was not given; from here on both are needed.
  if (stage < 0 || level < 0) {
    std::fprintf(stderr, "dojoflip-solve: give --stage and --level, or --all\n%s", kUsage);
    return kExitUsage;
  }
  // Plays just the given schedule and returns before any search is set up, so `--json` and
  // `--replay` have no effect with it.
  if (!tryText.empty()) return TryOne(stage, level, tryText);
  solve::MissionSearch search(stage, level);
  const solve::LevelResult r = known.empty() ? search.Solve() : search.SolveFrom(known);
  PrintResult(r);
  if (!json.empty()) {
    nlohmann::json j = r.ToJson();
    // Set on top of what `ToJson` returns, so the one output file holds the result, its replay and
    // its solve time.
    j["replay"] = r.replay;
    j["seconds"] = r.seconds;
    if (!WriteFile(json, j.dump())) std::fprintf(stderr, "dojoflip-solve: cannot write %s\n", json.c_str());
  }
  // The replay is written only for an achievable level; otherwise a file already at that path is
  // left as it was.
  if (!replay.empty() && r.achievable && !WriteFile(replay, solve::MissionTable::ScenarioText(r.replay))) {
    std::fprintf(stderr, "dojoflip-solve: cannot write %s\n", replay.c_str());
  }
  if (r.achievable) return 0;
  // `rfind` from position 0 tests for a prefix. Only a level that is not a six-jump one and whose
  // reason starts with "scene has no" exits with 77; other failures exit with 1. The exit code
  // therefore depends on the wording of that reason, and the two have to change together.
  return r.sixJump || r.reason.rfind("scene has no", 0) != 0 ? kExitUnreachable : kExitNotPlayable;
}
