/*
 * A fixed timetable opens a small screen showing the world camera's picture, enlarges it and then
 * leads the player through a four-step flip. The flip drives itself: each step sends its press or
 * release to TutorialManager when its timer fires and schedules the next. The player's finger only
 * decides whether time runs: OnTouch and GuidedStep compare mCurPressState with mNeededPressState,
 * stop time when they differ, and OnTouch restarts it when they agree. PressEnd ends that
 * comparison, and TutorialEnd shows the completion panel, whose way out is GotoMainMenu.
 */
#include "game/tutorial/TutorialUI.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "game/core/GameMain.h"
#include "game/data/DataExtension.h"
#include "game/data/PrefsManager.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/Phone.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/NodeSteps.h"
#include "game/ui/TweenHelper.h"

namespace game {

ENG_REGISTER(TutorialUI)

namespace {
constexpr float OPEN_TIME = 0.3f;
constexpr float SCALE_TIME = 0.5f;
constexpr float HINT_POP_TIME = 0.4f;
// The hand swells to this from the scale of 1 that HandOn and HandOff set first.
constexpr float HAND_PULSE = 1.04f;
constexpr float PULSE_TIME = 0.4f;
constexpr int HAND_LOOPS = 1024;
constexpr float BUTTON_PULSE = 1.1f;

void LogTutorial(const std::string& value) {
  Flurry::LogOnceEvent(FlurryKey::TUTORIAL, FlurryKey::FIRST_ENTER, value);
}

std::string StepValue(int step) { return "step_" + std::to_string(step); }

// The camera the scene tagged as its main one, inactive nodes included: the overlay
// may wake before the camera does.
eng::Camera* TaggedMainCamera(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots()) {
    for (eng::Camera* c : root->GetComponentsInChildren<eng::Camera>(true)) {
      if (c->node()->CompareTag("MainCamera")) return c;
    }
  }
  return nullptr;
}
}  // namespace

void TutorialUI::Describe(eng::FieldVisitor& v) {
  v.Field("ctrl", ctrl);
  v.Field("cam", cam);
  v.Field("display", display);
  v.Field("bg2", bg2);
  v.Field("panel", panel);
  v.Field("left", left);
  v.Field("right", right);
  v.Field("tutorial", tutorial);
  v.Field("hint", hint);
  v.Field("hint1", hint1);
  v.Field("hint2", hint2);
  v.Field("hint3", hint3);
  v.Field("hand", hand);
  v.Field("hand2", hand2);
  v.Field("uiComplete", uiComplete);
  v.Field("completeHint", completeHint);
  v.Field("completeBtn", completeBtn);
  v.Field("btnBack", btnBack);
  v.Field("steps", steps);
  v.Field("steps2", steps2);
  v.Field("drawDirectWhenGrown", drawDirectWhenGrown);
}

// Also false when there is no PrefsManager.
bool TutorialUI::IsFirstRun() {
  PrefsManager* prefs = PrefsManager::Instance();
  return prefs && prefs->isFirstOpen();
}

void TutorialUI::InitOnAwake() {
  GameMain* game = GameMain::Instance();
  if (eng::EventListener* l = ctrl.get()) {
    // The listener may outlive this overlay, so the handler holds a Ref and tests it instead of
    // capturing a bare this.
    eng::Ref<TutorialUI> self(this);
    l->onPress += [self](eng::Node* n, bool pressed) {
      if (TutorialUI* t = self.get()) t->OnTouch(n, pressed);
    };
  } else {
    eng::Log::Error("The tutorial overlay has no press area: the guided flip cannot be played");
  }
  // Points at a member of this object, so it stays valid as long as the overlay does. StepTime
  // reads through it, so it must be set before the flip starts.
  mSteps = GameMain::UseSimpleLevel() ? &steps2 : &steps;
  if (mSteps->size() != 3) eng::Log::Warning("The tutorial's step times are not three numbers; the missing ones are 0.94, 1, 0.5");
  // SetUpScreen reads the phone's scaled size, so Phone::Init comes first.
  Phone::Init();
  SetUpScreen();
  SetUpTexture();
  // When a GameMain exists but the game has not started, the timetable waits for a later
  // StartTutorial call.
  if (!game || game->isGameStart) StartTutorial();
  // Hidden during the first tutorial and when there is no GameMain to leave through. Update
  // accepts the Back key only while this button is active, so hiding it turns the key off too.
  SetActive(btnBack.get(), game && !game->isFirstTutorial);
  if (IsFirstRun()) LogTutorial("start");
}

// Works out the small picture, mW by mH, and the full one, SCREEN_SCALE times as large. SetOpen
// and SetGrow animate from these numbers, so they must be known before the timetable reaches Open.
void TutorialUI::SetUpScreen() {
  mW = DataExtension::ToEven(SMALL_SHARE * Phone::ScaledWidth());
  mH = DataExtension::ToEven(SMALL_SHARE * Phone::ScaledHeight());
  mScreenWidth = DataExtension::ToEven(mW * SCREEN_SCALE);
  mScreenHeight = DataExtension::ToEven(mH * SCREEN_SCALE);
  if (eng::Sprite* s = bg2.get()) s->SetSize(64, static_cast<float>(mH + 50));
  for (eng::Sprite* s : {left.get(), right.get()}) {
    if (s) s->SetSize(90, static_cast<float>(mH + 122));
  }
  if (eng::UITexture* d = display.get()) d->SetSize(static_cast<float>(mW), static_cast<float>(mH));
}

void TutorialUI::SetUpTexture() {
  eng::Camera* c = cam.get();
  if (!c) {
    // The camera found is stored in cam, because Open, DrawDirect and OnDestroy look for it there.
    c = TaggedMainCamera(node()->scene());
    cam = c;
  }
  if (!c) {
    eng::Log::Error("The tutorial has no camera to film the world");
    return;
  }
  const eng::ScreenInfo& screen = eng::Engine::Current()->screen();
  mTexture = std::make_shared<eng::RenderTexture>(screen.width, screen.height, 16, eng::RenderTextureFormat::ARGB32);
  // The display shows the whole picture: its edges must not sample the opposite side.
  mTexture->SetWrapMode(eng::WrapMode::Clamp);
  c->SetTargetTexture(mTexture);
  c->ResetAspect();
  if (eng::UITexture* d = display.get()) d->SetMainTexture(mTexture);
  // Nobody sees the film before the screen opens.
  c->SetEnabled(false);
}

void TutorialUI::OnDestroy() {
  // The tweens go first, since their callbacks use this object.
  mScrollTween.Kill();
  mHandTween.Kill();
  hintTweener.Kill();
  // The camera is released only if it still draws into this overlay's texture; after DrawDirect
  // mTexture is null and the camera is left alone.
  if (eng::Camera* c = cam.get(); c && mTexture && c->targetTexture() == mTexture) c->SetTargetTexture(nullptr);
  if (eng::UITexture* d = display.get()) d->SetMainTexture(nullptr);
  mTexture.reset();
  // A scene left while frozen must not leave the next one frozen.
  if (mIsFrozen && eng::Engine::Current()) Freeze(false);
  SceneSingleton<TutorialUI>::OnDestroy();
}

bool TutorialUI::OnMessage(const std::string& method, const std::string&) {
  if (method != "GotoMainMenu") return false;
  GotoMainMenu();
  return true;
}

void TutorialUI::Update() {
  eng::Node* back = btnBack.get();
  if (back && back->activeInHierarchy() && eng::Input::KeyDown(eng::Key::Back)) GotoMainMenu();
}

float TutorialUI::StepTime(int i) const {
  const std::vector<float>& s = *mSteps;
  static constexpr float kDefaults[3] = {0.94f, 1.0f, 0.5f};
  // The index must be 0 to 2. Each missing entry is replaced on its own: a list holding just 0.8
  // gives 0.8, 1.0, 0.5.
  return i < static_cast<int>(s.size()) ? s[i] : kDefaults[i];
}

// Unfreezing sets the time scale to 1, not to the value it had before. mIsFrozen records the state
// so that OnDestroy and GotoMainMenu can undo a freeze still in force.
void TutorialUI::Freeze(bool frozen) {
  mIsFrozen = frozen;
  eng::Time::SetTimeScale(frozen ? 0.0f : 1.0f);
}

// ---- timetable ----

void TutorialUI::StartTutorial() {
  // A second call ends here, so the timetable cannot be scheduled twice.
  if (mFlag) return;
  mFlag = true;
  Invoke("HintStep1", 0.5f, [this] { HintStep1(); });
  Invoke("HintStep2", 3.0f, [this] { HintStep2(); });
  // All delays count from StartTutorial. Opening takes 0.3 seconds, from 5.5 to 5.8, and so is
  // over before ScaleBig takes over mScrollTween at 6.0; the growth of 0.5 seconds fills the time
  // until TutorialBegin at 6.5.
  Invoke("Open", 5.5f, [this] { Open(); });
  Invoke("ScaleBig", 6.0f, [this] { ScaleBig(); });
  Invoke("TutorialBegin", 6.5f, [this] { TutorialBegin(); });
}

void TutorialUI::HintStep1() {
  GameMain* game = GameMain::Instance();
  // Without a GameMain the greeting is WELCOME_BACK.
  ShowHint1(game && game->isFirstTutorial ? WELCOME : WELCOME_BACK);
}

void TutorialUI::HintStep2() { ShowHint1(TEACH); }

void TutorialUI::Open() {
  SetActive(hint.get(), false);
  if (eng::Panel* p = panel.get()) p->node()->SetActive(true);
  // It films from this frame on, before the overlay shows the texture.
  if (eng::Camera* c = cam.get()) c->SetEnabled(true);
  mScrollTween.Kill();
  // The tween reads its start value from mScroll, so this is reset before the tween is built.
  // SetOpen(0) applies the closed state at once instead of leaving the old width until the first
  // update.
  mScroll = 0;
  SetOpen(0);
  mScrollTween = eng::Tweens::To([this] { return mScroll; },
                                 [this](float a) {
                                   mScroll = a;
                                   SetOpen(a);
                                 },
                                 1.0f, OPEN_TIME)
                     .SetEase(eng::Ease::Linear)
                     .SetTarget(this)
                     .OnComplete([this] {
                       // SetOpen(1) leaves a clip mW + 32 wide, and this replaces it with one of
                       // 1.4 times mW: for mW = 400, 432 becomes 560.
                       if (eng::Panel* p = panel.get()) {
                         p->SetClipRegion(
                             eng::Vec4(0, 0, std::nearbyint(mW * 1.4f), static_cast<float>(mScreenHeight)));
                       }
                     });
}

// Places the frame for an opening share a from 0 to 1. With mW = 400 and a = 0.5 the width is 215:
// the clip is 217 wide and the side sprites sit at -139.5 and 139.5, so they move apart evenly
// with the clip's edges.
void TutorialUI::SetOpen(float a) {
  const float width = a * (mW + 30);
  if (eng::Sprite* s = bg2.get()) {
    s->SetSize(static_cast<float>(DataExtension::ToEven(width + 64)), static_cast<float>(mH + 50));
  }
  if (eng::Panel* p = panel.get()) p->SetClipRegion(eng::Vec4(0, 0, width + 2, static_cast<float>(mScreenHeight)));
  if (eng::Sprite* s = left.get()) SetLocalX(s->node(), -width / 2 - 32);
  if (eng::Sprite* s = right.get()) SetLocalX(s->node(), width / 2 + 32);
}

void TutorialUI::ScaleBig() {
  // The node's scale and the display's size grow in two separate tweens; sharing SCALE_TIME makes
  // them finish together.
  if (eng::Node* t = tutorial.get()) eng::DOScale(t->transform(), SCREEN_SCALE, SCALE_TIME);
  mScrollTween.Kill();
  mScroll = 0;
  mScrollTween = eng::Tweens::To([this] { return mScroll; },
                                 [this](float a) {
                                   mScroll = a;
                                   SetGrow(a);
                                 },
                                 1.0f, SCALE_TIME)
                     .SetTarget(this)
                     .OnComplete([this] {
                       if (drawDirectWhenGrown) DrawDirect();
                     });
}

void TutorialUI::SetGrow(float a) {
  eng::UITexture* d = display.get();
  if (!d) return;
  // Straight interpolation between the small and the full size: a width going from 400 to 600 is
  // 500 at a = 0.5.
  d->SetSize(static_cast<float>(DataExtension::ToEven(mW + a * (mScreenWidth - mW))),
             static_cast<float>(DataExtension::ToEven(mH + a * (mScreenHeight - mH))));
}

// Replaces the film on the display with the camera drawing straight to the screen. It needs the
// camera, the display and its root, and mDrawsDirect lets it happen once, as a second pass would
// narrow the view again.
void TutorialUI::DrawDirect() {
  eng::Camera* c = cam.get();
  eng::UITexture* d = display.get();
  eng::UIRoot* root = d ? d->root() : nullptr;
  if (!c || !d || !root || mDrawsDirect) return;
  // The display overhangs the screen a little; a narrower view shows what it showed.
  const float shownPixels = d->height() * root->scale();
  const float screenPixels = static_cast<float>(eng::Engine::Current()->screen().height);
  if (shownPixels > 0 && !c->orthographic) {
    const float half = glm::radians(c->fieldOfView) * 0.5f;
    // The visible height goes with the tangent of half the angle, so the tangent is scaled, not
    // the angle. A 60 degree view on a display 1100 pixels high over a 1000 pixel screen becomes
    // atan(0.577 * 1000 / 1100) * 2, about 55.4 degrees.
    c->fieldOfView = glm::degrees(2.0f * std::atan(std::tan(half) * screenPixels / shownPixels));
  }
  c->SetTargetTexture(nullptr);
  c->ResetAspect();
  d->SetMainTexture(nullptr);
  // Dropped only after the camera and the display have let go of it.
  mTexture.reset();
  // The frame's backing would now lie over the world.
  SetActive(tutorial.get(), false);
  if (eng::Panel* p = panel.get()) p->node()->SetActive(false);
  mDrawsDirect = true;
}

void TutorialUI::TutorialBegin() {
  // Until this is set, OnTouch ignores the finger altogether.
  mIsTutorial = true;
  ShowHint1(PRESS_FIRST);
  mStep = 1;
  mHasLoged = false;
  HandOn();
}

// ---- the guided flip ----

void TutorialUI::OnTouch(eng::Node*, bool isPressed) {
  if (!mIsTutorial) return;
  // Recorded before the checks below, because GuidedStep compares it when the next step falls due.
  mCurPressState = isPressed;
  if (!mHasStart) {
    // The first press starts the flip. A release arriving before it, from a finger that was
    // already down, is ignored.
    if (!isPressed) return;
    LogTutorial(StepValue(mStep));
    mHasStart = true;
    Step1();
    return;
  }
  if (mHasEnd) return;
  // If the step needs a press and the finger lifts, time stops and DONT_RELEASE appears; pressing
  // again reaches the lines below, which restart time and hide the hint.
  if (isPressed != mNeededPressState) {
    Freeze(true);
    ShowHint2(mNeededPressState ? DONT_RELEASE : DONT_TOUCH);
    return;
  }
  Freeze(false);
  SetActive(hint.get(), false);
  // The finger may go wrong and right several times within a step; mHasLoged keeps that to one log
  // entry.
  if (IsFirstRun() && !mHasLoged) {
    LogTutorial(StepValue(mStep));
    mHasLoged = true;
  }
}

void TutorialUI::Step1() {
  mNeededPressState = true;
  // No comparison is needed here, as OnTouch calls Step1 on a press.
  if (TutorialManager* m = TutorialManager::Instance()) m->TouchDown();
  // With the default times and no freeze, Step2 comes 0.94 seconds after the press, Step3 at 1.94
  // and Step4 at 2.44.
  Invoke("Step2", StepTime(0), [this] { Step2(); });
}

// Carries out one step of the flip when its time comes. The manager gets the press or release in
// either case; a finger that does not match yet only stops time and brings up the hint and hand.
// In Step2, for example, a finger still down freezes the ninja just as TouchUp is sent, and
// lifting it lets OnTouch resume the jump.
void TutorialUI::GuidedStep(int number, bool needPressed, const char* msg) {
  mNeededPressState = needPressed;
  if (mCurPressState != mNeededPressState) {
    Freeze(true);
    ShowHint1(msg);
    // The number changes only on a mismatch, so a step the finger already matched is not logged
    // and the earlier number stays.
    mStep = number;
    mHasLoged = false;
    if (needPressed) {
      HandOn();
    } else {
      HandOff();
    }
  }
  TutorialManager* m = TutorialManager::Instance();
  if (!m) return;
  if (needPressed) {
    m->TouchDown();
  } else {
    m->TouchUp();
  }
}

void TutorialUI::Step2() {
  GuidedStep(2, false, RELEASE_TO_JUMP);
  Invoke("Step3", StepTime(1), [this] { Step3(); });
}

void TutorialUI::Step3() {
  GuidedStep(3, true, PRESS_TO_TUCK);
  Invoke("Step4", StepTime(2), [this] { Step4(); });
}

void TutorialUI::Step4() {
  GuidedStep(4, false, RELEASE_AND_LAND);
  // The three delays all run from Step4: the hand goes first, then input ends, and the completion
  // panel comes last.
  Invoke("HideHand", 0.1f, [this] { HideHand(); });
  Invoke("PressEnd", 0.6f, [this] { PressEnd(); });
  Invoke("TutorialEnd", 3.0f, [this] { TutorialEnd(); });
}

void TutorialUI::PressEnd() {
  Freeze(false);
  ShowHint1(WELL_DONE);
  // From now on OnTouch returns before comparing, so a touch can no longer stop time.
  mHasEnd = true;
}

void TutorialUI::TutorialEnd() {
  SetActive(uiComplete.get(), true);
  if (eng::Node* h = completeHint.get()) TweenHelper::DOScaleBig(h->transform(), HINT_POP_TIME);
  if (eng::Node* b = completeBtn.get()) {
    eng::Tween pulse = TweenHelper::DOScaleNew(b->transform(), 1, BUTTON_PULSE, PULSE_TIME);
    TweenHelper::SetYoyo(pulse, -1);
  }
  SetActive(hint.get(), false);
}

void TutorialUI::GotoMainMenu() {
  // Time restarts before the scene is left, and mIsFrozen is cleared with it, so OnDestroy has
  // nothing to undo.
  if (mIsFrozen) Freeze(false);
  if (GameMain* game = GameMain::Instance()) game->GoToMainMenuForTutorial();
  if (IsFirstRun()) LogTutorial("end");
}

// ---- hints and hands ----

void TutorialUI::ShowHint1(const std::string& msg) {
  // A pop still running is stopped first, so that two tweens do not drive the same scale.
  hintTweener.Kill();
  if (eng::Node* h = hint.get()) {
    h->SetActive(true);
    // Hints often appear right after Freeze(true); SetUpdate(true) keeps the pop moving while the
    // time scale is 0.
    hintTweener = TweenHelper::DOScaleBig(h->transform(), HINT_POP_TIME).SetUpdate(true);
  }
  if (eng::Label* l = hint1.get()) {
    l->node()->SetActive(true);
    l->SetText(msg);
  }
  if (eng::Label* l = hint2.get()) l->node()->SetActive(false);
  SetActive(hint3.get(), false);
}

// The warning form, used for a wrong touch: hint2 and hint3 replace hint1. Both forms set all
// three parts, so they can follow each other in either order.
void TutorialUI::ShowHint2(const std::string& msg) {
  hintTweener.Kill();
  if (eng::Node* h = hint.get()) {
    h->SetActive(true);
    hintTweener = TweenHelper::DOScaleBig(h->transform(), HINT_POP_TIME).SetUpdate(true);
  }
  if (eng::Label* l = hint2.get()) {
    l->node()->SetActive(true);
    l->SetText(msg);
  }
  if (eng::Label* l = hint1.get()) l->node()->SetActive(false);
  SetActive(hint3.get(), true);
}

void TutorialUI::HandOn() {
  SetActive(hand.get(), true);
  SetActive(hand2.get(), false);
  mHandTween.Kill();
  eng::Node* h = hand.get();
  if (!h) return;
  // The previous pulse may have been stopped halfway, so the scale returns to 1 before the next
  // pulse starts from it.
  h->transform()->SetLocalScale(eng::Vec3(1));
  mHandTween = eng::DOScale(h->transform(), HAND_PULSE, PULSE_TIME);
  TweenHelper::SetYoyo(mHandTween, HAND_LOOPS).SetUpdate(true);
}

void TutorialUI::HandOff() {
  SetActive(hand2.get(), true);
  SetActive(hand.get(), false);
  mHandTween.Kill();
  eng::Node* h = hand2.get();
  if (!h) return;
  h->transform()->SetLocalScale(eng::Vec3(1));
  mHandTween = eng::DOScale(h->transform(), HAND_PULSE, PULSE_TIME);
  TweenHelper::SetYoyo(mHandTween, HAND_LOOPS).SetUpdate(true);
}

void TutorialUI::HideHand() {
  mHandTween.Kill();
  SetActive(hand2.get(), false);
  // The press hand too: a step whose finger already matched left it up.
  SetActive(hand.get(), false);
}

void TutorialUI::ReportState(nlohmann::json& state) const {
  eng::Node* complete = uiComplete.get();
  // uiComplete is reported as whether the panel can be seen; a missing panel counts as false.
  state["tutorial"] = {{"mIsTutorial", mIsTutorial},
                       {"mHasStart", mHasStart},
                       {"mHasEnd", mHasEnd},
                       {"mStep", mStep},
                       {"mNeededPressState", mNeededPressState},
                       {"mCurPressState", mCurPressState},
                       {"uiComplete", complete && complete->activeInHierarchy()}};
}

}  // namespace game
