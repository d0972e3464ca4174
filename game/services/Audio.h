// The names of the game's music tracks and sounds, and the track each stage plays.
// A track is the clip "Audio/Music/<track>", a sound the clip "Audio/Sound/<name>".
#pragma once

namespace game {

// Holds plain string constants that callers hand to AudioManager, which adds the folder in front
// to form the clip path. Seventeen stages share eight tracks through the BGMs table, so stages 0
// and 8 both play BGM_1, and stage 11 goes back to BGM_7.
struct Audio {
  static constexpr const char* BGM_1 = "BGM1-Ninja";
  static constexpr const char* BGM_2 = "BGM2-Shrine";
  static constexpr const char* BGM_3 = "BGM3-Skatepark";
  static constexpr const char* BGM_4 = "BGM4-Camp";
  static constexpr const char* BGM_5 = "BGM5-Cruise";
  static constexpr const char* BGM_6 = "BGM6-Onsen";
  static constexpr const char* BGM_7 = "BGM7-Snow";
  static constexpr const char* BGM_8 = "BGM8-Castle";

  // UIMainMenu has its own STAGE_COUNT, so a new stage means changing both. If this one grows
  // without a new table entry, the last element is a null pointer.
  static constexpr int STAGE_COUNT = 17;
  // Indexed by stage.
  static constexpr const char* BGMs[STAGE_COUNT] = {
      BGM_1, BGM_2, BGM_3, BGM_4, BGM_5, BGM_6, BGM_7, BGM_8, BGM_1,
      BGM_2, BGM_3, BGM_7, BGM_5, BGM_6, BGM_4, BGM_8, BGM_5,
  };

  static constexpr const char* AWARD = "award";
  static constexpr const char* BEST = "best";
  static constexpr const char* BUTTON1 = "button_click";
  static constexpr const char* BUTTON2 = "button_click2";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* CHECK = "check";
  static constexpr const char* COIN = "coin";
  static constexpr const char* DOWN = "down";
  static constexpr const char* JUMP = "jump";
  static constexpr const char* LUCK = "luck";
  static constexpr const char* NICE_TRY = "nice_try";
  static constexpr const char* PASSED = "passed";
  static constexpr const char* PERFECT = "perfect";
  static constexpr const char* ROLL = "roll";
  static constexpr const char* SCORE_UP = "score_up";
  static constexpr const char* SCREAM_FEMALE = "scream_female-01";
  static constexpr const char* SCREAM_MALE = "scream_male";
  static constexpr const char* SWAP = "swap";
  static constexpr const char* UNLOCK = "unlock";
  // Sound names are compared exactly, capitals included: "bounce" would be a different key in
  // AudioManager's map and would get a source of its own.
  static constexpr const char* BOUNCE = "Bounce";
};

}  // namespace game
