// The run-wide controller of the game's flow: starts the services, sends the first
// launch to the tutorial and later ones through the loading scene to the main menu,
// moves between scenes by build index, remembers the stage and level being played,
// paces interstitial and banner adverts, and holds the host's experiment values.
#pragma once
#include <functional>

#include "engine/core/Registry.h"
#include "game/core/GlobalSingleton.h"

namespace game {

class PrefsManager;

class GameMain : public GlobalSingleton<GameMain> {
  ENG_COMPONENT(GameMain)
 public:
  // Build indices.
  static constexpr int SCENE_BOOT = 0;
  static constexpr int SCENE_TUTORIAL = 1;
  static constexpr int SCENE_MAIN_MENU = 2;
  static constexpr int SCENE_LOADING = 3;
  static constexpr int MAX_STAGE_INDEX = 16;
  static constexpr int MAX_LEVEL_INDEX = 6;

  // `testType` of the registered controller, or 2 without one.
  static int TestType();
  // A controller exists and its level type is 2 (the simplified level set).
  static bool UseSimpleLevel();

  int targetLevel = 0;
  int curScene = 0;
  int curLevel = 0;
  bool isGameStart = false;
  bool isTutorialBack = false;
  bool isUnlockBack = false;
  bool isFirstTutorial = false;
  bool isFirstLoading = false;
  int newScene = -1;
  int testType = 2;
  int levelType = 0;
  // Jump attempts ended since the last advert; the level controller counts them.
  int mStopCount = 0;

  void GoToTutorial();
  void GoToMainMenu();
  void GoToMainMenuWithoutLoading();
  void GoToMainMenuForTutorial();
  // Stage 0-16, level 0-6; anything else is logged and changes nothing.
  void EnterLevel(int scene, int level);
  void FirstCompleteScene();
  void LoadLevel(int level);
  void CanShowAD();
  bool TryShowBanner();
  bool TryShowAD(int type);
  // The same, with `onClosed` as what runs when the interstitial closes (set even when
  // none shows, as the host keeps one continuation).
  bool TryShowAD(int type, std::function<void()> onClosed);
  void AddStopCount() { ++mStopCount; }
  void ShowVideoAD();
  void TryChangeFirstLoading();
  void ChangeNewScene(int id) { newScene = id; }

  bool canShowAD() const { return mCanShowAD; }

  void Start() override;
  void Update() override;
  void ReportState(nlohmann::json& state) const override;

 private:
  void LoadScene(int index);

  float mStartTime = 0;
  int mSceneOffset = 4;
  bool mCanShowAD = false;
  float mLastADTime = 0;
  PrefsManager* mPrefs = nullptr;
  bool mIsFirstEnter = true;
  bool mIsFirstTry = true;
};

}  // namespace game
