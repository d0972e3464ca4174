// The owner of the player's persistent progress (level records, current stage and
// level, economy, one-time flags), read at wake-up and written at every change.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/GlobalSingleton.h"

namespace game {

class PrefsManager : public GlobalSingleton<PrefsManager> {
  ENG_COMPONENT(PrefsManager)
 public:
  void CoverFix() {}
  bool hasEnterFinal() const { return false; }
  bool isFirstOpen() const { return true; }
  void SetCurLevel(int stage, int level) {}
};

}  // namespace game
