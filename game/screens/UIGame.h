// The in-game HUD: gold, level name and thresholds, the running score of the jump
// (air time, flips, landing multiplier) with its pop-ups, and the in-level buttons.
#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Label;
class Sprite;
class UIRoot;
}  // namespace eng

namespace game {

class PrefsManager;
class UIManager;
class GameManager;
class GameMain;

class UIGame : public UIScreen {
  ENG_COMPONENT(UIGame)
 public:
  eng::Ref<eng::Label> goldNum;
  eng::Ref<eng::Sprite> gold;
  eng::Ref<eng::Node> goldTab;
  eng::Ref<eng::Label> score, flip, land, levelDsp, score1, score2;
  eng::Ref<eng::Node> btnSkip, btnRetry;
  eng::Ref<eng::Sprite> btnSwitch;
  eng::Ref<eng::Node> topLeft, topRight, bottomLeft, bottomRight, top;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;
  void ReportState(nlohmann::json& state) const override;

  void StartCount();
  void StopCount();
  // A crash awards nothing for the jump: the counter stops and the total shows.
  void CrashScore();
  void AddScore(int add);
  void MulScore(float mul);
  void ResetSocre();
  void ResetTotalSocre() { mTotalScore = 0; }
  int GetScore() const;
  void InitMission();
  void ShowBtn(bool flag);

  // Buttons.
  void Retry();
  void Switch();
  void GoToMainMenu();
  void Skip();

  // Gold, for the results screen.
  void StopListen() { mIsStopListen = true; }
  void ContinueListen() { mIsStopListen = false; }
  eng::Tween UpdateGold();
  void JustUpdateGold();
  eng::Vec3 GetGoldLocalPos() const;

  float jumpScore() const { return mScore; }
  float totalScore() const { return mTotalScore; }
  bool isCounting() const { return mCounting; }

 private:
  void ChangeGold(int gold);
  void ShowScore(int value);
  void ShowUIAnim();
  void StartRetry();
  void RefreshSwitch(bool gainer);
  eng::Tween PulseGoldTab(float duration);
  // Keeps the nodes that hold the five groups at their distance from the screen edges
  // the groups hug, on any canvas shape (the layout places them on 1280 x 720).
  void PlaceAnchors();

  struct Anchor {
    eng::Ref<eng::Node> node;
    eng::Vec3 authored{0};
    // Which edges it follows: -1 left or bottom, 1 right or top, 0 neither.
    eng::Vec2 side{0};
  };
  std::vector<Anchor> mAnchors;
  eng::Ref<eng::UIRoot> mRoot;
  eng::Vec2 mCanvas{0};

  float mScore = 0;
  float mTotalScore = 0;
  bool mCounting = false;
  eng::Sequence mS1, mS2;
  int mGold = 0;
  bool mIsStopListen = false;
  eng::Tween mGoldTween, mGoldTabTween;
  PrefsManager* mPrefs = nullptr;
  eng::Ref<UIManager> mUI;
  eng::Ref<GameManager> mGame;
  eng::Ref<GameMain> mGameMain;
};

}  // namespace game
