/*
 * Start reads the host's values, prepares the data and picks the first scene; Update then waits
 * briefly and performs the one-time start of play. Changes that go through the loading scene set
 * targetLevel first, because that scene's controller reads it. The advert methods share
 * mCanShowAD, mLastADTime and mStopCount. Preferences may be null, and storing and the retention
 * events are then skipped.
 */
#include "game/core/GameMain.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/Phone.h"
#include "game/services/Platform.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/UIMain.h"

namespace game {

ENG_REGISTER(GameMain)

int GameMain::TestType() {
  GameMain* g = Instance();
  return g ? g->testType : 2;
}

bool GameMain::UseSimpleLevel() {
  GameMain* g = Instance();
  return g && g->levelType == 2;
}

void GameMain::LoadScene(int index) { eng::Engine::Current()->scenes().LoadScene(index); }

void GameMain::Start() {
  isGameStart = false;
  isFirstTutorial = false;
  newScene = -1;
  isFirstLoading = true;
  testType = Platform::GetTestType();
  levelType = Platform::GetLevelType();
  Phone::Init();
  mStartTime = eng::Time::time();
  // Has to come after levelType is read, because UseSimpleLevel() looks at that field through the
  // registered instance.
  Data::Init(UseSimpleLevel());
  mPrefs = PrefsManager::Instance();
  if (mPrefs) mPrefs->CoverFix();
  if (mPrefs && mPrefs->hasEnterFinal()) {
    Flurry::LogEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::RETURN);
    Flurry::LogOnceEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::FIRST_RETURN);
  }
  // Null preferences take the same branch as a first launch and lead to the tutorial.
  if (mPrefs && !mPrefs->isFirstOpen()) {
    isTutorialBack = false;
    targetLevel = SCENE_MAIN_MENU;
    LoadScene(SCENE_LOADING);
  } else {
    Flurry::LogOnceEvent(FlurryKey::NINJA, FlurryKey::FIRST_USE, 1);
    isFirstTutorial = true;
    // Cleared here so that the loading scene does not pause when it is reached later in this run.
    isFirstLoading = false;
    LoadScene(SCENE_TUTORIAL);
  }
}

void GameMain::Update() {
  // isGameStart makes the rest run once, in the first frame more than 0.3 s after Start.
  if (isGameStart || eng::Time::time() - mStartTime <= 0.3f) return;
  Platform::HideFakeLoading();
  isGameStart = true;
  Invoke("CanShowAD", 30.0f, [this] { CanShowAD(); });
  // The advert gap counts from here, so the start of play is treated like an advert just shown.
  mLastADTime = eng::Time::unscaledTime();
  if (TutorialUI* t = TutorialUI::Instance()) t->StartTutorial();
}

void GameMain::GoToTutorial() { LoadScene(SCENE_TUTORIAL); }

void GameMain::GoToMainMenu() {
  isTutorialBack = false;
  targetLevel = SCENE_MAIN_MENU;
  LoadScene(SCENE_LOADING);
}

void GameMain::GoToMainMenuWithoutLoading() {
  isTutorialBack = false;
  isUnlockBack = false;
  LoadScene(SCENE_MAIN_MENU);
}

void GameMain::GoToMainMenuForTutorial() {
  isTutorialBack = true;
  isUnlockBack = false;
  isFirstTutorial = false;
  LoadScene(SCENE_MAIN_MENU);
}

void GameMain::EnterLevel(int scene, int level) {
  // A level that does not exist would send the loading scene to a scene that is not a
  // stage (or to none); the game stays where it is instead.
  if (scene < 0 || scene > MAX_STAGE_INDEX || level < 0 || level > MAX_LEVEL_INDEX) {
    eng::Log::Error("EnterLevel refused: there is no stage " + std::to_string(scene) + " level " +
                    std::to_string(level));
    return;
  }
  curScene = scene;
  curLevel = level;
  if (mPrefs) mPrefs->SetCurLevel(scene, level);
  if (mPrefs && mPrefs->hasEnterFinal()) {
    Flurry::LogEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::PLAY);
    Flurry::LogOnceEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::FIRST_PLAY);
    // Logged at most once in this controller's life, on the first level entered.
    if (mIsFirstEnter) {
      Flurry::LogEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::RETURN_PLAY);
      mIsFirstEnter = false;
    }
  }
  // Stages follow the fixed scenes in build order: stage 0 is build index 4 and stage 16 is index
  // 20.
  targetLevel = curScene + mSceneOffset;
  LoadScene(SCENE_LOADING);
}

void GameMain::FirstCompleteScene() {
  // The last stage has no successor, so stage 16 stays 16 and restarts at level 0.
  curScene = std::min(curScene + 1, MAX_STAGE_INDEX);
  curLevel = 0;
  if (mPrefs) mPrefs->SetCurLevel(curScene, 0);
  isTutorialBack = false;
  targetLevel = SCENE_MAIN_MENU;
  LoadScene(SCENE_LOADING);
}

void GameMain::LoadLevel(int level) {
  // The argument is a build index used as it is, not a level number as in EnterLevel.
  targetLevel = level;
  LoadScene(SCENE_LOADING);
}

void GameMain::CanShowAD() {
  mCanShowAD = true;
  if (UIMain::Instance()) TryShowBanner();
}

bool GameMain::TryShowBanner() {
  if (!mCanShowAD) return false;
  Platform::ForceShowAdsBannner();
  return true;
}

bool GameMain::TryShowAD(int type, std::function<void()> onClosed) {
  // The overload without a callback leaves an earlier continuation in place.
  Platform::interstitialAdClosed = std::move(onClosed);
  return TryShowAD(type);
}

bool GameMain::TryShowAD(int type) {
  if (!mCanShowAD) return false;
  // Either more than 60 s since the last advert or more than 3 ended attempts is enough. At 20 s,
  // a count of 3 is refused and 4 passes; at 61 s even 0 passes.
  if (eng::Time::unscaledTime() - mLastADTime <= 60.0f && mStopCount <= 3) return false;
  Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_PAGE, "ad");
  // The range check guards the array index; another type only loses this event.
  if (type >= 0 && type < 5) Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_PAGE_TEST, FlurryKey::AD_PAGE_TYPE[type]);
  // Time and count stay untouched on this exit, so the next call can try again at once.
  if (!Platform::HasInterstitialAdsReady()) return false;
  Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_PAGE, "adReady");
  Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_PAGE_SUM, 1);
  Platform::ShowAdsInterstitial();
  mLastADTime = eng::Time::unscaledTime();
  mStopCount = 0;
  return true;
}

void GameMain::ShowVideoAD() {
  Platform::ShowVideoAds();
  // Dated 15 s ahead, so the time rule blocks interstitials for 75 s from now; more than 3 ended
  // attempts still lift it.
  mLastADTime = eng::Time::unscaledTime() + 15.0f;
  mStopCount = 0;
}

void GameMain::TryChangeFirstLoading() {
  // The first call only uses up mIsFirstTry, so the first loading pass still sees isFirstLoading
  // as Start left it; the second call clears it.
  if (mIsFirstTry) {
    mIsFirstTry = false;
  } else {
    isFirstLoading = false;
  }
}

void GameMain::ReportState(nlohmann::json& state) const {
  state["game"] = {{"curScene", curScene},       {"curLevel", curLevel},         {"targetLevel", targetLevel},
                   {"isGameStart", isGameStart}, {"isFirstLoading", isFirstLoading}, {"newScene", newScene},
                   {"mStopCount", mStopCount},   {"mCanShowAD", mCanShowAD}};
}

}  // namespace game
