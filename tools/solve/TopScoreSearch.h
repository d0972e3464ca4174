// Looks for the highest landing score a player can reach on one spawn, whatever the
// mission asks: a coarse grid of squats, tucks, tap series and long tucks through bounce
// chains, then a hill climb on the timings of the best landings.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/solve/Attempt.h"
#include "tools/solve/Schedule.h"

namespace solve {

class TopScoreSearch {
 public:
  // Plays one single-jump schedule on the spawn searched.
  using Play = std::function<Outcome(const Schedule&)>;
  struct Best {
    Schedule schedule;
    int score = -1;  // -1: nothing landed
  };

  explicit TopScoreSearch(Play play) : mPlay(std::move(play)) {}

  static constexpr size_t kClimbs = 3;  // best distinct landings climbed from

  // The best landing found in the given flip modes, climbing from the `climbs` best
  // distinct landings. `landings` are landings another search has played already (a
  // mission search's, whose grid covers plain jumps and short tucks, so this one's grid
  // leaves those out); `seeds` are schedules worth playing besides the grid.
  Best Run(const std::vector<bool>& modes, const std::vector<Best>& landings = {},
           const std::vector<Schedule>& seeds = {}, size_t climbs = kClimbs);

  // The coarse grid for one flip mode; `seeded` leaves out what a mission search covers.
  static std::vector<Schedule> Coarse(bool gainer, bool seeded);
  // The same schedule with one timing moved by `delta` frames; false when that leaves
  // the playable range.
  static bool Nudge(Schedule& s, size_t timing, int delta);
  static size_t TimingCount(Schedule& s);
  int attempts() const { return mAttempts; }
  // The best `n` landings played, of distinct scores, best first.
  std::vector<Best> Ranked(size_t n) const;

 private:
  // The landing score of a schedule (-1 when it does not land), each schedule played once.
  int Score(const Schedule& s);
  Best Climb(Best start, int budget);

  Play mPlay;
  std::map<std::string, int> mPlayed;
  std::vector<Best> mLanded;  // in the order played
  int mAttempts = 0;
};

}  // namespace solve
