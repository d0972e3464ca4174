// The level results: grades the jump against the level's three thresholds, fills the
// score bar, records a new best and the missions, pays the gold with flying coins into
// the HUD, hands out a dart and the next level on a first pass, and leads on (next
// level or skip, retry, home, the character screen).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Camera;
class Label;
class Sprite;
class ProgressBar;
class TweenScale;
class Widget;
}  // namespace eng

namespace game {

class AudioManager;
class PrefsManager;
class UIManager;
class GameManager;
class GameMain;
class EffectGold;
class UIGame;
class Level;
class LevelInfo;

class UIFinal : public UIScreen {
  ENG_COMPONENT(UIFinal)
 public:
  // Grades 0-3 and what each shows, sounds and pays.
  static constexpr const char* GRADE_SPRITES[4] = {"crashed", "nicetry", "passed", "perfect"};
  static constexpr int GRADE_GOLD[4] = {0, 8, 24, 49};
  static constexpr int MISSION_GOLD = 16;
  static constexpr int FINAL_MISSION_GOLD = 25;
  static constexpr const char* SCORE_TEXT = "SCORE:  ";
  static constexpr const char* BEST_TEXT = "BEST:  ";
  static constexpr const char* DART_SPRITE = "icon_biao";
  static constexpr const char* NEXT_SPRITE = "BT_next";
  static constexpr const char* SKIP_SPRITE = "BT_tiaoguan";
  // The bar is 700 units wide, centred on its node.
  static constexpr float BAR_WIDTH = 700;

  // Score area.
  eng::Ref<eng::Label> score, best;
  eng::Ref<eng::Node> newBest;
  eng::Ref<eng::Sprite> level;
  eng::Ref<eng::ProgressBar> progress;
  eng::Ref<eng::Node> progressAll;
  std::vector<eng::Ref<eng::Node>> levels;
  std::vector<eng::Ref<eng::TweenScale>> levelTweens;
  std::vector<eng::Ref<eng::Sprite>> starTweens;
  std::vector<eng::Ref<eng::Node>> starParticles;
  eng::Ref<eng::Node> effect;
  eng::Ref<eng::Node> hint, hintArrow;
  // Missions.
  std::vector<eng::Ref<eng::Node>> missions;
  std::vector<eng::Ref<eng::Label>> missionTexts;
  std::vector<eng::Ref<eng::Node>> completes, unCompletes;
  eng::Ref<eng::Node> mid;
  // Gold: gold1 carries the score reward, gold2 the mission reward.
  eng::Ref<EffectGold> gold1, gold2;
  // Darts.
  std::vector<eng::Ref<eng::Sprite>> darts;
  eng::Ref<eng::Node> dartIcon;
  std::vector<eng::Ref<eng::Node>> dartsEffects;
  // Buttons.
  eng::Ref<eng::Sprite> btnNext;
  eng::Ref<eng::Node> btnRetry, btnHome, btnUnlockCha, bottomBtn, bottom;
  // The card behind the score and the missions (optional, hung from its top edge): it
  // grows under the two extra rows of a six-jump final.
  eng::Ref<eng::Widget> card;

  void Describe(eng::FieldVisitor& v) override;
  void OnDisable() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;
  void ReportState(nlohmann::json& state) const override;

  // Fills the results for an attempt that landed (always, on a final level) or not.
  virtual void Init(bool isLand);
  void Back() override;
  // The darts screen was left.
  void ShowUIProgress();
  // The unlock-progress scroll hid (or was passed over): the button row shows.
  void ShowBottomBtn();
  // Stops the results animation and the coin flights.
  void ClearPart();

  void OnBtnNextClick();
  void OnBtnRetryClick();
  void OnBtnHomeClick();
  void OnBtnUnlockClick();

  // The grade (0-3) of a score against a level row.
  static int GetGrade(int score, const Level& row);

  // What the last Init was told and decided, and how often it ran.
  bool isLand() const { return mIsLand; }
  int initCount() const { return mInitCount; }
  int grade() const { return mGrade; }
  int scoreReward() const { return mScoreReward; }
  int missionReward() const { return mMissionReward; }
  bool shouldShowUIRate() const { return mShouldShowUIRate; }
  bool showProgress() const { return mShowProgress; }
  const eng::Sequence& sequence() const { return mSequence; }
  float markValue(int k) const { return k >= 0 && k < 2 ? mVals[k] : 0; }
  bool markReached(int k) const { return k >= 0 && k < 2 && mHasShowed[k]; }
  // The stage's camera while the screen holds its picture, else null.
  eng::Camera* heldWorld() const { return mHeldWorld.get(); }

 private:
  void TakeSingletons();
  void InitBar(const Level& row, int oldBest);
  void InitLanded(const Level& row, LevelInfo& info, int oldBest);
  void InitCrashed();
  void InitMissions(const Level& row, LevelInfo& info);
  void PayGold(bool recordChanged);
  void InitDarts();
  void InitProgression(const Level& row, const LevelInfo& info, int oldBest);
  void UpdateBar(float value);
  void ShowHint();
  void FlyDart();
  void ShowDartsGlow(bool show);
  // The darts screen, or its stand-in passed over as if left at once.
  void OpenDarts();
  void OpenUnlockProgress();
  eng::Tween Pulse(eng::Node* n, float to, float duration);
  eng::Tween Pop(eng::Node* n, float from);
  void StopPulses();
  // A store with the level's data row exists and the current level is the furthest reached.
  bool IsLastUnlock() const;
  UIGame* Hud() const;
  // Bursts `effect` at `from` (UI space); MoveCoins carries it on to the HUD's coin.
  void StartCoins(EffectGold* effect, const eng::Vec3& from);
  eng::Tween MoveCoins(EffectGold* effect, const eng::Vec3& from);
  eng::Vec3 HudCoin() const;
  eng::Vec3 UIPos(eng::Node* n) const;
  // The screen covers most of the stage, which stands still behind it: the stage's
  // camera shows its last picture instead of drawing the stage every frame.
  void HoldWorld();
  void LetWorldGo();

  // The ways on: each is what runs once a rating dialog or an advert is done.
  void NextTransition();
  void GoNextLevel();
  void RetryTransition();
  void RetryStep();
  void HomeTransition();
  // Opens the rating dialog with `then` as its continuation; false when not due.
  bool TryRate(std::function<void()> then);
  // Leaves through an interstitial when one is shown; false when none is.
  bool TryAdvert(int page, std::function<void()> then);
  // A leaving button: through the rating dialog or an interstitial when one is due,
  // then `transition`.
  void LeaveVia(int adPage, void (UIFinal::*transition)());

  float mVals[3] = {0, 0, 0};
  float mPosXs[3] = {0, 0, 0};
  bool mHasShowed[3] = {false, false, false};
  eng::Sequence mSequence;
  eng::Tween mBtnNextTween, mBtnRetryTween, mHintTween, mBestTween, mBtnUnlockTween, mBarTween, mGold2Tween;
  bool mShouldShowUIRate = false;
  bool mShowProgress = false;
  bool mHasInit = false;
  bool mIsLand = false;
  int mInitCount = 0;
  int mGrade = 0;
  int mScoreReward = 0;
  int mMissionReward = 0;
  eng::Vec3 mMissionCoinStart{0};
  float mCardHeight = -1;
  eng::Ref<eng::Camera> mHeldWorld;

  // The progress store, and whether it can judge this level (its data row exists).
  eng::Ref<PrefsManager> mPrefs;
  bool mStoreOk = false;
  eng::Ref<AudioManager> mAudio;
  eng::Ref<UIManager> mUI;
  eng::Ref<GameManager> mGame;
  eng::Ref<GameMain> mGameMain;
};

}  // namespace game
