// The leave-the-level confirmation: pauses the game, shows the thresholds and what the
// best score and the missions reached; yes leaves for the main menu (after an
// interstitial when one is shown), no or the back key resumes play.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace game {

class PrefsManager;
class GameManager;
class UIManager;
class GameMain;

class UIBack : public UIScreen {
  ENG_COMPONENT(UIBack)
 public:
  // The backing's size and place for one mission or three, and where the panel sits.
  static constexpr float BG_WIDTH = 918;
  static constexpr float BG_HEIGHT_1 = 532;
  static constexpr float BG_Y_1 = 72;
  static constexpr float PANEL_Y_1 = -74;
  static constexpr float BG_HEIGHT_3 = 596;
  static constexpr float BG_Y_3 = 40;
  static constexpr float PANEL_Y_3 = -42;
  // The yes and no buttons sit this far above the backing's lower edge.
  static constexpr float BUTTONS_ABOVE_BOTTOM = 80;

  eng::Ref<eng::Node> panel;
  eng::Ref<eng::Sprite> bg1;
  eng::Ref<eng::Node> medal1, medal2;
  eng::Ref<eng::Label> score1, score2;
  eng::Ref<eng::Node> rank1, rank2;
  eng::Ref<eng::Label> mission1, mission2, mission3;
  eng::Ref<eng::Node> complete1, complete2, complete3;
  eng::Ref<eng::Node> unComplete1, unComplete2, unComplete3;
  eng::Ref<eng::Node> buttons;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;

  // No and the back key: play resumes.
  void Back() override;
  void OnBtnYesClick();

 private:
  void Fill();
  // The leave step, after the interstitial or at once.
  void ShowUIAnim();

  bool mHasInit = false;
  // Yes was pressed in this opening: further presses wait for the leave step.
  bool mLeaving = false;
  PrefsManager* mPrefs = nullptr;
  eng::Ref<GameManager> mGame;
  eng::Ref<UIManager> mUI;
  eng::Ref<GameMain> mGameMain;
};

}  // namespace game
