/*
 * Reads a level row's values by index, turns a score into stars and describes the row's columns
 * for loading. Indices out of range give 0 or empty text instead of failing.
 */
#include "game/data/Level.h"

namespace game {

int Level::GetScore(int i) const {
  switch (i) {
    case 0: return score1;
    case 1: return score2;
    case 2: return score3;
    default: return 0;
  }
}

const std::string& Level::GetChallenge(int i) const {
  // Static, because the caller gets a reference that must outlive the call.
  static const std::string none;
  switch (i) {
    case 0: return challenge1;
    case 1: return challenge2;
    case 2: return challenge3;
    default: return none;
  }
}

std::string Level::GetText(int i) const {
  if (i >= 0 && i <= 2) return std::to_string(GetScore(i));
  // 4 becomes GetChallenge(1), the second mission.
  if (i >= 3 && i <= 5) return GetChallenge(i - 3);
  return std::string();
}

int Level::GetLevel(int score) const {
  // Highest first, so the first match is the best: with thresholds 10, 20 and 30 a score of 20
  // earns 2.
  if (score >= score3) return 3;
  if (score >= score2) return 2;
  if (score >= score1) return 1;
  return 0;
}

const DataSchema<Level>& Level::Schema() {
  using C = DataColumn<Level>;
  // Built once, on first use. Lookups by these names are case-sensitive, so their spelling
  // matters.
  static const DataSchema<Level> schema("Level", {
                                                     C::Int("scene", &Level::scene),
                                                     C::Int("level", &Level::level),
                                                     C::Int("score1", &Level::score1),
                                                     C::Int("score2", &Level::score2),
                                                     C::Int("score3", &Level::score3),
                                                     C::Text("challenge1", &Level::challenge1),
                                                     C::Text("challenge2", &Level::challenge2),
                                                     C::Text("challenge3", &Level::challenge3),
                                                 });
  return schema;
}

}  // namespace game
