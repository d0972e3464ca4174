// The main menu's UI root: opens the menu's screens, routes the back key by a fixed
// priority, plays the menu's music, and shows the player's gold with a counter that
// counts to each new balance while the gold box pulses.
#pragma once
#include <any>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneSingleton.h"

namespace eng {
class Label;
class Widget;
class UIRoot;
}  // namespace eng

namespace game {

class UIMainMenu;
class UIScreen;

class UIMain : public SceneSingleton<UIMain> {
  ENG_COMPONENT(UIMain)
 public:
  // The gold box pulses to this scale and back, one way in PULSE_TIME.
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_TIME = 0.06f;
  static constexpr float SHOW_MENU_TIME = 0.3f;

  eng::Ref<UIMainMenu> uiMainMenu;
  eng::Ref<UIScreen> uiCharacter, uiStore, uiSettings, uiSpin, uiExit, uiVideo, uiLoading;
  eng::Ref<eng::Label> gold;
  // The coin icon, where flying coins land.
  eng::Ref<eng::Widget> goldSprite;
  eng::Ref<eng::Node> goldTab;
  // Nodes placed for the 1280 x 720 reference canvas that keep their place relative
  // to the canvas's edges on other screen shapes (the corners' button groups).
  std::vector<eng::Ref<eng::Node>> anchors;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ReportState(nlohmann::json& state) const override;

  void ShowUIVideo();
  void ShowUICharacter();
  void ShowUISettings();
  void ShowUISpin();
  void ShowUILoading();
  // Not over the prize wheel.
  void ShowUIStore();
  // Brings the menu back with its show animation (the character screen's way home).
  void GoToMainMenu();

  // A world point, or a component's position, in this root's local space.
  eng::Vec3 GetUILocalPos(const eng::Vec3& world) const;
  eng::Vec3 GetUILocalPos(const eng::Component* component) const;
  eng::Vec3 GetGoldLocalPos() const;

  // The "GoldChange" listener; the message carries the new balance.
  void ChangeGold(const std::any& message);
  void ChangeGold(int newGold);
  // Counts to the store's balance on unscaled time.
  void UpdateGold();
  void StopListen() { mIsStopListen = true; }
  void ContinueListen() { mIsStopListen = false; }
  void TryShowBanner() {}

  int shownGold() const { return mGold; }
  const eng::Tween& goldTween() const { return mGoldTween; }
  const eng::Tween& goldTabTween() const { return mGoldTabTween; }

 private:
  void OnBackKey();
  void CountTo(int newGold, bool unscaled);
  // Follows the canvas's size: the anchors keep to its edges.
  void FitCanvas();

  int mGold = 0;
  bool mIsStopListen = false;
  eng::Tween mGoldTween, mGoldTabTween;
  eng::Vec2 mCanvasSize{0};
  eng::Ref<eng::UIRoot> mRoot;
  std::vector<eng::Vec3> mAnchorPositions;
};

}  // namespace game
