/*
 * Runs one worker process per level, at most a given number at once, and turns their JSON results
 * into a table, a Markdown report and one replay file per solved level. SolveAll queues the jobs,
 * launches them through Start, waits for whichever ends first and reads the file that worker was
 * told to write. The results are sorted before anything goes to the output directory, so the order
 * in which workers finish does not show. Rewrite renders the report again from the stored table
 * without solving, through the same Markdown function.
 */
#include "tools/solve/MissionTable.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

// POSIX leaves it to the program to declare this; Start passes it on so that workers inherit the
// parent's environment.
extern char** environ;

namespace solve {
namespace {

namespace fs = std::filesystem;

// One level's work. It stays in the running map under its process id until reaped, because waitpid
// hands back only the id.
struct Job {
  int stage = 0;
  int level = 0;
  std::string json;  // where the worker writes its result
};

// A failed open puts the stream in a failed state, so the insertion does nothing and the final
// test gives false. The parent directory has to exist already.
bool Write(const fs::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

// Levels whose mission itself leaves no room, and why: shown beside them in the
// knife-edge list so a short slack there is not taken for a badly placed ring.
// A landing stands only while the body is within an 80-degree arc of upright, and a
// tucked spin sweeps that arc in a few frames: a mission that asks for a tucked landing
// with an exact count leaves its tuck's length that few frames. Tap series are taps of
// two or three frames because each tap adds spin the landing must still take, and a
// press lasts at least a frame.
enum class Edge { kFlips, kTaps, kOwn };
struct RuleEdge {
  int stage, level;
  Edge kind;
  const char* what;  // the mission's demand; the whole reason for kOwn
};
// Stage and level count from 0, as in the replay file names. The lookup takes the first match, so
// a second entry for the same level would never be used. For kFlips and kTaps the text must read
// on into the ending that RuleEdgeReason appends.
constexpr RuleEdge kRuleEdges[] = {
    {0, 2, Edge::kFlips, "exactly one flip from a single tuck"},
    {1, 3, Edge::kTaps, "exactly four tucks"},
    {1, 4, Edge::kFlips, "exactly three flips"},
    {2, 4, Edge::kFlips, "exactly one flip in gainer mode"},
    {2, 6, Edge::kFlips, "exactly five flips over two bounces"},
    {3, 2, Edge::kFlips, "exactly three flips"},
    {3, 6, Edge::kFlips, "more than four flips in gainer mode"},
    {4, 2, Edge::kTaps, "exactly six tucks"},
    {4, 3, Edge::kFlips, "exactly two flips in gainer mode"},
    {4, 4, Edge::kTaps, "two flips a second apart, the spin held back by tucks"},
    {4, 6, Edge::kTaps, "exactly twelve tucks"},
    {5, 2, Edge::kTaps, "exactly four tucks"},
    {8, 2, Edge::kTaps, "exactly five tucks"},
    {9, 2, Edge::kFlips, "exactly three flips"},
    {9, 6, Edge::kOwn, "every jump in gainer mode, and gainer jumps land only from squats of a few frames"},
    {10, 6, Edge::kTaps, "exactly ten tucks"},
    {12, 1, Edge::kFlips, "exactly three flips"},
    {12, 6, Edge::kOwn,
     "exactly nine flips over a ten-second bounce chain: a frame of squat moves every bounce and the count"},
    {13, 2, Edge::kFlips, "exactly three flips"},
    {14, 2, Edge::kTaps, "exactly five tucks"},
    {14, 4, Edge::kFlips, "exactly four flips"},
    {14, 5, Edge::kTaps, "two flips a second apart, the spin held back by tucks"},
    {15, 6, Edge::kOwn,
     "exactly nine flips over a ten-second bounce chain, into the inner ring: a frame of squat moves every "
     "bounce and the count"},
    {16, 0, Edge::kTaps, "exactly three tucks"},
    {16, 6, Edge::kOwn, "every bounce after the first exactly two flips after the one before"},
};

// Builds the sentence shown beside a knife edge: for 1-3 it is "exactly four tucks" followed by
// the shared text on taps. A level not in the table gives an empty string, and Markdown then lists
// its name alone.
std::string RuleEdgeReason(int stage, int level) {
  for (const RuleEdge& e : kRuleEdges) {
    if (e.stage != stage || e.level != level) continue;
    switch (e.kind) {
      case Edge::kFlips:
        return std::string(e.what) +
               ", then a landing: it stands only within an 80-degree arc of upright, which a tucked spin sweeps "
               "in a few frames of the tuck's length";
      case Edge::kTaps:
        return std::string(e.what) +
               " in one flight, then a landing: each tuck adds spin that the landing's 80-degree arc must still "
               "take, so they are taps of 2 or 3 frames, and a press lasts at least a frame";
      case Edge::kOwn:
        return e.what;
    }
  }
  return {};
}

// Launches this same program on a single level and returns its process id, or -1 if it could not
// be started. posix_spawn does not search PATH, so `self` has to be a usable path.
pid_t Start(const std::string& self, const Job& job) {
  std::vector<std::string> args = {self, "--stage", std::to_string(job.stage), "--level", std::to_string(job.level),
                                   "--json", job.json};
  // These pointers lead into the strings of `args`, which therefore must not grow or change until
  // the spawn call has returned.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The workers' own reports would drown the progress line.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // The error comes back as the return value, and the id is unspecified on failure, so it is set
  // to -1 again for the caller's test.
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Joins the timings with semicolons: a squat with 2 frames earlier and 10 later reads "squat
// -2/+10+". The search looks no further than the cap, so a value there means at least that many.
// The "10+" is a literal and has to change along with kSlackCap.
std::string SlackText(const LevelResult& r) {
  std::string out;
  for (const Slack& s : r.slack) {
    if (!out.empty()) out += "; ";
    auto frames = [](int n) { return n >= LevelResult::kSlackCap ? std::string("10+") : std::to_string(n); };
    out += s.timing + " -" + frames(s.earlier) + "/+" + frames(s.later);
  }
  return out.empty() ? "-" : out;
}

// Starts from the cap, so a result without slack entries gives 10 and does not count as a knife
// edge.
int MinSlack(const LevelResult& r) {
  int m = LevelResult::kSlackCap;
  for (const Slack& s : r.slack) m = std::min({m, s.earlier, s.later});
  return m;
}

}  // namespace

// Puts each step on a line of its own, which a plain dump would not do. The three keys must be
// present, since operator[] on a const json object does not add missing ones.
std::string MissionTable::ScenarioText(const nlohmann::json& scenario) {
  std::string out = "{\"seed\": " + scenario["seed"].dump() + ", \"prefs\": " + scenario["prefs"].dump() +
                    ", \"steps\": [\n";
  const auto& steps = scenario["steps"];
  // JSON allows no comma after the last element, so the final step gets only the newline.
  for (size_t i = 0; i < steps.size(); ++i) out += "  " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
  return out + "]}\n";
}

// Expects the results in the order the rows should have, as it does not sort them.
std::string MissionTable::Markdown(const std::vector<LevelResult>& results, double seconds, int jobs) {
  int achievable = 0, reached = 0, placeholders = 0;
  for (const LevelResult& r : results) {
    achievable += r.achievable;
    // Counts a level only if its mission can be met, even when a landing outside the mission
    // reached the third mark.
    reached += r.achievable && std::max(r.bestScore, r.topScore) >= r.thresholds[2];
    // rfind with position 0 can match only at the start, so this is a prefix test on the reason
    // text. Rewording that reason where it is made would bring this count to zero.
    placeholders += r.reason.rfind("scene has no", 0) == 0;
  }
  std::ostringstream md;
  // The prose states limits held in code, such as the 10 frames of slack, and must be kept in step
  // with them by hand. Adding 0.5 before the cast rounds the seconds: 12.6 becomes 13.
  md << "# Missions\n\n"
     << "Written by `scripts/solve-missions` (`dojoflip-solve --all`), which plays every level's real scene\n"
     << "headless and searches touch schedules (squat length, tucks, normal and gainer mode) for one that\n"
     << "meets the level's mission. Each achievable level has a replay in `missions/<stage>-<level>.json`\n"
     << "(stage and level from 0): `dojoflip --headless --scenario docs/missions/0-4.json` plays it, and the\n"
     << "report's `state.mission.success` says the mission was met. Times are in frames of 1/60 s; a tuck's\n"
     << "start counts from the release (later tucks from the end of the one before). Slack is how many frames\n"
     << "a timing can move earlier (-) or later (+), the others unchanged, with the mission still met\n"
     << "(looked for up to 10). Best is the best score of a schedule the search found that meets the\n"
     << "mission. The schedule shown is the one with the most room among those that meet it and score\n"
     << "within a tenth (at least 3 points) of Best, each timing moved towards the middle of its window;\n"
     << "Score is what that schedule scores, and what its replay scores. Top is the best score of any\n"
     << "landing the search played on the level, mission or not (a search of its own aims at it: more\n"
     << "flips, the inner ring, longer air, both modes; a six-jump final sums its six jumps). The score\n"
     << "marks are set from Top and Best, `score3` never above Top.\n\n"
     << "**" << achievable << " of " << results.size() << " missions achievable**; `score3` reached on " << reached
     << "; " << placeholders << " levels are in scenes without spawns yet. Solved in " << static_cast<int>(seconds + 0.5)
     << " s with " << jobs << " workers.\n\n"
     << "| Level | Achievable | Best | Score | Top | score1 / score2 / score3 | Schedule | Slack |\n"
     << "|---|---|---|---|---|---|---|---|\n";
  // Gathered while the rows are written, because the list comes after the table.
  std::vector<std::string> knifeEdges;
  for (const LevelResult& r : results) {
    const std::string name = std::to_string(r.stage) + "-" + std::to_string(r.level) +
                             (r.level == 6 ? (r.sixJump ? " (final, six jumps)" : " (final)") : "");
    // Top and the thresholds are printed for unsolved levels too; the columns that depend on a
    // schedule show a dash there.
    md << "| " << name << " | " << (r.achievable ? "yes" : "no: " + r.reason) << " | "
       << (r.achievable ? std::to_string(r.bestScore) : "-") << " | "
       << (r.achievable ? std::to_string(r.scheduleScore) : "-") << " | " << r.topScore << " | " << r.thresholds[0] << " / " << r.thresholds[1]
       << " / " << r.thresholds[2] << " | " << (r.achievable ? r.schedule.Text() : "-") << " | "
       << (r.achievable ? SlackText(r) : "-") << " |\n";
    const std::string why = RuleEdgeReason(r.stage, r.level);
    // A timing of -2/+10 gives a minimum of 2 and is listed, while one of 3 is not; the heading
    // below names the same limit.
    if (r.achievable && MinSlack(r) < 3) knifeEdges.push_back(why.empty() ? name : name + ": " + why);
  }
  md << "\n## Knife edges\n\nSolved levels whose schedule has a timing with less than 3 frames of slack (with the\n"
     << "reason where the mission's own rule leaves no room):\n\n";
  if (knifeEdges.empty()) md << "none.\n";
  for (const std::string& k : knifeEdges) md << "- " << k << "\n";
  return md.str();
}

// Takes `seconds` and `jobs` from the caller because the report quotes them and the table's
// entries are per level.
bool MissionTable::Rewrite(const std::string& outDir, double seconds, int jobs) {
  const fs::path out(outDir);
  std::ifstream in(out / "missions.json", std::ios::binary);
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  // Parsing is told not to throw, so a missing file and broken JSON both give a discarded value,
  // which is not an array and ends here.
  if (!table.is_array()) {
    std::fprintf(stderr, "dojoflip-solve: %s/missions.json is not a table of missions\n", outDir.c_str());
    return false;
  }
  std::vector<LevelResult> results;
  for (const auto& entry : table) {
    if (entry.is_object()) results.push_back(LevelResult::FromJson(entry));
  }
  return Write(out / "missions.md", Markdown(results, seconds, jobs));
}

// Returns false if a worker could not be started, left no readable result, or an output file could
// not be written. A level found not achievable is an ordinary result. `jobs` has to be at least 1
// for any worker to start.
bool MissionTable::SolveAll(const std::string& self, const std::string& outDir, int jobs) {
  const auto t0 = std::chrono::steady_clock::now();
  std::error_code ec;
  const fs::path out(outDir);
  // The process id in the name keeps the result files of simultaneous runs apart.
  const fs::path work = fs::temp_directory_path() / ("dojoflip-solve-" + std::to_string(getpid()));
  fs::create_directories(work, ec);
  fs::create_directories(out / "missions", ec);
  // Jobs start from the back: the finals, which take longest, first.
  std::vector<Job> pending;
  // The last pair pushed is stage 0 with the highest level, so that job is popped first, followed
  // by the same level of stage 1 and so on.
  for (int level = 0; level < kLevels; ++level) {
    for (int stage = kStages - 1; stage >= 0; --stage) {
      pending.push_back({stage, level, (work / (std::to_string(stage) + "-" + std::to_string(level) + ".json")).string()});
    }
  }
  const size_t total = pending.size();
  std::map<pid_t, Job> running;
  std::vector<LevelResult> results;
  bool ok = true;
  while (!pending.empty() || !running.empty()) {
    while (!pending.empty() && static_cast<int>(running.size()) < jobs) {
      const Job job = pending.back();
      pending.pop_back();
      const pid_t pid = Start(self, job);
      // The level is not tried again and gets no result, so the progress count stays below the
      // total.
      if (pid < 0) {
        std::fprintf(stderr, "\ndojoflip-solve: cannot start a worker for %d-%d\n", job.stage, job.level);
        ok = false;
        continue;
      }
      running[pid] = job;
    }
    // No child is left to wait for, so waitpid could only fail.
    if (running.empty()) break;
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    auto it = running.find(done);
    // An interrupted wait returns -1, which is never a key of the map, so the loop simply waits
    // again.
    if (it == running.end()) continue;
    const Job job = it->second;
    running.erase(it);
    std::ifstream in(job.json, std::ios::binary);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Success is judged by the result file, not by the exit status. The status printed is
    // waitpid's raw value, where an exit code of 1 usually shows as 256.
    if (!j.is_object()) {
      std::fprintf(stderr, "\ndojoflip-solve: the worker for %d-%d failed (status %d)\n", job.stage, job.level, status);
      ok = false;
      // Stands in for the lost result so that the level keeps its row, with `achievable` left at
      // its default of false.
      LevelResult failed;
      failed.stage = job.stage;
      failed.level = job.level;
      failed.reason = "the solver's worker failed";
      results.push_back(failed);
    } else {
      results.push_back(LevelResult::FromJson(j));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The carriage return redraws the same line, and the trailing spaces cover what a longer text
    // left behind. Error messages start with a newline so as not to run into it.
    std::fprintf(stderr, "\rsolving missions: %zu/%zu done, %zu running, %.0f s (last %d-%d: %s)      ", results.size(),
                 total, running.size(), elapsed, job.stage, job.level,
                 results.back().achievable ? "achievable" : "not achievable");
    std::fflush(stderr);
  }
  std::fprintf(stderr, "\n");
  std::sort(results.begin(), results.end(), [](const LevelResult& a, const LevelResult& b) {
    return a.stage != b.stage ? a.stage < b.stage : a.level < b.level;
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Replays of levels that are no longer solved must not linger.
  for (const auto& entry : fs::directory_iterator(out / "missions", ec)) {
    // Runs only after the last worker has ended, so a run broken off during solving leaves the
    // earlier replays in place. Files with other extensions are kept.
    if (entry.path().extension() == ".json") fs::remove(entry.path(), ec);
  }
  nlohmann::json table = nlohmann::json::array();
  for (const LevelResult& r : results) {
    table.push_back(r.ToJson());
    if (r.achievable && r.replay.is_object()) {
      const fs::path file = out / "missions" / (std::to_string(r.stage) + "-" + std::to_string(r.level) + ".json");
      // Write stands to the left of && so that it still runs after an earlier failure; the other
      // way round, one failed file would stop all later ones from being written.
      ok = Write(file, ScenarioText(r.replay)) && ok;
    }
  }
  // Holds the unsolved levels as well, since Rewrite builds the whole report from this file.
  ok = Write(out / "missions.json", table.dump(1) + "\n") && ok;
  ok = Write(out / "missions.md", Markdown(results, seconds, jobs)) && ok;
  fs::remove_all(work, ec);
  std::fprintf(stderr, "wrote %s/missions.md, %s/missions.json and the replays in %.0f s\n", outDir.c_str(),
               outDir.c_str(), seconds);
  return ok;
}

}  // namespace solve
