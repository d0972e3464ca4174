#include "game/data/PrefsManager.h"

#include "game/data/PrefsKey.h"
#include "game/data/PrefsStore.h"
#include "game/data/ProgressRepair.h"
#include "game/services/Tools.h"

namespace game {

ENG_REGISTER(PrefsManager)

void PrefsManager::InitOnAwake() {
  // One pass over the saved game in its fixed order, whichever part owns a value, so
  // that a damaged save reports its values in the same sequence on every start.
  mProgress.ReadRecords();
  mEconomy.InitCharacter();
  mEconomy.ReadGoldAndGainer();
  mIsFirstOpen = PrefsStore::ReadBool(PrefsKey::FIRST_OPEN, true);
  Tools::SetBool(PrefsKey::FIRST_OPEN, false);
  mEconomy.ReadSkipsAndRating();
  mProgress.ReadMarks();
  mHasRedPoint = PrefsStore::ReadBool(PrefsKey::HAS_RED_POINT, false);
  mHasPassed1_3 = PrefsStore::ReadBool(PrefsKey::HAS_PASSED_1_3, false);
  mEconomy.ReadRewards();
}

void PrefsManager::CoverFix() { ProgressRepair(mProgress).Run(mIsFirstOpen); }

void PrefsManager::RemoveRedPoint() {
  if (!mHasRedPoint) return;
  mHasRedPoint = false;
  Tools::SetBool(PrefsKey::HAS_RED_POINT, false);
}

}  // namespace game
