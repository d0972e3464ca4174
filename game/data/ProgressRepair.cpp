#include "game/data/ProgressRepair.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/PrefsKey.h"
#include "game/data/PrefsStore.h"
#include "game/services/Tools.h"

namespace game {
namespace {
constexpr int FINAL_LEVEL = LevelProgress::FINAL_LEVEL;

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

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void ProgressRepair::Run(bool isFirstOpen) {
  // The repair reaches the file whole or not at all: a start that dies half-way must
  // not leave a rescaled record without the mark that it was rescaled.
  eng::Prefs::Batch batch(eng::Engine::Current()->prefs());
  const LevelPos p = mProgress.maxUnlockLevel();
  std::vector<int> rescaled = PrefsStore::ReadIntList(PrefsKey::RESCALED_FINALS);
  const size_t rescaledBefore = rescaled.size();

  mProgress.SetEnteredFinal(p == LevelPos{LevelProgress::LAST_STAGE, FINAL_LEVEL});

  if (isFirstOpen) {
    mProgress.MarkNewB();
  } else if (!mProgress.isNewB() && MigrateNewB(rescaled)) {
    mProgress.MarkNewB();
  }

  if (isFirstOpen) mProgress.MarkFirstInstall();

  if (!mProgress.isFirstInstall() && MigrateOldLevelSet(rescaled)) mProgress.MarkFirstInstall();
  if (rescaled.size() != rescaledBefore) {
    std::sort(rescaled.begin(), rescaled.end());
    Tools::SetList(PrefsKey::RESCALED_FINALS, rescaled);
  }

  const Level* row = Data::GetLevel(p.scene, p.level);
  if (row && mProgress.GetLevelInfo(p.scene, p.level)->maxScore >= row->score2) {
    mProgress.UnlockNextLevel(p.scene, p.level);
  }
}

bool ProgressRepair::MigrateNewB(std::vector<int>& rescaled) {
  struct Final {
    int stage, high, mid;
  };
  // The bounds split the scores of the earlier finals into the three bands; stage 9's
  // final is migrated only together with stage 8's.
  const Final finals[] = {{8, 790, 495}, {9, 600, 400}};
  for (const Final& f : finals) {
    if (!mProgress.GetLevelInfo(f.stage, FINAL_LEVEL)->hasUnlocked) break;
    if (!Data::GetLevel(f.stage, FINAL_LEVEL)) {
      eng::Log::Error("Stage " + std::to_string(f.stage) +
                      " final level has no row; its record is migrated at a later start");
      return false;
    }
  }
  for (const Final& f : finals) {
    LevelInfo& info = *mProgress.GetLevelInfo(f.stage, FINAL_LEVEL);
    if (!info.hasUnlocked) break;
    if (Contains(rescaled, f.stage)) continue;
    CollapseMissions(info);
    info.maxScore = Rescale(info.maxScore, f.high, f.mid, *Data::GetLevel(f.stage, FINAL_LEVEL));
    mProgress.WriteLevelInfo(f.stage, FINAL_LEVEL);
    rescaled.push_back(f.stage);
  }
  return true;
}

bool ProgressRepair::MigrateOldLevelSet(std::vector<int>& rescaled) {
  // Test group 2 keeps its records as they are.
  if (GameMain::TestType() == 2) return true;
  constexpr int OLD_STAGES = 12;
  int reached = 0;
  while (reached < OLD_STAGES && mProgress.GetLevelInfo(reached, FINAL_LEVEL)->hasUnlocked) ++reached;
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
    LevelInfo& info = *mProgress.GetLevelInfo(s, FINAL_LEVEL);
    CollapseMissions(info);
    info.maxScore = Rescale(info.maxScore, from.score3, from.score2, *Data::GetLevel(s, FINAL_LEVEL));
    mProgress.WriteLevelInfo(s, FINAL_LEVEL);
    rescaled.push_back(s);
  }
  return true;
}

}  // namespace game
