#include "tools/solve/MissionSearch.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "engine/app/ResourceLookup.h"
#include "engine/app/Scenario.h"
#include "engine/app/ScenarioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "game/app/GameApp.h"

namespace solve {
namespace {

constexpr int kRefineBudget = 40;
constexpr size_t kRefined = 4;       // successes refined for the best score
constexpr size_t kSlackChoices = 2;  // finals of the last station tried in a whole run
constexpr size_t kFineEnough = 6;    // successes after which the fine grid stops
constexpr int kLastStation = 5;
constexpr int kWeapon = 8;  // the first weapon a player wins
constexpr int kWantedSlack = 3;     // frames each timing should be able to move either way
// Attempts spent on centring schedules within the score margin, beyond the first one;
// many levels score the same on every success (a crash scores nothing), and the first
// in the grid's order is seldom the roomiest.
constexpr int kRoomyBudget = 400;
constexpr int kCentreRounds = 3;
constexpr size_t kSingleMoves = 3;  // timings moved one at a time when moving all fails
constexpr size_t kStationClimbs = 1;   // a six-jump run has twelve stations to search
constexpr size_t kStationChoices = 3;  // best landings of each station tried in the run

int TotalSlack(const std::vector<Slack>& slack) {
  int sum = 0;
  for (const Slack& s : slack) sum += std::min(s.earlier, kWantedSlack) + std::min(s.later, kWantedSlack);
  return sum;
}

// Whether every timing is one a finger can give: presses of a frame or more, squats
// below the squat limit.
bool Playable(const Schedule& s) {
  for (const Jump& j : s.jumps) {
    if (j.squat < Schedule::kMinFrames || j.squat > Schedule::kMaxSquat) return false;
    for (const Tuck& t : j.tucks) {
      if (t.after < Schedule::kMinFrames || t.length < Schedule::kMinFrames) return false;
    }
  }
  return true;
}

// How many timings the jumps before `firstJump` hold, in the order `Schedule::Timings` lists them.
size_t TimingsBefore(const Schedule& s, size_t firstJump) {
  size_t skip = 0;
  for (size_t j = 0; j < firstJump && j < s.jumps.size(); ++j) {
    if (!s.jumps[j].hold) skip += 1 + 2 * s.jumps[j].tucks.size();
  }
  return skip;
}

}  // namespace

nlohmann::json LevelResult::ToJson() const {
  nlohmann::json slackJson = nlohmann::json::array();
  for (const Slack& s : slack) slackJson.push_back({{"timing", s.timing}, {"earlier", s.earlier}, {"later", s.later}});
  nlohmann::json j = {{"stage", stage},
                      {"level", level},
                      {"achievable", achievable},
                      {"bestScore", bestScore},
                      {"scheduleScore", scheduleScore},
                      {"topScore", topScore},
                      {"topSchedule", topScore > 0 ? topSchedule.ToJson() : nlohmann::json()},
                      {"missionTopScore", missionTopScore},
                      {"score1", thresholds[0]},
                      {"score2", thresholds[1]},
                      {"score3", thresholds[2]},
                      {"schedule", achievable ? schedule.ToJson() : nlohmann::json()},
                      {"scheduleText", achievable ? schedule.Text() : std::string()},
                      {"sixJump", sixJump},
                      {"slack", slackJson},
                      {"confirmed", confirmed},
                      {"reason", reason},
                      {"attempts", attempts}};
  return j;
}

LevelResult LevelResult::FromJson(const nlohmann::json& j) {
  LevelResult r;
  r.stage = j.value("stage", 0);
  r.level = j.value("level", 0);
  r.achievable = j.value("achievable", false);
  r.bestScore = j.value("bestScore", 0);
  r.scheduleScore = j.value("scheduleScore", r.bestScore);
  r.topScore = j.value("topScore", 0);
  if (j.contains("topSchedule") && j["topSchedule"].is_object()) r.topSchedule = Schedule::FromJson(j["topSchedule"]);
  r.missionTopScore = j.value("missionTopScore", 0);
  r.thresholds = {j.value("score1", 0), j.value("score2", 0), j.value("score3", 0)};
  if (j.contains("schedule") && j["schedule"].is_object()) r.schedule = Schedule::FromJson(j["schedule"]);
  r.sixJump = j.value("sixJump", false);
  for (const auto& s : j.value("slack", nlohmann::json::array())) {
    r.slack.push_back({s.value("timing", ""), s.value("earlier", 0), s.value("later", 0)});
  }
  r.confirmed = j.value("confirmed", false);
  r.reason = j.value("reason", "");
  r.attempts = j.value("attempts", 0);
  if (j.contains("replay")) r.replay = j["replay"];
  return r;
}

int MissionSearch::ScoreFloor(int best) { return best - std::max(3, best / 10); }

int MissionSearch::CentreShift(const Slack& slack) {
  if (std::min(slack.earlier, slack.later) >= kWantedSlack) return 0;
  return (slack.later - slack.earlier) / 2;
}

int MissionSearch::MinSlack(const std::vector<Slack>& slack) {
  int m = LevelResult::kSlackCap;
  for (const Slack& s : slack) m = std::min({m, s.earlier, s.later});
  return m;
}

void MissionSearch::KeepLanding(const Schedule& s, int score) {
  // The best few landings of distinct scores, where the top-score search starts from.
  constexpr size_t kKept = 6;
  for (TopScoreSearch::Best& b : mLandings) {
    if (b.score == score) return;
  }
  mLandings.push_back({s, score});
  std::stable_sort(mLandings.begin(), mLandings.end(),
                   [](const TopScoreSearch::Best& a, const TopScoreSearch::Best& b) { return a.score > b.score; });
  if (mLandings.size() > kKept) mLandings.pop_back();
}

Outcome MissionSearch::Try(const Attempt& attempt, const Schedule& s) {
  ++mAttempts;
  Outcome o = attempt.Play(s, false);
  if (&attempt == mScored && o.met) mMissionTopScore = std::max(mMissionTopScore, o.score);
  if (&attempt == mScored && o.Landed()) {
    if (o.score > mTopScore) {
      mTopScore = o.score;
      mTopSchedule = s;
    }
    KeepLanding(s, o.score);
  }
  return o;
}

std::vector<Schedule> MissionSearch::Coarse(bool gainer) {
  std::vector<Schedule> out;
  Schedule hold = Schedule::One(gainer, 1);
  hold.jumps[0].hold = true;
  out.push_back(hold);
  for (int squat : {2, 6, 12, 18, 26, 36, 50, 70, 95}) out.push_back(Schedule::One(gainer, squat));
  // Gainer jumps land from the shortest squats only; the grid above steps over most.
  if (gainer) {
    for (int squat : {3, 4, 5, 7, 8, 10}) out.push_back(Schedule::One(gainer, squat));
  }
  for (int squat : {8, 24}) {
    for (int after : {4, 14, 28, 46}) {
      for (int length : {4, 12, 22, 32, 44, 58}) out.push_back(Schedule::One(gainer, squat, {{after, length}}));
    }
  }
  for (int a1 : {8, 24}) {
    for (int l1 : {8, 20}) {
      for (int a2 : {4, 14}) {
        for (int l2 : {8, 20}) out.push_back(Schedule::One(gainer, 16, {{a1, l1}, {a2, l2}}));
      }
    }
  }
  // Quick taps, for the missions that count tucks.
  for (int n : {2, 3, 4, 5, 6, 8, 10, 12}) {
    std::vector<Tuck> taps(static_cast<size_t>(n), Tuck{3, 2});
    taps[0].after = 4;
    out.push_back(Schedule::One(gainer, 16, taps));
  }
  return out;
}

std::vector<Schedule> MissionSearch::Long(bool gainer) {
  std::vector<Schedule> out;
  // A first tuck two to three and a half seconds after the release.
  for (int squat : {18, 30, 42}) {
    for (int after : {120, 128, 136, 150, 165, 182, 200}) {
      for (int length : {8, 16, 28, 40, 52}) out.push_back(Schedule::One(gainer, squat, {{after, length}}));
    }
  }
  // One long tuck through a chain of bounces, for the finals' many flips.
  for (int squat : {18, 42}) {
    for (int after : {4, 30, 60}) {
      for (int length : {90, 150, 210, 270, 330, 390, 450, 510}) {
        out.push_back(Schedule::One(gainer, squat, {{after, length}}));
      }
    }
  }
  // Series of short taps, the last one held to bring the body upright.
  for (int n : {3, 4, 5, 6, 10, 12}) {
    for (int squat : {18, 42}) {
      for (int first : {4, 30, 60, 90}) {
        for (int gap : {3, 6, 10}) {
          for (int last : {2, 12, 24}) {
            std::vector<Tuck> taps(static_cast<size_t>(n), Tuck{gap, 2});
            taps.front().after = first;
            taps.back().length = last;
            out.push_back(Schedule::One(gainer, squat, taps));
          }
        }
      }
    }
  }
  return out;
}

std::vector<Schedule> MissionSearch::Fine(bool gainer) {
  std::vector<Schedule> out;
  for (int squat : {6, 14, 30}) {
    for (int after = 2; after <= 70; after += 4) {
      for (int length = 2; length <= 70; length += 4) out.push_back(Schedule::One(gainer, squat, {{after, length}}));
    }
  }
  return out;
}

// A tuck of a second or more in each flight of a long bounce chain: the finals that
// ask for an exact, high flip count need the spin spread over the flights.
std::vector<Schedule> MissionSearch::Bounces(bool gainer) {
  std::vector<Schedule> out;
  for (int squat : {27, 40}) {
    for (int first : {20, 50}) {
      for (int second : {30, 110, 160}) {
        for (int third : {30, 100, 170}) {
          for (int fourth : {60, 110, 170}) {
            for (int length : {60, 75}) {
              out.push_back(
                  Schedule::One(gainer, squat, {{first, length}, {second, length}, {third, length}, {fourth, length}}));
            }
          }
        }
      }
    }
  }
  return out;
}

MissionSearch::Found MissionSearch::Refine(const Attempt& attempt, const Goal& goal, Found start) {
  Found best = start;
  int budget = kRefineBudget;
  bool improved = true;
  while (improved && budget > 0) {
    improved = false;
    std::vector<int*> base = best.schedule.Timings();
    for (size_t i = 0; i < base.size() && !improved && budget > 0; ++i) {
      for (int delta : {-8, -4, -2, -1, 1, 2, 4, 8}) {
        Schedule cand = best.schedule;
        int* v = cand.Timings()[i];
        *v += delta;
        if (*v < Schedule::kMinFrames || (i == 0 && *v > Schedule::kMaxSquat)) continue;
        if (--budget < 0) break;
        const Outcome o = Try(attempt, cand);
        if (goal(o) && o.score > best.score) {
          best = {cand, o.score};
          improved = true;
          break;
        }
      }
    }
  }
  return best;
}

std::vector<MissionSearch::Found> MissionSearch::Search(const Attempt& attempt, const Goal& goal,
                                                        const std::vector<bool>& modes) {
  std::vector<Found> found;
  int decoration = 0;
  auto play = [&](Schedule s) {
    s.decoration = decoration;
    const Outcome o = Try(attempt, s);
    if (goal(o)) found.push_back({s, o.score});
  };
  for (bool gainer : modes) {
    for (const Schedule& s : Coarse(gainer)) play(s);
  }
  // A mission about what the ninja wears: the same jumps by a player who has won a weapon.
  if (found.empty()) {
    decoration = kWeapon;
    for (bool gainer : modes) {
      for (const Schedule& s : Coarse(gainer)) play(s);
    }
    decoration = 0;
  }
  for (size_t m = 0; found.empty() && m < modes.size(); ++m) {
    for (const Schedule& s : Long(modes[m])) play(s);
  }
  for (size_t m = 0; found.empty() && m < modes.size(); ++m) {
    for (const Schedule& s : Fine(modes[m])) {
      play(s);
      if (found.size() >= kFineEnough) break;
    }
  }
  for (size_t m = 0; found.empty() && m < modes.size(); ++m) {
    for (const Schedule& s : Bounces(modes[m])) play(s);
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.score > b.score; });
  std::vector<Found> refined;
  // The starts stay beside their refinements: refining pushes timings to the edge of
  // their window, and the start may have more room for a few points less.
  for (size_t i = 0; i < found.size() && i < kRefined; ++i) {
    refined.push_back(Refine(attempt, goal, found[i]));
    if (!(refined.back().schedule == found[i].schedule)) refined.push_back(found[i]);
  }
  for (size_t i = kRefined; i < found.size(); ++i) refined.push_back(found[i]);
  std::stable_sort(refined.begin(), refined.end(), [](const Found& a, const Found& b) { return a.score > b.score; });
  return refined;
}

std::vector<Slack> MissionSearch::SlackOf(const Attempt& attempt, const Goal& goal, const Schedule& s,
                                          size_t firstJump) {
  std::vector<Slack> out;
  Schedule probe = s;
  std::vector<std::string> names;
  const std::vector<int*> timings = probe.Timings(&names);
  // Only the timings of the jumps from `firstJump` on (the decisive ones of a run).
  const size_t skip = TimingsBefore(s, firstJump);
  for (size_t i = skip; i < timings.size(); ++i) {
    Slack slack{names[i], 0, 0};
    for (int dir : {-1, 1}) {
      int& reach = dir < 0 ? slack.earlier : slack.later;
      for (int d = 1; d <= LevelResult::kSlackCap; ++d) {
        Schedule cand = s;
        int* v = cand.Timings()[i];
        *v += dir * d;
        const bool isSquat = names[i].size() >= 5 && names[i].compare(names[i].size() - 5, 5, "squat") == 0;
        if (*v < Schedule::kMinFrames || (isSquat && *v > Schedule::kMaxSquat)) break;
        if (!goal(Try(attempt, cand))) break;
        reach = d;
      }
    }
    out.push_back(slack);
  }
  return out;
}

MissionSearch::Found MissionSearch::Centre(const Attempt& attempt, const Goal& goal, Found start, int floor,
                                           size_t firstJump, std::vector<Slack>& slack) {
  Found best = std::move(start);
  slack = SlackOf(attempt, goal, best.schedule, firstJump);
  const size_t skip = TimingsBefore(best.schedule, firstJump);
  for (int round = 0; round < kCentreRounds && MinSlack(slack) < kWantedSlack; ++round) {
    // The moves, tightest timing first; all of them together, then the first few alone.
    std::vector<std::pair<size_t, int>> moves;
    for (size_t k = 0; k < slack.size(); ++k) {
      if (const int shift = CentreShift(slack[k])) moves.push_back({k, shift});
    }
    if (moves.empty()) break;
    std::stable_sort(moves.begin(), moves.end(), [&](const auto& a, const auto& b) {
      return std::min(slack[a.first].earlier, slack[a.first].later) <
             std::min(slack[b.first].earlier, slack[b.first].later);
    });
    auto moved = [&](size_t from, size_t to) {
      Schedule cand = best.schedule;
      std::vector<int*> timings = cand.Timings();
      for (size_t m = from; m < to; ++m) *timings[skip + moves[m].first] += moves[m].second;
      return cand;
    };
    std::vector<Schedule> tries = {moved(0, moves.size())};
    for (size_t m = 0; m < moves.size() && m < kSingleMoves && moves.size() > 1; ++m) tries.push_back(moved(m, m + 1));
    bool better = false;
    for (const Schedule& cand : tries) {
      if (!Playable(cand)) continue;
      const Outcome o = Try(attempt, cand);
      if (!goal(o) || o.score < floor) continue;
      std::vector<Slack> room = SlackOf(attempt, goal, cand, firstJump);
      const int was = MinSlack(slack), now = MinSlack(room);
      if (now > was || (now == was && TotalSlack(room) > TotalSlack(slack))) {
        best = {cand, o.score};
        slack = std::move(room);
        better = true;
        break;
      }
    }
    if (!better) break;
  }
  return best;
}

MissionSearch::Found MissionSearch::Roomiest(const Attempt& attempt, const Goal& goal,
                                             const std::vector<Found>& found, int floor, size_t firstJump,
                                             std::vector<Slack>& slack) {
  Found pick;
  int pickRoom = -1, pickTotal = -1;
  std::vector<const Schedule*> seen;
  const int start = mAttempts;
  for (const Found& f : found) {
    if (pickRoom >= kWantedSlack || (!seen.empty() && mAttempts - start > kRoomyBudget)) break;
    if (f.score < floor) break;
    if (std::any_of(seen.begin(), seen.end(), [&](const Schedule* s) { return *s == f.schedule; })) continue;
    seen.push_back(&f.schedule);
    std::vector<Slack> room;
    const Found centred = Centre(attempt, goal, f, floor, firstJump, room);
    const int min = MinSlack(room), total = TotalSlack(room);
    if (min > pickRoom || (min == pickRoom && total > pickTotal)) {
      pick = centred;
      pickRoom = min;
      pickTotal = total;
      slack = std::move(room);
    }
  }
  return pick;
}

void MissionSearch::Finish(LevelResult& r, const Attempt& attempt) {
  const Outcome replay = attempt.Play(r.schedule, true);
  ++mAttempts;
  r.scheduleScore = replay.score;
  r.bestScore = std::max(r.bestScore, replay.score);
  if (!replay.met) {
    r.achievable = false;
    r.reason = "the best schedule misses the mission when played to the results";
    return;
  }
  r.replay = Attempt::Scenario(r.schedule, replay);
  std::string why;
  r.confirmed = Confirm(r.replay, why);
  if (!r.confirmed) {
    r.achievable = false;
    r.reason = "the replay does not end with the mission met: " + why;
  }
}

void MissionSearch::SolveSingle(LevelResult& r) {
  const Attempt attempt(mStage, mLevel, mLevel);
  mScored = &attempt;
  const Goal goal = [](const Outcome& o) { return o.met; };
  const std::vector<Found> found = Search(attempt, goal, {false, true});
  // The highest score of the level, whatever the mission: what the marks are set from.
  TopScoreSearch([&](const Schedule& s) { return Try(attempt, s); }).Run({false, true}, mLandings);
  if (found.empty()) {
    r.reason = "no schedule found that meets the mission";
    return;
  }
  r.bestScore = found[0].score;
  r.schedule = Roomiest(attempt, goal, found, ScoreFloor(found[0].score), 0, r.slack).schedule;
  r.achievable = true;
  Finish(r, attempt);
}

const std::vector<Jump>& MissionSearch::StationChoices(int station, bool gainer) {
  const size_t key = static_cast<size_t>(station) * 2 + (gainer ? 1 : 0);
  if (mStationChoices.size() <= key) mStationChoices.resize(key + 1);
  std::vector<Jump>& choices = mStationChoices[key];
  if (!choices.empty()) return choices;
  // Each station is played on its own level, the spawn the run's jump starts from.
  const Attempt own(mStage, station, station);
  // The mission grid's plain jumps and its one-tuck jumps from a middle squat, and the
  // shortest squats, from which gainer jumps land.
  std::vector<Schedule> seeds;
  for (const Schedule& s : Coarse(gainer)) {
    const Jump& j = s.jumps[0];
    if (!j.hold && (j.tucks.empty() || (j.tucks.size() == 1 && j.squat == 24))) seeds.push_back(s);
  }
  for (int squat : {3, 4, 5, 8, 10}) seeds.push_back(Schedule::One(gainer, squat));
  TopScoreSearch search([&](const Schedule& s) { return Try(own, s); });
  search.Run({gainer}, {}, seeds, kStationClimbs);
  for (const TopScoreSearch::Best& b : search.Ranked(kStationChoices)) choices.push_back(b.schedule.jumps[0]);
  if (choices.empty()) choices.push_back(Schedule::One(gainer, 18).jumps[0]);
  return choices;
}

Schedule MissionSearch::BestRun(const Attempt& run, bool gainer) {
  // Each station's best landing on its own level first; a jump timed against a moving
  // prop can play out otherwise in the run, so each station's next choices are tried in
  // the run too, one station at a time, keeping what raises the run's score.
  Schedule best;
  best.gainer = gainer;
  for (int station = 0; station <= kLastStation; ++station) best.jumps.push_back(StationChoices(station, gainer)[0]);
  auto score = [&](const Schedule& s) {
    const Outcome o = Try(run, s);
    return o.Landed() ? o.score : -1;
  };
  int top = score(best);
  for (int station = 0; station <= kLastStation; ++station) {
    const std::vector<Jump>& choices = StationChoices(station, gainer);
    for (size_t c = 1; c < choices.size(); ++c) {
      Schedule cand = best;
      cand.jumps[static_cast<size_t>(station)] = choices[c];
      const int candScore = score(cand);
      if (candScore > top) {
        top = candScore;
        best = cand;
      }
    }
  }
  return best;
}

void MissionSearch::SolveSixJump(LevelResult& r) {
  const Attempt run(mStage, mLevel, mLevel);
  mScored = &run;
  const Goal met = [](const Outcome& o) { return o.met; };
  std::vector<Found> runs;
  for (bool gainer : {false, true}) {
    // The stations are the six level spawns played in order; the earlier stations are
    // those of the run's best score, the last is chosen for the final's mission.
    Schedule composed = BestRun(run, gainer);
    composed.jumps.pop_back();
    const Attempt last(mStage, kLastStation, mLevel);
    const std::vector<Found> finals = Search(last, met, {gainer});
    for (size_t i = 0; i < finals.size() && i < kSlackChoices; ++i) {
      Schedule whole = composed;
      whole.jumps.push_back(finals[i].schedule.jumps[0]);
      const Outcome o = Try(run, whole);
      if (o.met) runs.push_back({whole, o.score});
    }
  }
  if (runs.empty()) {
    r.reason = "no six-jump run found that meets the mission";
    return;
  }
  std::stable_sort(runs.begin(), runs.end(), [](const Found& a, const Found& b) { return a.score > b.score; });
  r.bestScore = runs[0].score;
  r.schedule = Roomiest(run, met, runs, ScoreFloor(runs[0].score), kLastStation, r.slack).schedule;
  r.achievable = true;
  Finish(r, run);
}

LevelResult MissionSearch::Solve() {
  const auto t0 = std::chrono::steady_clock::now();
  LevelResult r;
  r.stage = mStage;
  r.level = mLevel;
  const Outcome probe = Try(Attempt(mStage, mLevel, mLevel), Schedule::One(false, 18));
  r.thresholds = probe.thresholds;
  r.sixJump = probe.sixJump;
  if (!probe.playable) {
    r.reason = probe.reason;
  } else if (probe.sixJump) {
    SolveSixJump(r);
  } else {
    SolveSingle(r);
  }
  r.topScore = std::max(mTopScore, r.achievable ? r.bestScore : 0);
  r.topSchedule = mTopScore >= r.topScore ? mTopSchedule : r.schedule;
  r.missionTopScore = r.achievable ? std::max(mMissionTopScore, r.bestScore) : 0;
  r.attempts = mAttempts;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

LevelResult MissionSearch::SolveFrom(const std::string& tablePath) {
  std::ifstream in(tablePath, std::ios::binary);
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (table.is_array()) {
    for (const auto& entry : table) {
      if (!entry.is_object() || entry.value("stage", -1) != mStage || entry.value("level", -1) != mLevel) continue;
      if (!entry.value("achievable", false) || !entry.contains("schedule") || !entry["schedule"].is_object()) break;
      const auto t0 = std::chrono::steady_clock::now();
      LevelResult r = LevelResult::FromJson(entry);
      r.slack.clear();
      r.achievable = true;
      r.reason.clear();
      Finish(r, Attempt(mStage, mLevel, mLevel));
      r.attempts = mAttempts;
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (r.achievable) {
        r.reason = "the committed schedule still meets the mission";
        return r;
      }
      break;
    }
  }
  return Solve();
}

bool MissionSearch::Confirm(const nlohmann::json& scenario, std::string& why) {
  const eng::GameHooks hooks = game::MakeGameHooks();
  eng::Scenario parsed;
  if (!eng::Scenario::Parse(scenario.dump(), hooks.steps, parsed, why)) return false;
  bool met = false;
  {
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = eng::FindResources().roots;
    config.seed = parsed.seed.value_or(1);
    config.headless = true;
    eng::Engine engine(config);
    auto hostOwned = std::make_unique<eng::DesktopHost>(engine.prefs().FileBeside("analytics.jsonl"));
    eng::DesktopHost& host = *hostOwned;
    engine.SetHost(std::move(hostOwned));
    eng::ScenarioDriver driver(engine, host);
    driver.SetGameSteps(hooks.steps);
    eng::ScenarioDriver::SeedPrefs(engine, parsed);
    driver.Run(parsed);
    const nlohmann::json state = driver.State();
    met = state.contains("mission") && state["mission"]["success"].is_array() &&
          state["mission"]["success"][0].get<bool>();
    if (!met) why = "mission state " + (state.contains("mission") ? state["mission"].dump() : std::string("missing"));
    engine.Quit();
  }
  return met;
}

}  // namespace solve
