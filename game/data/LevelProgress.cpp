/*
 * Tracks which levels are unlocked, their best results and the level being played. ReadRecords and
 * ReadMarks must run before any change, since later writes come from memory. SetCurLevel chooses
 * the level on which curLevelInfo, UnlockNextLevel() and the completion events then work. A result
 * has to be in the current record before UnlockNextLevel() is called, because a stage's completion
 * is judged from those records.
 */
#include "game/data/LevelProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/PrefsKey.h"
#include "game/data/PrefsStore.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/Tools.h"

namespace game {

// ---------------------------------------------------------------- saved game

void LevelProgress::ReadRecords() {
  for (int s = 0; s < MAX_STAGE; ++s) {
    for (int l = 0; l < MAX_LEVEL; ++l) {
      const std::string key = PrefsKey::LevelInfoKey(s, l);
      const std::string text = PrefsStore::ReadText(key);
      // Four commas make the five parts ConstructFormString needs, so fewer is exactly the case it
      // turns into a locked record. Empty text is read the same way but without a warning.
      if (!text.empty() && std::count(text.begin(), text.end(), ',') < 4) {
        eng::Log::Warning("Level record " + key + " is malformed (\"" + text + "\"); reading it as locked");
      }
      mLevelInfos[s][l] = LevelInfo::ConstructFormString(text);
    }
  }
  // Set after the loop, which would overwrite it. With no saved records this is the one level open
  // to play.
  mLevelInfos[0][0].hasUnlocked = true;
  mCurStage = PrefsStore::ReadInt(PrefsKey::CUR_STAGE, 0, 0, LAST_STAGE);
  mCurLevel = PrefsStore::ReadInt(PrefsKey::CUR_LEVEL, 0, 0, FINAL_LEVEL);
}

void LevelProgress::ReadMarks() {
  mHasEnterFinal = PrefsStore::ReadBool(PrefsKey::HAS_ENTER_FINAL, false);
  mIsNewB = PrefsStore::ReadBool(PrefsKey::IS_New_B, false);
  mIsFirstInstall = PrefsStore::ReadBool(PrefsKey::IS_FIRST_INSTALL, false);
}

void LevelProgress::WriteLevelInfo(int stage, int level) {
  eng::Engine::Current()->prefs().SetString(PrefsKey::LevelInfoKey(stage, level), mLevelInfos[stage][level].ToString());
}

// ---------------------------------------------------------------- queries

const LevelInfo* LevelProgress::GetLevelInfo(int stage, int level) const {
  return InRange(stage, level) ? &mLevelInfos[stage][level] : nullptr;
}

// Changes made through this pointer stay in memory until WriteLevelInfo is called for the same
// position.
LevelInfo* LevelProgress::GetLevelInfo(int stage, int level) {
  return InRange(stage, level) ? &mLevelInfos[stage][level] : nullptr;
}

const Level* LevelProgress::curLevelData() const { return Data::GetLevel(mCurStage, mCurLevel); }

// Stops at the first gap: from stage 2 with levels 0-3 open the result is {2, 3}, even if a later
// level is unlocked. If level 0 of the current stage is locked, it stays {0, 0}.
LevelPos LevelProgress::maxUnlockLevel() const {
  LevelPos found;
  for (int s = mCurStage; s < MAX_STAGE; ++s) {
    for (int l = 0; l < MAX_LEVEL; ++l) {
      if (!mLevelInfos[s][l].hasUnlocked) return found;
      found = {s, l};
    }
  }
  return found;
}

bool LevelProgress::isLastUnlock() const {
  if (mCurLevel < FINAL_LEVEL) return !mLevelInfos[mCurStage][mCurLevel + 1].hasUnlocked;
  // Must come before the read below, which would index past the last stage.
  if (mCurStage >= LAST_STAGE) return false;
  return !mLevelInfos[mCurStage + 1][0].hasUnlocked;
}

bool LevelProgress::IsSceneUnlock(int stage) const {
  const LevelInfo* first = GetLevelInfo(stage, 0);
  return first && first->hasUnlocked;
}

bool LevelProgress::CanShowHint() const {
  if (mCurStage != 0 || mCurLevel != FINAL_LEVEL) return false;
  const Level* row = curLevelData();
  return row && curLevelInfo().maxScore < row->score2;
}

// ---------------------------------------------------------------- changes

void LevelProgress::UnlockLevel(int stage, int level) {
  if (!InRange(stage, level)) return;
  LevelInfo& target = mLevelInfos[stage][level];
  // An already unlocked target returns here, so replaying a level neither changes the scene again
  // nor rewrites the record.
  if (target.hasUnlocked) return;
  if (level == 0) {
    if (GameMain* g = GameMain::Instance()) g->ChangeNewScene(stage);
  }
  target.hasUnlocked = true;
  WriteLevelInfo(stage, level);
}

void LevelProgress::UnlockNextLevel() {
  if (mCurLevel < FINAL_LEVEL) {
    UnlockLevel(mCurStage, mCurLevel + 1);
    return;
  }
  SendStageCompletion();
  // After the last stage this asks for stage 17, which UnlockLevel's range check ignores.
  UnlockLevel(mCurStage + 1, 0);
}

void LevelProgress::SendStageCompletion() {
  const int n = mCurStage + 1;
  Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_EASY, n);
  bool standard = true;
  bool perfect = true;
  bool missions = true;
  for (int l = 0; l < MAX_LEVEL; ++l) {
    const LevelInfo& info = mLevelInfos[mCurStage][l];
    // Without its row a level cannot be judged; it counts as not reached.
    const Level* row = Data::GetLevel(mCurStage, l);
    // With score2 = 20 and score3 = 30, a best score of 25 in one level keeps standard but ends
    // perfect; a score below 20 ends both.
    const bool passed = row && info.maxScore >= row->score2;
    standard = standard && passed;
    // passed is tested first, so a null row is not dereferenced.
    perfect = perfect && passed && info.maxScore >= row->score3;
    // From stage index 8 on, the final needs all three missions; elsewhere the first one is
    // enough.
    const bool allThree = l == FINAL_LEVEL && mCurStage >= 8;
    missions = missions && info.special1 && (!allThree || (info.special2 && info.special3));
  }
  if (standard) Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_STANDARD, n);
  if (perfect) Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_PERFECT, n);
  if (missions) {
    Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_MISSION, n);
    if (perfect) Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_ALL, n);
  }
}

void LevelProgress::UnlockNextLevel(int stage, int level) {
  if (!InRange(stage, level)) return;
  if (level < FINAL_LEVEL) {
    UnlockLevel(stage, level + 1);
  } else if (stage < LAST_STAGE) {
    UnlockLevel(stage + 1, 0);
  }
  // The last stage's final level has no successor.
}

void LevelProgress::SetCurLevel(int stage, int level) {
  if (!InRange(stage, level)) {
    eng::Log::Error("SetCurLevel refused: there is no level " + std::to_string(stage) + "-" + std::to_string(level));
    return;
  }
  mCurStage = stage;
  mCurLevel = level;
  eng::Prefs& prefs = eng::Engine::Current()->prefs();
  prefs.SetInt(PrefsKey::CUR_STAGE, stage);
  prefs.SetInt(PrefsKey::CUR_LEVEL, level);
  TestEnterFinal();
}

void LevelProgress::SetCurLevel(int level) {
  if (!InRange(mCurStage, level)) {
    eng::Log::Error("SetCurLevel refused: there is no level " + std::to_string(level) + " in stage " +
                    std::to_string(mCurStage));
    return;
  }
  mCurLevel = level;
  eng::Engine::Current()->prefs().SetInt(PrefsKey::CUR_LEVEL, level);
  // Taken after mCurLevel is set, so the events carry the new level: stage 1, level 2 gives 1 * 7
  // + 2 + 1 = 10.
  const int id = curLevelID();
  Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_START, id, id);
  Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_FIRST_PLAY, id, id);
  TestEnterFinal();
}

void LevelProgress::TestEnterFinal() {
  if (mCurStage == LAST_STAGE && mCurLevel == FINAL_LEVEL) SetEnteredFinal(true);
}

// ---------------------------------------------------------------- marks

void LevelProgress::SetEnteredFinal(bool entered) {
  // Both SetCurLevel forms lead here on each entry of the last final; the comparison keeps repeats
  // from writing the mark or sending the event again.
  if (entered == mHasEnterFinal) return;
  mHasEnterFinal = entered;
  if (entered) Flurry::LogOnceEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::ENTER_FINAL);
  Tools::SetBool(PrefsKey::HAS_ENTER_FINAL, entered);
}

void LevelProgress::MarkNewB() {
  mIsNewB = true;
  Tools::SetBool(PrefsKey::IS_New_B, true);
}

void LevelProgress::MarkFirstInstall() {
  mIsFirstInstall = true;
  Tools::SetBool(PrefsKey::IS_FIRST_INSTALL, true);
}

}  // namespace game
