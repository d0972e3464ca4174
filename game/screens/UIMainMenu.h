// The main-menu screen: the stage carousel (one page per reached stage and the next,
// page dots with a knob), the two button groups with the character badge, and the
// loading cover that slides away as the menu comes in. Level choices go to the
// game-flow controller; the menu slides aside for the character screen.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

namespace eng {
class EventListener;
class Sprite;
class Widget;
}  // namespace eng

namespace game {

class SceneDisplay;
class PrefsManager;
class GameMain;
class UIMain;
class AudioManager;

class UIMainMenu : public UIScreen {
  ENG_COMPONENT(UIMainMenu)
 public:
  static constexpr int STAGE_COUNT = 17;
  // Page p sits where the strip's local x is p x -PAGE_WIDTH.
  static constexpr float PAGE_WIDTH = 1280;
  // How far the button groups slide in from beside the screen.
  static constexpr float GROUP_OFFSET = 300;
  // A swipe longer than this turns the page.
  static constexpr float SWIPE_DISTANCE = 64;
  // The knob scrolls the pages this many times as far as it is dragged.
  static constexpr float DRAGGER_RATIO = 40;
  static constexpr float PAGE_SLIDE_TIME = 0.4f;
  static constexpr float ENTRANCE_TIME = 0.35f;
  static constexpr float SLIDE_OUT_TIME = 0.35f;
  static constexpr float NEW_STAGE_DELAY = 0.2f;
  // The dot of the page shown, and of a page the paging has left.
  static constexpr const char* POINT_CURRENT = "fanyedian01";
  static constexpr const char* POINT_OTHER = "fanyedian02";
  static constexpr const char* SCENE_NAMES[STAGE_COUNT] = {
      "Ninja Courtyard",   "Bamboo Shrine",   "Graffiti Skatepark", "Camp Cactus",    "Moonlight Cruiser",
      "Rooftop Onsen",     "Misty Valley",    "Sun Castle",         "KOI SQUARE",     "ZEN GARDEN",
      "Parkour Academy",   "Blizzard Village", "Twilight Vessel",   "Urban Oasis",    "Magma Temple",
      "Celeste Cathedral", "Windmill Resort"};

  std::vector<eng::Ref<SceneDisplay>> sceneDisplays;
  std::vector<eng::Ref<eng::Sprite>> points;
  // The swipe area; the tiles pass their drags on to it.
  eng::Ref<eng::EventListener> bg;
  // The strip holding every page.
  eng::Ref<eng::Node> scenes;
  // The row of dots, with the knob among them.
  eng::Ref<eng::Node> point;
  eng::Ref<eng::EventListener> dragger;
  eng::Ref<eng::Node> redPoint;
  // The loading cover: its node, picture, label, and the backing that hides the menu.
  eng::Ref<eng::Node> loading;
  eng::Ref<eng::Widget> tex;
  eng::Ref<eng::Node> loadingText;
  eng::Ref<eng::Widget> coverBg;
  eng::Ref<eng::Node> topLeft, topRight;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;
  void ReportState(nlohmann::json& state) const override;

  void OnBtnCharacterClick();
  void OnBtnStoreClick();
  void OnBtnSettingsClick();
  void OnBtnSpinClick();
  void OnClickTutorial();
  // A level tile's click.
  void OnClickLevel(int scene, int level);
  // The groups and the carousel come in from beside and below the screen.
  void PlayShowAnim(float duration);

  // The menu is sliding out towards the character screen.
  bool isTweening() const { return mIsTweening; }
  int curPage() const { return mScene; }
  int maxScene() const { return mMaxScene; }
  float stripX() const;

 private:
  void InitCarousel();
  int ChooseFirstPage() const;
  void ShowPage(int page);
  void ChangePage(int page, bool sound);
  void MoveKnob(int page);
  void SetPoint(int page, const char* sprite);
  void SlideToPage(float delay);
  void SetStripX(float x);
  void PlayEntrance();
  void OnCoverGone();
  void FinishSlideOut();

  void OnSwipeStart();
  void OnSwipe(float dx);
  void OnSwipeEnd();
  void OnKnobStart();
  void OnKnobDrag(float dx);
  void OnKnobEnd();

  int mMaxScene = 0;
  int mScene = 0;
  float mOffset = 0;
  eng::Tween mScenesTweener;
  float mStartPosX = 0;
  float mTotalOffset = 0;
  bool mIsTweening = false;
  PrefsManager* mPrefs = nullptr;
  eng::Ref<GameMain> mGameMain;
  eng::Ref<UIMain> mUIMain;
  eng::Ref<AudioManager> mAudio;
};

}  // namespace game
