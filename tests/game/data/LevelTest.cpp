/*
 * Checks how a level row turns a score into stars and how its indexed getters answer outside their
 * range.
 */
#include "game/data/Level.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Gives every column a distinct value, so a getter that reads the wrong one is caught.
Level Sample() {
  Level row;
  row.score1 = 100;
  row.score2 = 200;
  row.score3 = 300;
  row.challenge1 = "Land with exactly 2 flips";
  row.challenge2 = "two";
  row.challenge3 = "three";
  return row;
}

TEST(Level, StarsByThreshold) {
  const Level row = Sample();
  // Each mark counts from its exact value: 199 is still one star, 200 is two.
  const std::pair<int, int> cases[] = {{-5, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {250, 2}, {299, 2}, {300, 3}, {9999, 3}};
  for (auto [score, stars] : cases) EXPECT_EQ(row.GetLevel(score), stars) << score;
}

TEST(Level, IndexedAccessorsAndTheirOutOfRangeValues) {
  const Level row = Sample();
  EXPECT_EQ(row.GetScore(0), 100);
  EXPECT_EQ(row.GetScore(2), 300);
  EXPECT_EQ(row.GetScore(3), 0);
  EXPECT_EQ(row.GetScore(-1), 0);
  EXPECT_EQ(row.GetChallenge(0), "Land with exactly 2 flips");
  EXPECT_EQ(row.GetChallenge(2), "three");
  EXPECT_EQ(row.GetChallenge(3), "");
  // Indexes 0 to 2 give the scores as text and 3 to 5 the challenges, so 5 means challenge 2.
  EXPECT_EQ(row.GetText(1), "200");
  EXPECT_EQ(row.GetText(3), "Land with exactly 2 flips");
  EXPECT_EQ(row.GetText(5), "three");
  EXPECT_EQ(row.GetText(6), "");
  EXPECT_EQ(row.GetText(-1), "");
}

}  // namespace
}  // namespace game
