// The preference keys of the player's saved state. Every key the game writes is
// named here, the audio switches' and the per-level record prefix included.
#pragma once
#include <string>

namespace game {

struct PrefsKey {
  // Prefix only: the record of a level is LEVEL_INFO + stage + "_" + level.
  static constexpr const char* LEVEL_INFO = "LevelInfo_";
  static constexpr const char* CUR_STAGE = "CurStage";
  static constexpr const char* CUR_LEVEL = "CurLevel";
  static constexpr const char* CHARACTER_UNLOCK = "CharacterUnlock";
  static constexpr const char* CUR_CHARACTER = "CurCharacter";
  static constexpr const char* GOLD = "Gold";
  static constexpr const char* IS_GAINER = "isGainer";
  static constexpr const char* FIRST_OPEN = "FirstOpen";
  static constexpr const char* SKIP_COUNT = "SkipCount";
  static constexpr const char* SKIP_FREE = "SkipFree";
  static constexpr const char* HAS_RATED = "HasRated";
  static constexpr const char* HAS_ENTER_FINAL = "HasEnterFinal";
  static constexpr const char* IS_New_B = "IsNewB";
  static constexpr const char* IS_FIRST_INSTALL = "IsFirstInstall";
  static constexpr const char* HAS_RED_POINT = "HasRedPoint";
  static constexpr const char* HAS_PASSED_1_3 = "HasPassed1_3";
  static constexpr const char* CUR_DEC = "CurDec";
  static constexpr const char* DEC_UNLOCK = "DecUnlock";
  static constexpr const char* CUR_UNLOCK_DEC = "CurUnlockDec";
  // The key's spelling is what saved games hold; it stays.
  static constexpr const char* CUR_DRATS = "CurDrats";
  static constexpr const char* FIRST_PLAY_DARTS = "FirstPlayDarts";
  static constexpr const char* OPEN_CHEST_COUNT = "OpenChestCount";
  static constexpr const char* NINJA_UNLOCK_COUNT = "NinjaUnlockCount";
  static constexpr const char* PASS_LEVEL_COUNT = "PassLevelCount";
  static constexpr const char* UI_DARTS_SHOW_COUNT = "UIDartsShowCount";
  static constexpr const char* UI_CHEST_SHOW_COUNT = "UIChestShowCount";
  static constexpr const char* UI_DEC_SHOW_COUNT = "UIDecShowCount";
  // The stages whose final-level record a migration has rescaled into the current
  // thresholds (an integer list), so that no later migration rescales it again.
  static constexpr const char* RESCALED_FINALS = "RescaledFinals";
  static constexpr const char* MUSIC = "Music";
  static constexpr const char* SOUND = "Sound";

  // "LevelInfo_<stage>_<level>".
  static std::string LevelInfoKey(int stage, int level) {
    return std::string(LEVEL_INFO) + std::to_string(stage) + "_" + std::to_string(level);
  }
};

}  // namespace game
