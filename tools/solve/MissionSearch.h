// Searches the touch schedules of one level for one that meets its mission: a coarse
// grid over squat lengths, tucks and both flip directions, then refinement around the
// successes for the best score, then the roomiest schedule within a few points of it (each
// timing moved to the middle of its window) with the slack of each timing, and a
// replay that the game's own scenario driver confirms.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/solve/Attempt.h"
#include "tools/solve/Schedule.h"
#include "tools/solve/TopScoreSearch.h"

namespace solve {

// How far one timing of a schedule can move, in frames, with the mission still met.
struct Slack {
  std::string timing;  // "squat", "tuck 1 start", "tuck 1 length"; six-jump runs prefix "jump 6 "
  int earlier = 0;
  int later = 0;
};

struct LevelResult {
  static constexpr int kSlackCap = 10;  // slack is looked for up to this many frames

  int stage = 0;
  int level = 0;
  bool achievable = false;
  std::string reason;  // why not, when not achievable
  // The best score of any schedule the search found that meets the mission; the reported
  // schedule is the roomiest of those within a small margin of it and scores `scheduleScore`.
  int bestScore = 0;
  int scheduleScore = 0;
  // The best score of any landing the search played on the level, mission or not, and
  // the schedule that made it: what the three-star mark can ask for.
  int topScore = 0;
  Schedule topSchedule;
  // The best score of any attempt the searches played that met the mission, which the
  // reported schedule (chosen for its slack too) may not reach.
  int missionTopScore = 0;
  std::array<int, 3> thresholds{};
  bool sixJump = false;
  Schedule schedule;
  std::vector<Slack> slack;
  nlohmann::json replay;   // the scenario, when achievable
  bool confirmed = false;  // the scenario driver played the replay to the mission met
  int attempts = 0;
  double seconds = 0;

  nlohmann::json ToJson() const;
  static LevelResult FromJson(const nlohmann::json& j);
};

class MissionSearch {
 public:
  // The lowest score a reported schedule may have, for the best mission-meeting score
  // `best`: a schedule with more room to err is worth a few points to a player.
  static int ScoreFloor(int best);
  // How far to move a timing towards the middle of its window, in frames (0: it is centred
  // enough, or the window is too narrow for a move to help).
  static int CentreShift(const Slack& slack);
  // Fewest frames any timing can move either way.
  static int MinSlack(const std::vector<Slack>& slack);

  MissionSearch(int stage, int level) : mStage(stage), mLevel(level) {}
  LevelResult Solve();
  // Tries the schedule a committed table (missions.json) holds for this level first,
  // and searches only when it no longer meets the mission.
  LevelResult SolveFrom(const std::string& tablePath);

  // Runs a replay scenario through the scenario driver in a fresh engine; true when it
  // ends with the mission met.
  static bool Confirm(const nlohmann::json& scenario, std::string& why);

 private:
  using Goal = std::function<bool(const Outcome&)>;
  struct Found {
    Schedule schedule;
    int score = 0;
  };

  Outcome Try(const Attempt& attempt, const Schedule& s);
  void KeepLanding(const Schedule& s, int score);
  // Every schedule of the coarse grid, for one flip direction.
  static std::vector<Schedule> Coarse(bool gainer);
  // The long flights the coarse grid leaves out (a springboard's air): late first tucks
  // and series of short taps; searched when the coarse grid meets nothing.
  static std::vector<Schedule> Long(bool gainer);
  static std::vector<Schedule> Fine(bool gainer);
  static std::vector<Schedule> Bounces(bool gainer);
  // The best-scoring schedules that meet `goal`, best first, refined around the
  // coarse grid's successes.
  std::vector<Found> Search(const Attempt& attempt, const Goal& goal, const std::vector<bool>& modes);
  Found Refine(const Attempt& attempt, const Goal& goal, Found start);
  // Of the mission-meeting schedules `found` (best first) whose score is at least `floor`,
  // the one whose timings have the most room after each timing is moved to the middle of
  // its window; its slack goes to `slack`.
  Found Roomiest(const Attempt& attempt, const Goal& goal, const std::vector<Found>& found, int floor,
                 size_t firstJump, std::vector<Slack>& slack);
  Found Centre(const Attempt& attempt, const Goal& goal, Found start, int floor, size_t firstJump,
               std::vector<Slack>& slack);
  // A schedule's timings, as frames that can move (the squat, each tuck's start and length).
  std::vector<Slack> SlackOf(const Attempt& attempt, const Goal& goal, const Schedule& s, size_t firstJump);
  void SolveSingle(LevelResult& r);
  void SolveSixJump(LevelResult& r);
  // The best few landings of one station of a six-jump run on its own level, best
  // first, searched once per mode.
  const std::vector<Jump>& StationChoices(int station, bool gainer);
  // The six jumps of the run's best score found, in one mode.
  Schedule BestRun(const Attempt& run, bool gainer);
  void Finish(LevelResult& r, const Attempt& attempt);

  int mStage, mLevel;
  int mAttempts = 0;
  const Attempt* mScored = nullptr;  // the attempt whose landings count for the top score
  int mTopScore = 0;
  Schedule mTopSchedule;
  int mMissionTopScore = 0;
  std::vector<TopScoreSearch::Best> mLandings;  // the scored attempt's best landings
  std::vector<std::vector<Jump>> mStationChoices;  // by station * 2 + gainer
};

}  // namespace solve
