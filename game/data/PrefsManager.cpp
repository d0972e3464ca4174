#include "game/data/PrefsManager.h"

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

ENG_REGISTER(PrefsManager)

namespace {
constexpr int LAST_STAGE = PrefsManager::MAX_STAGE - 1;
constexpr int FINAL_LEVEL = PrefsManager::MAX_LEVEL - 1;

// Rescales a best score into a new threshold set: at or above `high` just past three
// stars, at or above `mid` between two and three, any other positive score between one
// and two; a score of 0 or less stays.
int Rescale(int score, int high, int mid, const Level& to) {
  if (score >= high) return to.score3 + 10;
  if (score >= mid) return (to.score2 + to.score3) / 2;
  if (score >= 1) return (to.score1 + to.score2) / 2;
  return score;
}

// The earlier final levels had three missions where the first one alone now counts.
void CollapseMissions(LevelInfo& info) { info.special1 = info.special1 && info.special2 && info.special3; }
}  // namespace

// ---------------------------------------------------------------- wake-up

void PrefsManager::InitOnAwake() {
  ReadLevelInfos();
  mLevelInfos[0][0].hasUnlocked = true;
  mCurStage = PrefsStore::ReadInt(PrefsKey::CUR_STAGE, 0, 0, LAST_STAGE);
  mCurLevel = PrefsStore::ReadInt(PrefsKey::CUR_LEVEL, 0, 0, FINAL_LEVEL);
  InitCharacter();
  ReadEconomy();
}

void PrefsManager::ReadLevelInfos() {
  for (int s = 0; s < MAX_STAGE; ++s) {
    for (int l = 0; l < MAX_LEVEL; ++l) {
      const std::string key = PrefsKey::LevelInfoKey(s, l);
      const std::string text = PrefsStore::ReadText(key);
      if (!text.empty() && std::count(text.begin(), text.end(), ',') < 4) {
        eng::Log::Warning("Level record " + key + " is malformed (\"" + text + "\"); reading it as locked");
      }
      mLevelInfos[s][l] = LevelInfo::ConstructFormString(text);
    }
  }
}

void PrefsManager::ReadEconomy() {
  using S = PrefsStore;
  mGold = S::ReadInt(PrefsKey::GOLD, 0, 0);
  mIsGainer = S::ReadBool(PrefsKey::IS_GAINER, false);
  mIsFirstOpen = S::ReadBool(PrefsKey::FIRST_OPEN, true);
  Tools::SetBool(PrefsKey::FIRST_OPEN, false);
  mSkipCount = S::ReadInt(PrefsKey::SKIP_COUNT, 0, 0);
  mSkipFree = S::ReadBool(PrefsKey::SKIP_FREE, true);
  mHasRated = S::ReadBool(PrefsKey::HAS_RATED, false);
  mHasEnterFinal = S::ReadBool(PrefsKey::HAS_ENTER_FINAL, false);
  mIsNewB = S::ReadBool(PrefsKey::IS_New_B, false);
  mIsFirstInstall = S::ReadBool(PrefsKey::IS_FIRST_INSTALL, false);
  mHasRedPoint = S::ReadBool(PrefsKey::HAS_RED_POINT, false);
  mHasPassed1_3 = S::ReadBool(PrefsKey::HAS_PASSED_1_3, false);
  mCurDec = S::ReadInt(PrefsKey::CUR_DEC, -1, -1, DEC_COUNT);
  mDecUnlock = S::ReadIntList(PrefsKey::DEC_UNLOCK);
  mCurUnlockDec = S::ReadInt(PrefsKey::CUR_UNLOCK_DEC, DEC_UNLOCK_ORDER[0], -1, DEC_COUNT);
  mCurDarts = S::ReadInt(PrefsKey::CUR_DRATS, 0, 0, MAX_DARTS);
  mFirstPlayDarts = S::ReadBool(PrefsKey::FIRST_PLAY_DARTS, true);
  mOpenChestCount = S::ReadInt(PrefsKey::OPEN_CHEST_COUNT, 0, 0);
  mNinjaUnlockCount = S::ReadInt(PrefsKey::NINJA_UNLOCK_COUNT, 0, 0);
  mPassLevelCount = S::ReadInt(PrefsKey::PASS_LEVEL_COUNT, 0, 0);
  mUIDartsShowCount = S::ReadInt(PrefsKey::UI_DARTS_SHOW_COUNT, 0, 0);
  mUIChestShowCount = S::ReadInt(PrefsKey::UI_CHEST_SHOW_COUNT, 0, 0);
  mUIDecShowCount = S::ReadInt(PrefsKey::UI_DEC_SHOW_COUNT, 0, 0);
}

void PrefsManager::SetFlag(bool& flag, const char* key, bool value) {
  flag = value;
  Tools::SetBool(key, value);
}

void PrefsManager::WriteLevelInfo(int stage, int level) {
  eng::Engine::Current()->prefs().SetString(PrefsKey::LevelInfoKey(stage, level), mLevelInfos[stage][level].ToString());
}

// ---------------------------------------------------------------- queries

const LevelInfo* PrefsManager::GetLevelInfo(int stage, int level) const {
  return InRange(stage, level) ? &mLevelInfos[stage][level] : nullptr;
}

const Level* PrefsManager::curLevelData() const { return Data::GetLevel(mCurStage, mCurLevel); }

LevelPos PrefsManager::maxUnlockLevel() const {
  LevelPos found;
  for (int s = mCurStage; s < MAX_STAGE; ++s) {
    for (int l = 0; l < MAX_LEVEL; ++l) {
      if (!mLevelInfos[s][l].hasUnlocked) return found;
      found = {s, l};
    }
  }
  return found;
}

bool PrefsManager::isLastUnlock() const {
  if (mCurLevel < FINAL_LEVEL) return !mLevelInfos[mCurStage][mCurLevel + 1].hasUnlocked;
  if (mCurStage >= LAST_STAGE) return false;
  return !mLevelInfos[mCurStage + 1][0].hasUnlocked;
}

bool PrefsManager::IsSceneUnlock(int stage) const {
  const LevelInfo* first = GetLevelInfo(stage, 0);
  return first && first->hasUnlocked;
}

bool PrefsManager::CanShowHint() const {
  if (mCurStage != 0 || mCurLevel != FINAL_LEVEL) return false;
  const Level* row = curLevelData();
  return row && curLevelInfo().maxScore < row->score2;
}

// ---------------------------------------------------------------- changes

void PrefsManager::UpdateCurLevelInfo() { WriteLevelInfo(mCurStage, mCurLevel); }

void PrefsManager::UnlockLevel(int stage, int level) {
  if (!InRange(stage, level)) return;
  LevelInfo& target = mLevelInfos[stage][level];
  if (target.hasUnlocked) return;
  if (level == 0) {
    if (GameMain* g = GameMain::Instance()) g->ChangeNewScene(stage);
  }
  target.hasUnlocked = true;
  WriteLevelInfo(stage, level);
}

void PrefsManager::UnlockNextLevel() {
  if (mCurLevel < FINAL_LEVEL) {
    UnlockLevel(mCurStage, mCurLevel + 1);
    return;
  }
  SendStageCompletion();
  UnlockLevel(mCurStage + 1, 0);
}

void PrefsManager::SendStageCompletion() {
  const int n = mCurStage + 1;
  Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_EASY, n);
  bool standard = true;
  bool perfect = true;
  bool missions = true;
  for (int l = 0; l < MAX_LEVEL; ++l) {
    const LevelInfo& info = mLevelInfos[mCurStage][l];
    // Without its row a level cannot be judged; it counts as not reached.
    const Level* row = Data::GetLevel(mCurStage, l);
    const bool passed = row && info.maxScore >= row->score2;
    standard = standard && passed;
    perfect = perfect && passed && info.maxScore >= row->score3;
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

void PrefsManager::UnlockNextLevel(int stage, int level) {
  if (!InRange(stage, level)) return;
  if (level < FINAL_LEVEL) {
    UnlockLevel(stage, level + 1);
  } else if (stage < LAST_STAGE) {
    UnlockLevel(stage + 1, 0);
  }
  // The last stage's final level has no successor.
}

void PrefsManager::SetCurLevel(int stage, int level) {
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

void PrefsManager::SetCurLevel(int level) {
  if (!InRange(mCurStage, level)) {
    eng::Log::Error("SetCurLevel refused: there is no level " + std::to_string(level) + " in stage " +
                    std::to_string(mCurStage));
    return;
  }
  mCurLevel = level;
  eng::Engine::Current()->prefs().SetInt(PrefsKey::CUR_LEVEL, level);
  const int id = curLevelID();
  Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_START, id, id);
  Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_FIRST_PLAY, id, id);
  TestEnterFinal();
}

void PrefsManager::TestEnterFinal() {
  if (mCurStage < LAST_STAGE || mCurLevel < FINAL_LEVEL || mHasEnterFinal) return;
  mHasEnterFinal = true;
  Flurry::LogOnceEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::ENTER_FINAL);
  Tools::SetBool(PrefsKey::HAS_ENTER_FINAL, true);
}

void PrefsManager::RemoveRedPoint() {
  if (mHasRedPoint) SetFlag(mHasRedPoint, PrefsKey::HAS_RED_POINT, false);
}

// ---------------------------------------------------------------- start-up repair

void PrefsManager::CoverFix() {
  // The repair reaches the file whole or not at all: a start that dies half-way must
  // not leave a rescaled record without the mark that it was rescaled.
  eng::Prefs::Batch batch(eng::Engine::Current()->prefs());
  const LevelPos p = maxUnlockLevel();
  std::vector<int> rescaled = PrefsStore::ReadIntList(PrefsKey::RESCALED_FINALS);
  const size_t rescaledBefore = rescaled.size();

  if (p != LevelPos{LAST_STAGE, FINAL_LEVEL}) {
    if (mHasEnterFinal) SetFlag(mHasEnterFinal, PrefsKey::HAS_ENTER_FINAL, false);
  } else if (!mHasEnterFinal) {
    mHasEnterFinal = true;
    Flurry::LogOnceEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::ENTER_FINAL);
    Tools::SetBool(PrefsKey::HAS_ENTER_FINAL, true);
  }

  if (mIsFirstOpen) {
    SetFlag(mIsNewB, PrefsKey::IS_New_B, true);
  } else if (!mIsNewB && MigrateNewB(rescaled)) {
    SetFlag(mIsNewB, PrefsKey::IS_New_B, true);
  }

  if (mIsFirstOpen) SetFlag(mIsFirstInstall, PrefsKey::IS_FIRST_INSTALL, true);

  if (!mIsFirstInstall && MigrateOldLevelSet(rescaled)) SetFlag(mIsFirstInstall, PrefsKey::IS_FIRST_INSTALL, true);
  if (rescaled.size() != rescaledBefore) {
    std::sort(rescaled.begin(), rescaled.end());
    Tools::SetList(PrefsKey::RESCALED_FINALS, rescaled);
  }

  const Level* row = Data::GetLevel(p.scene, p.level);
  if (row && mLevelInfos[p.scene][p.level].maxScore >= row->score2) UnlockNextLevel(p.scene, p.level);
}

namespace {
bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

bool PrefsManager::MigrateNewB(std::vector<int>& rescaled) {
  struct Final {
    int stage, high, mid;
  };
  // The bounds split the scores of the earlier finals into the three bands; stage 9's
  // final is migrated only together with stage 8's.
  const Final finals[] = {{8, 790, 495}, {9, 600, 400}};
  for (const Final& f : finals) {
    if (!mLevelInfos[f.stage][FINAL_LEVEL].hasUnlocked) break;
    const Level* row = Data::GetLevel(f.stage, FINAL_LEVEL);
    if (!row) {
      eng::Log::Error("Stage " + std::to_string(f.stage) +
                      " final level has no row; its record is migrated at a later start");
      return false;
    }
  }
  for (const Final& f : finals) {
    LevelInfo& info = mLevelInfos[f.stage][FINAL_LEVEL];
    if (!info.hasUnlocked) break;
    if (Contains(rescaled, f.stage)) continue;
    CollapseMissions(info);
    info.maxScore = Rescale(info.maxScore, f.high, f.mid, *Data::GetLevel(f.stage, FINAL_LEVEL));
    WriteLevelInfo(f.stage, FINAL_LEVEL);
    rescaled.push_back(f.stage);
  }
  return true;
}

bool PrefsManager::MigrateOldLevelSet(std::vector<int>& rescaled) {
  // Test group 2 keeps its records as they are.
  if (GameMain::TestType() == 2) return true;
  constexpr int OLD_STAGES = 12;
  int reached = 0;
  while (reached < OLD_STAGES && mLevelInfos[reached][FINAL_LEVEL].hasUnlocked) ++reached;
  for (int s = 0; s < reached; ++s) {
    if (!Data::GetLevelA(s, FINAL_LEVEL) || !Data::GetLevel(s, FINAL_LEVEL)) {
      eng::Log::Error(
          "Stage " + std::to_string(s) +
          " final level lacks a row in one of the level sets; the earlier set's records are migrated at a later start");
      return false;
    }
  }
  for (int s = 0; s < reached; ++s) {
    // A final that the stage 8 and 9 migration has already brought to the current
    // thresholds would be judged against the earlier ones again and lose its grade.
    if (Contains(rescaled, s)) continue;
    const Level& from = *Data::GetLevelA(s, FINAL_LEVEL);
    LevelInfo& info = mLevelInfos[s][FINAL_LEVEL];
    CollapseMissions(info);
    info.maxScore = Rescale(info.maxScore, from.score3, from.score2, *Data::GetLevel(s, FINAL_LEVEL));
    WriteLevelInfo(s, FINAL_LEVEL);
    rescaled.push_back(s);
  }
  return true;
}

}  // namespace game
