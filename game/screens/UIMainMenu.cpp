/*
 * Runs a horizontal strip of stage pages and turns clicks into level entries or other screens.
 * Start reads the saved progress into mMaxScene, builds the carousel, places the first page and
 * then opens the character screen, plays the entrance or simply stays put. mScene is the chosen
 * page and stays between 0 and mMaxScene. Swipes and knob drags move the strip by hand, change
 * pages through ChangePage and end in SlideToPage, which lines the strip up with mScene again.
 * Tween and input callbacks test their reference to the menu before using it.
 */
#include "game/screens/UIMainMenu.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/core/GameMain.h"
#include "game/data/PrefsManager.h"
#include "game/screens/SceneDisplay.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/Phone.h"
#include "game/services/Platform.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIMain.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(UIMainMenu)

namespace {
constexpr const char* SPIN_SHOULD_SHOW = "spinShouldShow";
constexpr const char* SPIN_SHOW = "spinShow";

// Gives null for an unset reference, so a layout part that is missing can be tested for in one
// step.
eng::Transform* T(const eng::Ref<eng::Node>& n) { return n ? n.get()->transform() : nullptr; }
}  // namespace

void UIMainMenu::Describe(eng::FieldVisitor& v) {
  v.Field("sceneDisplays", sceneDisplays);
  v.Field("points", points);
  v.Field("bg", bg);
  v.Field("scenes", scenes);
  v.Field("point", point);
  v.Field("dragger", dragger);
  v.Field("redPoint", redPoint);
  v.Field("loading", loading);
  v.Field("tex", tex);
  v.Field("loadingText", loadingText);
  v.Field("coverBg", coverBg);
  v.Field("topLeft", topLeft);
  v.Field("topRight", topRight);
}

void UIMainMenu::Start() {
  mPrefs = PrefsManager::Instance();
  mGameMain = GameMain::Instance();
  mUIMain = UIMain::Instance();
  mAudio = AudioManager::Instance();
  Phone::Init();
  if (!mPrefs || !mGameMain) eng::Log::Warning("UIMainMenu: the menu runs without the boot scene's services");
  // The clamp keeps the furthest stage a valid index into SCENE_NAMES. It has to be known before
  // InitCarousel and ChooseFirstPage, which both take their limits from it.
  mMaxScene = mPrefs ? std::clamp(mPrefs->maxUnlockLevel().scene, 0, STAGE_COUNT - 1) : 0;
  InitCarousel();
  ShowPage(ChooseFirstPage());
  if (eng::Node* r = redPoint.get()) r->SetActive(mPrefs && mPrefs->hasRedPoint());

  GameMain* game = mGameMain.get();
  // The flag is cleared before use so that the jump to the character screen happens once. This
  // branch also skips the entrance, whose slides would be stopped at once by the button's own
  // slide-out.
  if (game && game->isUnlockBack) {
    game->isUnlockBack = false;
    OnBtnCharacterClick();
  } else if (game && game->isGameStart && !game->isTutorialBack) {
    PlayEntrance();
  }
  if (game) game->TryShowBanner();
}

void UIMainMenu::OnEnable() {
  // mPrefs is filled in by Start, so the badge asks the singleton directly and does not depend on
  // Start having run.
  const PrefsManager* prefs = PrefsManager::Instance();
  if (eng::Node* r = redPoint.get()) r->SetActive(prefs && prefs->hasRedPoint());
}

bool UIMainMenu::OnMessage(const std::string& method, const std::string& argument) {
  if (method == "OnBtnCharacterClick") OnBtnCharacterClick();
  else if (method == "OnBtnStoreClick") OnBtnStoreClick();
  else if (method == "OnBtnSettingsClick") OnBtnSettingsClick();
  else if (method == "OnBtnSpinClick") OnBtnSpinClick();
  else if (method == "OnClickTutorial") OnClickTutorial();
  else return UIScreen::OnMessage(method, argument);
  return true;
}

void UIMainMenu::ReportState(nlohmann::json& state) const {
  state["menu"]["mScene"] = mScene;
  state["menu"]["mMaxScene"] = mMaxScene;
  state["menu"]["isTweening"] = mIsTweening;
}

// ---- carousel ----

void UIMainMenu::InitCarousel() {
  // Every reached stage has a page, and so has the next one, still locked.
  const int lastPage = std::min(mMaxScene + 1, STAGE_COUNT - 1);
  eng::Ref<UIMainMenu> self(this);
  auto onClick = [self](int scene, int level) {
    if (UIMainMenu* m = self.get()) m->OnClickLevel(scene, level);
  };
  // With mMaxScene 3, lastPage is 4 and pages 0 to 4 are shown; with mMaxScene 16 it stays 16,
  // since no stage follows. Pages past lastPage are hidden and not initialised.
  for (size_t i = 0; i < sceneDisplays.size(); ++i) {
    SceneDisplay* page = sceneDisplays[i].get();
    if (!page) continue;
    const int id = static_cast<int>(i);
    page->node()->SetActive(id <= lastPage);
    if (id <= lastPage && id < STAGE_COUNT) page->Init(id, SCENE_NAMES[id], bg.get(), onClick);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    if (eng::Sprite* dot = points[i].get()) dot->node()->SetActive(static_cast<int>(i) <= lastPage);
  }
  if (eng::Transform* row = T(point)) {
    eng::Vec3 p = row->localPosition();
    // The row moves 16 units left for each further stage reached: x is 256 at stage 0, 208 at
    // stage 3 and 0 at stage 16.
    p.x = 256.0f - 16.0f * static_cast<float>(mMaxScene);
    row->SetLocalPosition(p);
  }
  if (eng::EventListener* swipe = bg.get()) {
    swipe->onDragStart += [self](eng::Node*) {
      if (UIMainMenu* m = self.get()) m->OnSwipeStart();
    };
    swipe->onDrag += [self](eng::Node*, eng::Vec2 d) {
      if (UIMainMenu* m = self.get()) m->OnSwipe(d.x);
    };
    swipe->onDragEnd += [self](eng::Node*) {
      if (UIMainMenu* m = self.get()) m->OnSwipeEnd();
    };
  }
  if (eng::EventListener* knob = dragger.get()) {
    knob->onDragStart += [self](eng::Node*) {
      if (UIMainMenu* m = self.get()) m->OnKnobStart();
    };
    knob->onDrag += [self](eng::Node*, eng::Vec2 d) {
      if (UIMainMenu* m = self.get()) m->OnKnobDrag(d.x);
    };
    knob->onDragEnd += [self](eng::Node*) {
      if (UIMainMenu* m = self.get()) m->OnKnobEnd();
    };
  }
}

// Picks the page in order of priority: the first page after the tutorial, the page before a newly
// opened stage, or the current stage. Stopping one page short lets OnCoverGone turn to the new
// stage in view of the player: with newScene 4 the menu opens on page 3 and then slides to 4.
int UIMainMenu::ChooseFirstPage() const {
  const GameMain* game = mGameMain.get();
  int page = 0;
  if (game && game->isTutorialBack) page = 0;
  else if (game && game->newScene > 0) page = game->newScene - 1;
  else if (mPrefs) page = mPrefs->curStage();
  // A current stage beyond the furthest reached one (a level entered by deep link)
  // must not leave the carousel on a page that does not exist.
  return std::clamp(page, 0, mMaxScene);
}

// Places strip, dot and knob at once, without slide or sound; page 2 puts the strip at x -2560. It
// does not reset the dot of an earlier page, so later changes go through ChangePage.
void UIMainMenu::ShowPage(int page) {
  mScene = page;
  SetStripX(static_cast<float>(page) * -PAGE_WIDTH);
  SetPoint(page, POINT_CURRENT);
  MoveKnob(page);
}

// Updates the dots, the knob and mScene but leaves the strip where it is; the caller moves it. The
// early return matters for knob drags, which call this on every movement.
void UIMainMenu::ChangePage(int page, bool sound) {
  if (page == mScene) return;
  // The old dot has to be repainted while mScene still names the page being left.
  SetPoint(mScene, POINT_OTHER);
  SetPoint(page, POINT_CURRENT);
  MoveKnob(page);
  mScene = page;
  if (sound && mAudio) mAudio->PlaySound(Audio::SWAP);
}

void UIMainMenu::SetPoint(int page, const char* sprite) {
  // The layout may hold fewer dots than there are pages, so a page without a dot is skipped.
  if (page < 0 || page >= static_cast<int>(points.size())) return;
  WidgetExtension::SetSprite(points[static_cast<size_t>(page)].get(), sprite);
}

void UIMainMenu::MoveKnob(int page) {
  eng::EventListener* knob = dragger.get();
  if (!knob || page < 0 || page >= static_cast<int>(points.size()) || !points[static_cast<size_t>(page)]) return;
  const eng::Vec3 dot = points[static_cast<size_t>(page)]->transform()->localPosition();
  eng::Transform* t = knob->transform();
  // The knob takes the dot's x and y but keeps its own depth. Copying local positions relies on
  // both having the same parent, the dot row.
  t->SetLocalPosition(eng::Vec3(dot.x, dot.y, t->localPosition().z));
}

float UIMainMenu::stripX() const {
  const eng::Transform* t = T(scenes);
  return t ? t->localPosition().x : 0;
}

void UIMainMenu::SetStripX(float x) {
  eng::Transform* t = T(scenes);
  if (!t) return;
  eng::Vec3 p = t->localPosition();
  p.x = x;
  t->SetLocalPosition(p);
}

// The target comes from mScene, so ChangePage has to run before this. Killing the previous slide
// first keeps two tweens from pulling the strip to different places.
void UIMainMenu::SlideToPage(float delay) {
  mScenesTweener.Kill();
  eng::Transform* t = T(scenes);
  if (!t) return;
  mScenesTweener = eng::DOLocalMoveX(t, static_cast<float>(mScene) * -PAGE_WIDTH, PAGE_SLIDE_TIME).SetDelay(delay);
}

void UIMainMenu::OnSwipeStart() {
  // A slide still running would fight the finger for the strip's position.
  mScenesTweener.Kill();
  mOffset = 0;
}

void UIMainMenu::OnSwipe(float dx) {
  mOffset += dx;
  // The strip follows the finger without limits, so it can be pulled past either end or onto the
  // locked page; OnSwipeEnd brings it back.
  SetStripX(stripX() + dx);
}

void UIMainMenu::OnSwipeEnd() {
  // A swipe turns one page at most, however long it is. From page 2 an offset of 100 leads to page
  // 1 and -100 to page 3, if that stage is reached; exactly 64 either way changes nothing.
  if (mOffset > SWIPE_DISTANCE && mScene > 0) ChangePage(mScene - 1, true);
  else if (mOffset < -SWIPE_DISTANCE && mScene < mMaxScene) ChangePage(mScene + 1, true);
  SlideToPage(0);
}

void UIMainMenu::OnKnobStart() {
  mScenesTweener.Kill();
  // The drag is worked out from this starting position and the total offset, not step by step from
  // the clamped strip.
  mStartPosX = stripX();
  mTotalOffset = 0;
}

void UIMainMenu::OnKnobDrag(float dx) {
  mTotalOffset += dx;
  // Dragging the knob right moves the strip left, 40 units for each unit dragged. From page 0, a
  // drag of 32 gives x -1280, which is page 1.
  const float x =
      std::clamp(mStartPosX - DRAGGER_RATIO * mTotalOffset, static_cast<float>(mMaxScene) * -PAGE_WIDTH, 0.0f);
  SetStripX(x);
  // Rounding picks the nearest page: x -600 is 0.47 pages and stays on 0, while x -640 is exactly
  // half and rounds up to 1.
  const int page = std::clamp(static_cast<int>(std::lround(std::fabs(x) / PAGE_WIDTH)), 0, mMaxScene);
  // Silent, because one drag can run across many pages.
  ChangePage(page, false);
}

void UIMainMenu::OnKnobEnd() { SlideToPage(0); }

// ---- entrance and slides ----

void UIMainMenu::PlayEntrance() {
  eng::Node* cover = loading.get();
  const float h = Phone::ScaledHeight();
  // The menu rises by one screen height in the same time as the cover below, so the two move as
  // one sheet.
  PlayShowAnim(ENTRANCE_TIME);
  if (!cover) {
    // Without a cover the pending turn to a new stage must still take place.
    OnCoverGone();
    return;
  }
  UILoading::Layout(tex.get(), loadingText.get());
  // Exactly one screen high, so that one screen's slide takes it out of view.
  if (eng::Widget* back = coverBg.get()) back->SetSize(std::max(back->width(), Phone::ScaledWidth()), h);
  cover->SetActive(true);
  eng::Ref<UIMainMenu> self(this);
  TweenHelper::DOLocalMoveYNew(cover->transform(), 0, h, ENTRANCE_TIME).OnComplete([self] {
    if (UIMainMenu* m = self.get()) m->OnCoverGone();
  });
}

void UIMainMenu::OnCoverGone() {
  if (eng::Node* cover = loading.get()) cover->SetActive(false);
  GameMain* game = mGameMain.get();
  // A negative newScene means that no new stage is waiting to be shown.
  if (!game || game->newScene < 0) return;
  if (mScene < mMaxScene) ChangePage(mScene + 1, true);
  SlideToPage(NEW_STAGE_DELAY);
  // Passes on the value that the check above treats as nothing pending, so the page turn is not
  // repeated.
  game->ChangeNewScene(-1);
}

// No tween handles are kept here; OnBtnCharacterClick stops these slides through their transforms
// instead.
void UIMainMenu::PlayShowAnim(float duration) {
  const float h = Phone::ScaledHeight();
  if (eng::Transform* t = T(point)) TweenHelper::DOLocalMoveYNew(t, -h, 0, duration);
  if (eng::Transform* t = T(scenes)) TweenHelper::DOLocalMoveYNew(t, -h, 0, duration);
  if (eng::Transform* t = T(topLeft)) TweenHelper::DOLocalMoveXNew(t, -GROUP_OFFSET, 0, duration);
  if (eng::Transform* t = T(topRight)) TweenHelper::DOLocalMoveXNew(t, GROUP_OFFSET, 0, duration);
}

void UIMainMenu::OnBtnCharacterClick() {
  // Ignores further clicks while the slide-out runs, which would otherwise restart it.
  if (mIsTweening) return;
  if (mPrefs) mPrefs->RemoveRedPoint();
  if (eng::Node* r = redPoint.get()) r->SetActive(false);
  mIsTweening = true;
  // Whatever slide is still running (the entrance, a page turn) gives way.
  for (eng::Transform* t : {T(point), T(scenes), T(topLeft), T(topRight)}) eng::DOKill(t);
  // A page turn may have just been stopped halfway, so the strip is set squarely on the current
  // page before it leaves.
  SetStripX(static_cast<float>(mScene) * -PAGE_WIDTH);
  const float h = Phone::ScaledHeight();
  eng::DOLocalMoveY(T(point), -h, SLIDE_OUT_TIME);
  eng::DOLocalMoveY(T(scenes), -h, SLIDE_OUT_TIME);
  eng::DOLocalMoveX(T(topLeft), -GROUP_OFFSET, SLIDE_OUT_TIME);
  // The last slide carries the completion callback, as all of them take the same time. If this
  // group is missing, the slide-out finishes at once; otherwise mIsTweening would stay set and
  // block the button.
  eng::Transform* right = T(topRight);
  if (!right) {
    FinishSlideOut();
    return;
  }
  eng::Ref<UIMainMenu> self(this);
  eng::DOLocalMoveX(right, GROUP_OFFSET, SLIDE_OUT_TIME).OnComplete([self] {
    if (UIMainMenu* m = self.get()) m->FinishSlideOut();
  });
}

void UIMainMenu::FinishSlideOut() {
  mIsTweening = false;
  UIMain* ui = mUIMain.get();
  if (!ui) {
    // Nothing to slide aside for: come straight back.
    PlayShowAnim(ENTRANCE_TIME);
    return;
  }
  Close();
  ui->ShowUICharacter();
}

void UIMainMenu::OnBtnStoreClick() {
  if (UIMain* ui = mUIMain.get()) ui->ShowUIStore();
}

void UIMainMenu::OnBtnSettingsClick() {
  if (UIMain* ui = mUIMain.get()) ui->ShowUISettings();
}

void UIMainMenu::OnBtnSpinClick() {
  UIMain* ui = mUIMain.get();
  // Logged for each press, while SPIN_SHOW follows only when a video is ready, so the two counts
  // differ by the presses that led to the video notice.
  Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_VIDEO, SPIN_SHOULD_SHOW);
  if (!Platform::IsVideoAdsReady()) {
    if (ui) ui->ShowUIVideo();
    return;
  }
  Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_VIDEO, SPIN_SHOW);
  if (ui) ui->ShowUISpin();
}

void UIMainMenu::OnClickTutorial() {
  if (GameMain* game = mGameMain.get()) game->GoToTutorial();
}

// Both indices start at 0, and the warning prints them from 1: scene 2, level 0 reads as "3-1".
void UIMainMenu::OnClickLevel(int scene, int level) {
  GameMain* game = mGameMain.get();
  if (!game) {
    // Without the game-flow controller no level can load; an opened loading
    // overlay would never close.
    eng::Log::Warning("UIMainMenu: no game-flow controller to enter level " + std::to_string(scene + 1) + "-" +
                      std::to_string(level + 1));
    return;
  }
  Platform::ForceHideAdsBannner();
  if (UIMain* ui = mUIMain.get()) ui->ShowUILoading();
  game->EnterLevel(scene, level);
}

}  // namespace game
