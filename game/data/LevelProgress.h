// The level-progress records: one LevelInfo per level, the current stage and level, the
// unlock rules, and the marks of the last final and of the start-up migrations.
// Every change is written to its preference key at once.
#pragma once
#include "game/data/Level.h"
#include "game/data/LevelInfo.h"

namespace game {

// A (stage, level) position; the field names match those of a level row.
struct LevelPos {
  int scene = 0;
  int level = 0;
  bool operator==(const LevelPos& o) const { return scene == o.scene && level == o.level; }
  bool operator!=(const LevelPos& o) const { return !(*this == o); }
};

class LevelProgress {
 public:
  static constexpr int MAX_STAGE = 17;
  static constexpr int MAX_LEVEL = 7;
  static constexpr int LAST_STAGE = MAX_STAGE - 1;
  static constexpr int FINAL_LEVEL = MAX_LEVEL - 1;

  static bool InRange(int stage, int level) {
    return stage >= 0 && stage < MAX_STAGE && level >= 0 && level < MAX_LEVEL;
  }

  // ---- reading the saved game, in the order the store's wake-up reads it ----
  // Every "LevelInfo_<stage>_<level>" ([0, 0] unlocked in memory), "CurStage", "CurLevel".
  void ReadRecords();
  // "HasEnterFinal", "IsNewB", "IsFirstInstall".
  void ReadMarks();

  // ---- queries ----
  int curStage() const { return mCurStage; }
  int curLevel() const { return mCurLevel; }
  // The record of [stage, level]; null outside stages 0-16 and levels 0-6.
  const LevelInfo* GetLevelInfo(int stage, int level) const;
  LevelInfo* GetLevelInfo(int stage, int level);
  // The results screen changes this record and then calls UpdateCurLevelInfo.
  LevelInfo& curLevelInfo() { return mLevelInfos[mCurStage][mCurLevel]; }
  const LevelInfo& curLevelInfo() const { return mLevelInfos[mCurStage][mCurLevel]; }
  // The current level's row of the level table; null while the table is absent.
  const Level* curLevelData() const;
  // curStage * 7 + curLevel + 1 (1-119).
  int curLevelID() const { return mCurStage * MAX_LEVEL + mCurLevel + 1; }
  // The furthest unlocked level counted on from the current stage.
  LevelPos maxUnlockLevel() const;
  // The level after the current one is still locked (false after the last final).
  bool isLastUnlock() const;
  bool IsSceneUnlock(int stage) const;
  // Stage 0's final level is current and its best score is below the pass mark.
  bool CanShowHint() const;

  // ---- changes ----
  void UpdateCurLevelInfo() { WriteLevelInfo(mCurStage, mCurLevel); }
  // Writes the record of [stage, level], which must be in range.
  void WriteLevelInfo(int stage, int level);
  // Unlocks the level after the current one; after a final, sends the stage's
  // completion events first.
  void UnlockNextLevel();
  // Unlocks the level after [stage, level]; no analytics.
  void UnlockNextLevel(int stage, int level);
  // A level is entered (game flow): writes both keys. Positions outside the game are refused.
  void SetCurLevel(int stage, int level);
  // A level starts inside its stage (level controller): writes the level, sends its start events.
  void SetCurLevel(int level);
  // Records the first entry of the last stage's final level.
  void TestEnterFinal();

  // ---- marks ----
  bool hasEnterFinal() const { return mHasEnterFinal; }
  bool isNewB() const { return mIsNewB; }
  bool isFirstInstall() const { return mIsFirstInstall; }
  // Sets or clears the last-final mark, writing it only when it changes; setting it
  // sends its once-only event.
  void SetEnteredFinal(bool entered);
  // The stage 8 and 9 finals migration is done (or was never needed).
  void MarkNewB();
  // The earlier level set's migration is done (or was never needed).
  void MarkFirstInstall();

 private:
  // Steps shared by both unlock forms: the target exists, is locked, becomes unlocked.
  void UnlockLevel(int stage, int level);
  void SendStageCompletion();

  LevelInfo mLevelInfos[MAX_STAGE][MAX_LEVEL];
  int mCurStage = 0;
  int mCurLevel = 0;
  bool mHasEnterFinal = false;
  bool mIsNewB = false;
  bool mIsFirstInstall = false;
};

}  // namespace game
