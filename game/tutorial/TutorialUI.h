// The tutorial scene's overlay and step machine: the welcome hints, the framed screen
// that shows the filmed world and grows to fill the view, and the guided flip, which
// hands the ninja its presses and releases on a fixed timetable and freezes the game
// with a hint whenever the player's finger is not in the state the step needs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneSingleton.h"

namespace eng {
class Camera;
class EventListener;
class Label;
class Panel;
class RenderTexture;
class Sprite;
class UITexture;
}  // namespace eng

namespace game {

class TutorialUI : public SceneSingleton<TutorialUI> {
  ENG_COMPONENT(TutorialUI)
 public:
  static constexpr const char* WELCOME = "Welcome to Ninja Class!";
  static constexpr const char* WELCOME_BACK = "Welcome back to Ninja Class!";
  static constexpr const char* TEACH = "I'll teach you how to do a perfect flip.";
  static constexpr const char* PRESS_FIRST = "First, press and hold anywhere.";
  static constexpr const char* RELEASE_TO_JUMP = "Release to jump!";
  static constexpr const char* PRESS_TO_TUCK = "Press and hold to tuck.";
  static constexpr const char* RELEASE_AND_LAND = "Release and land!";
  static constexpr const char* DONT_RELEASE = "Don't release now!";
  static constexpr const char* DONT_TOUCH = "Don't touch now!";
  static constexpr const char* WELL_DONE = "Well done!";

  // The display's small size is this share of the canvas; the framed screen then
  // grows by SCREEN_SCALE so that the display covers the whole canvas.
  static constexpr float SMALL_SHARE = 0.74f;
  static constexpr float SCREEN_SCALE = 1.38f;

  // Scene-set fields.
  eng::Ref<eng::EventListener> ctrl;
  // The camera that films the world; unset, the scene's camera tagged "MainCamera"
  // (a layout cannot name a node of the scene that instances it).
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::UITexture> display;
  eng::Ref<eng::Sprite> bg2;
  eng::Ref<eng::Panel> panel;
  eng::Ref<eng::Sprite> left;
  eng::Ref<eng::Sprite> right;
  eng::Ref<eng::Node> tutorial;
  eng::Ref<eng::Node> hint;
  eng::Ref<eng::Label> hint1;
  eng::Ref<eng::Label> hint2;
  eng::Ref<eng::Node> hint3;
  eng::Ref<eng::Node> hand;
  eng::Ref<eng::Node> hand2;
  eng::Ref<eng::Node> uiComplete;
  eng::Ref<eng::Node> completeHint;
  eng::Ref<eng::Node> completeBtn;
  eng::Ref<eng::Node> btnBack;
  // Seconds of game time from step 1 to 2, 2 to 3 and 3 to 4; steps2 with the
  // simple level set.
  std::vector<float> steps{0.94f, 1.0f, 0.5f};
  std::vector<float> steps2{0.94f, 1.0f, 0.5f};
  // Once the display has grown to cover the view, the camera films straight to the
  // screen (with the view the display showed) instead of through the texture: on a
  // software rasteriser the full-screen textured quad costs as much as the world.
  bool drawDirectWhenGrown = false;

  void Describe(eng::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;
  // The overlay is the scene's one screen; it is listed while it runs.
  bool IsScreen() const override { return true; }
  void ReportState(nlohmann::json& state) const override;

  // Starts the timetable, once.
  void StartTutorial();
  void OnTouch(eng::Node* node, bool isPressed);
  void GotoMainMenu();
  void ShowHint1(const std::string& msg);
  void ShowHint2(const std::string& msg);
  void HandOn();
  void HandOff();
  void HideHand();
  void ShowTap() { HandOn(); }
  void HideTap() { HandOff(); }

  // The timetable has been started.
  bool started() const { return mFlag; }
  int step() const { return mStep; }
  bool isTutorial() const { return mIsTutorial; }
  bool hasStart() const { return mHasStart; }
  bool hasEnd() const { return mHasEnd; }
  bool neededPressState() const { return mNeededPressState; }
  const std::vector<float>& curSteps() const { return *mSteps; }
  int smallWidth() const { return mW; }
  int smallHeight() const { return mH; }
  int screenWidth() const { return mScreenWidth; }
  int screenHeight() const { return mScreenHeight; }
  const std::shared_ptr<eng::RenderTexture>& renderTexture() const { return mTexture; }
  bool drawsDirect() const { return mDrawsDirect; }

 protected:
  void InitOnAwake() override;

 private:
  // The timetable.
  void HintStep1();
  void HintStep2();
  void Open();
  void ScaleBig();
  void TutorialBegin();
  // The guided flip.
  void Step1();
  void Step2();
  void Step3();
  void Step4();
  // Steps 2-4: the needed finger, the hint when the finger is wrong, the ninja's input.
  void GuidedStep(int number, bool needPressed, const char* msg);
  void PressEnd();
  void TutorialEnd();

  void SetUpScreen();
  void SetUpTexture();
  void SetOpen(float a);
  void SetGrow(float a);
  void DrawDirect();
  void Freeze(bool frozen);
  float StepTime(int i) const;
  static bool IsFirstRun();

  const std::vector<float>* mSteps = &steps;
  bool mIsTutorial = false;
  bool mHasStart = false;
  bool mHasEnd = false;
  bool mNeededPressState = true;
  bool mCurPressState = false;
  int mStep = 1;
  bool mHasLoged = false;
  bool mFlag = false;
  bool mIsFrozen = false;
  bool mDrawsDirect = false;
  int mW = 0, mH = 0;
  int mScreenWidth = 0, mScreenHeight = 0;
  float mScroll = 0;
  std::shared_ptr<eng::RenderTexture> mTexture;
  eng::Tween mScrollTween, mHandTween, hintTweener;
};

}  // namespace game
