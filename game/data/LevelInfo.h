// The stored progress of one level: unlocked, best score and which of its three
// missions were ever completed, with the comma-separated text form it is saved in.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class LevelInfo {
 public:
  bool hasUnlocked = false;
  int32_t maxScore = 0;
  bool special1 = false;
  bool special2 = false;
  bool special3 = false;

  void SetUnlock(bool unlocked) { hasUnlocked = unlocked; }
  void SetMaxScore(int score) { maxScore = score; }
  // Missions 1-3 are i = 0-2; any other i is ignored.
  void SetSpecial(int i, bool done);
  // False for any i outside 0-2.
  bool GetSpecial(int i) const;

  // "hasUnlocked,maxScore,special1,special2,special3", booleans as 1 or 0.
  std::string ToString() const;
  // The record written by ToString. Fewer than five parts give a fresh (locked)
  // record; an unparsable part counts as 0, a non-zero number as true; parts after
  // the fifth are ignored.
  static LevelInfo ConstructFormString(std::string_view text);

  bool operator==(const LevelInfo& o) const {
    return hasUnlocked == o.hasUnlocked && maxScore == o.maxScore && special1 == o.special1 &&
           special2 == o.special2 && special3 == o.special3;
  }
  bool operator!=(const LevelInfo& o) const { return !(*this == o); }
};

}  // namespace game
