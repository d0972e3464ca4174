#include "tools/solve/TopScoreSearch.h"

#include <algorithm>

namespace solve {
namespace {

constexpr int kClimbBudget = 60;
constexpr int kSteps[] = {12, 6, 3, 1};

}  // namespace

std::vector<Schedule> TopScoreSearch::Coarse(bool gainer, bool seeded) {
  std::vector<Schedule> out;
  // The landing point (and so the ring) moves with the squat; the flips with the tucks.
  if (!seeded) {
    // What a mission search's grid covers: plain jumps and short tucks.
    for (int squat : {2, 6, 12, 20, 26, 32, 50, 75}) out.push_back(Schedule::One(gainer, squat));
    for (int squat : {12, 30}) {
      for (int after : {4, 20}) {
        for (int length : {8, 20, 36, 56}) out.push_back(Schedule::One(gainer, squat, {{after, length}}));
      }
    }
  }
  for (int squat : {4, 9, 16, 40, 60, 90, 105, 118}) out.push_back(Schedule::One(gainer, squat));
  // Long tucks for the many flips of a high jump, and the long squats' far landings.
  for (int squat : {14, 40, 60}) {
    for (int after : {4, 20, 40}) {
      for (int length : {40, 60, 80, 100, 125}) out.push_back(Schedule::One(gainer, squat, {{after, length}}));
    }
  }
  for (int after : {4, 20}) {
    for (int length : {14, 26}) out.push_back(Schedule::One(gainer, 60, {{after, length}}));
  }
  // One long tuck through a springboard's air or a chain of bounces.
  for (int squat : {18, 42}) {
    for (int length : {150, 250, 350, 450}) out.push_back(Schedule::One(gainer, squat, {{5, length}}));
  }
  return out;
}

size_t TopScoreSearch::TimingCount(Schedule& s) { return s.Timings().size(); }

bool TopScoreSearch::Nudge(Schedule& s, size_t timing, int delta) {
  const std::vector<int*> timings = s.Timings();
  if (timing >= timings.size()) return false;
  int* v = timings[timing];
  *v += delta;
  return *v >= Schedule::kMinFrames && (timing != 0 || *v <= Schedule::kMaxSquat);
}

int TopScoreSearch::Score(const Schedule& s) {
  const std::string key = s.ToJson().dump();
  auto it = mPlayed.find(key);
  if (it != mPlayed.end()) return it->second;
  ++mAttempts;
  const Outcome o = mPlay(s);
  const int score = o.Landed() ? o.score : -1;
  mPlayed.emplace(key, score);
  if (score >= 0) mLanded.push_back({s, score});
  return score;
}

std::vector<TopScoreSearch::Best> TopScoreSearch::Ranked(size_t n) const {
  std::vector<Best> sorted = mLanded;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Best& a, const Best& b) { return a.score > b.score; });
  std::vector<Best> out;
  for (const Best& b : sorted) {
    if (out.size() >= n) break;
    if (out.empty() || out.back().score != b.score) out.push_back(b);
  }
  return out;
}

TopScoreSearch::Best TopScoreSearch::Climb(Best best, int budget) {
  // A pattern search: each timing moves in large steps while the score rises, then in
  // smaller ones; passes repeat while any timing moved. The budget counts new plays only.
  const int start = mAttempts;
  auto spent = [&] { return mAttempts - start >= budget; };
  bool improved = true;
  while (improved && !spent()) {
    improved = false;
    for (size_t i = 0; i < TimingCount(best.schedule) && !spent(); ++i) {
      for (int step : kSteps) {
        for (int dir : {1, -1}) {
          while (!spent()) {
            Schedule cand = best.schedule;
            if (!Nudge(cand, i, dir * step)) break;
            const int score = Score(cand);
            if (score <= best.score) break;
            best = {cand, score};
            improved = true;
          }
        }
      }
    }
  }
  return best;
}

TopScoreSearch::Best TopScoreSearch::Run(const std::vector<bool>& modes, const std::vector<Best>& landings,
                                         const std::vector<Schedule>& seeds, size_t climbs) {
  std::vector<Best> landed;
  for (const Best& b : landings) {
    if (b.score < 0 || b.schedule.jumps.size() != 1) continue;
    mPlayed.emplace(b.schedule.ToJson().dump(), b.score);
    landed.push_back(b);
  }
  for (const Schedule& s : seeds) {
    if (s.jumps.size() != 1) continue;
    const int score = Score(s);
    if (score >= 0) landed.push_back({s, score});
  }
  for (bool gainer : modes) {
    for (const Schedule& s : Coarse(gainer, !landings.empty())) {
      const int score = Score(s);
      if (score >= 0) landed.push_back({s, score});
    }
  }
  std::stable_sort(landed.begin(), landed.end(), [](const Best& a, const Best& b) { return a.score > b.score; });
  Best best;
  std::vector<int> climbedScores;
  for (const Best& b : landed) {
    if (climbedScores.size() >= climbs) break;
    // Landings of the same score are usually the same jump; climb from different ones.
    if (std::find(climbedScores.begin(), climbedScores.end(), b.score) != climbedScores.end()) continue;
    climbedScores.push_back(b.score);
    const Best top = Climb(b, kClimbBudget);
    if (top.score > best.score) best = top;
  }
  return best;
}

}  // namespace solve
