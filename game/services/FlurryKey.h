// The names of the analytics events the game sends.
#pragma once

namespace game {

// Gathers the analytics strings as compile-time constants, so callers share one spelling and
// nothing has to be set up before use. Flurry hands titles and values to the host exactly as
// written, while layer events extend the name: "level_win" for level 120 goes out as
// "level_win_3". Once-only events also build their preference key from the name, so
// "level_firstWin" with the value 7 would be remembered as "level_firstWin_7". Renaming such a
// string therefore makes installations that already sent the event send it again.
struct FlurryKey {
  // Starts with a capital, unlike the other level strings; the case is part of what is sent.
  static constexpr const char* LEVEL_NEW = "Level_new";
  static constexpr const char* LEVEL_START = "level_start";
  static constexpr const char* LEVEL_FIRST_PLAY = "level_firstPlay";
  static constexpr const char* LEVEL_SURVIVE = "level_survive";
  static constexpr const char* LEVEL_FAIL = "level_fail";
  static constexpr const char* LEVEL_WIN = "level_win";
  static constexpr const char* LEVEL_FIRST_WIN = "level_firstWin";
  static constexpr const char* LEVEL_PERFECT = "level_perfect";
  static constexpr const char* LEVEL_MISSION = "level_mission";
  static constexpr const char* LEVEL_ALL = "level_all";
  static constexpr const char* LEVEL_RETRY = "level_retry";
  static constexpr const char* LEVEL_SKIP = "level_skip";

  static constexpr const char* PROGRESS = "Progress";
  static constexpr const char* PROGRESS_EASY = "progress_easy";
  static constexpr const char* PROGRESS_STANDARD = "progress_standard";
  static constexpr const char* PROGRESS_PERFECT = "progress_perfect";
  static constexpr const char* PROGRESS_MISSION = "progress_mission";
  static constexpr const char* PROGRESS_ALL = "progress_all";

  static constexpr const char* RETENTION = "Retention";
  static constexpr const char* USER = "user";
  static constexpr const char* RETURN = "return";
  static constexpr const char* FIRST_RETURN = "firstReturn";
  static constexpr const char* ENTER_FINAL = "enterFinal";
  static constexpr const char* PLAY = "play";
  static constexpr const char* RETURN_PLAY = "returnPlay";
  static constexpr const char* FIRST_PLAY = "firstPlay";

  static constexpr const char* NINJA = "Ninja";
  static constexpr const char* FIRST_USE = "firstUse";
  static constexpr const char* UNLOCK = "Unlock";

  static constexpr const char* TUTORIAL = "Tutorial";
  static constexpr const char* FIRST_ENTER = "firstEnter";

  static constexpr const char* PURCHASE = "Purchase";
  static constexpr const char* PURCHASE_NINJA = "purchase_ninja";
  static constexpr const char* PURCHASE_SKIP = "purchase_skip";

  static constexpr const char* AD = "Ad";
  // Names and values are joined with "_", so "ad_page" with the value "test_retry" would claim the
  // same once-only key as "ad_page_test" with "retry". New names and values should keep the joined
  // keys distinct.
  static constexpr const char* AD_PAGE = "ad_page";
  static constexpr const char* AD_PAGE_TEST = "ad_page_test";
  static constexpr const char* AD_PAGE_SUM = "ad_page_sum";
  static constexpr const char* AD_VIDEO_SUM = "ad_video_sum";
  static constexpr const char* AD_VIDEO = "ad_video";
  static constexpr const char* AD_FILL = "ad_fill";
  static constexpr const char* AD_BOARD = "ad_board";
  static constexpr const char* AD_CHEST = "ad_chest";
  static constexpr const char* AD_DECORATION = "ad_decoration";

  // Values of "ad_page_test", indexed by the interstitial attempt's page type.
  static constexpr const char* AD_PAGE_TYPE[5] = {"toMainMenu", "nextLevel", "retry", "goHome", "retryInGame"};
};

}  // namespace game
