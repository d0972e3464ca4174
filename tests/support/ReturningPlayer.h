// A returning player's saved game: past the first launch and its tutorial, so the
// boot scene goes through the loading scene to the main menu.
#pragma once
#include "engine/core/Prefs.h"

namespace testsupport {

inline void SeedReturningPlayer(eng::Prefs& p) {
  p.SetInt("FirstOpen", 0);
  p.SetInt("IsNewB", 1);
  p.SetInt("IsFirstInstall", 1);
  p.SetInt("firstUse_1", 1);
}

}  // namespace testsupport
