/*
 * Runs the pause dialog over a level. OnEnable sets the time scale to 0, pops the panel in and
 * calls Fill, which draws the current level's record and lays the backing out for one or three
 * missions. Yes leads through OnBtnYesClick to ShowUIAnim, at once or from the advert's callback,
 * while Back just closes. Both ways out hide the banner and set the time scale back to 1.
 */
#include "game/screens/UIBack.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/Level.h"
#include "game/data/LevelInfo.h"
#include "game/data/PrefsManager.h"
#include "game/screens/LevelDisplay.h"
#include "game/services/Platform.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/UIManager.h"
#include "game/ui/NodeSteps.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(UIBack)

namespace {
// A mission text too wide for its label breaks at the space nearest its middle, so it
// reads as two lines rather than one shrunk line.
void SetMissionText(eng::Label* label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  // The size is read after SetText, so it measures the new text.
  if (label->printedSize().x <= label->width()) return;
  size_t best = std::string::npos;
  const double middle = text.size() / 2.0;
  for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1)) {
    // The strict comparison keeps the earlier space on a tie. "land on the roof" has 16 characters
    // and spaces at 4, 7 and 11; the middle is 8, so it breaks at 7.
    if (best == std::string::npos || std::fabs(i - middle) < std::fabs(best - middle)) best = i;
  }
  if (best == std::string::npos) return;
  std::string twoLines = text;
  twoLines[best] = '\n';
  label->SetText(twoLines);
}
}  // namespace

void UIBack::Describe(eng::FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("bg1", bg1);
  v.Field("medal1", medal1);
  v.Field("medal2", medal2);
  v.Field("score1", score1);
  v.Field("score2", score2);
  v.Field("rank1", rank1);
  v.Field("rank2", rank2);
  v.Field("mission1", mission1);
  v.Field("mission2", mission2);
  v.Field("mission3", mission3);
  v.Field("complete1", complete1);
  v.Field("complete2", complete2);
  v.Field("complete3", complete3);
  v.Field("unComplete1", unComplete1);
  v.Field("unComplete2", unComplete2);
  v.Field("unComplete3", unComplete3);
  v.Field("buttons", buttons);
}

void UIBack::OnEnable() {
  // The singletons are looked up on the first opening and reused after that.
  if (!mHasInit) {
    mHasInit = true;
    mPrefs = PrefsManager::Instance();
    mGame = GameManager::Instance();
    mUI = UIManager::Instance();
    mGameMain = GameMain::Instance();
  }
  // Yes leaves this flag set, so without the reset a later opening would ignore the button.
  mLeaving = false;
  if (GameMain* main = mGameMain.get()) main->TryShowBanner();
  eng::Time::SetTimeScale(0);
  PopIn(panel.get());
  Fill();
}

void UIBack::Fill() {
  // Without a store there is no record and no row: thresholds 0, every mark off.
  static const LevelInfo kNoRecord;
  const LevelInfo& record = mPrefs ? mPrefs->curLevelInfo() : kNoRecord;
  const Level* row = mPrefs ? mPrefs->curLevelData() : nullptr;
  const int best = record.maxScore;
  const bool reached2 = row && best >= row->score2;
  const bool reached3 = row && best >= row->score3;

  // The label names run one behind the thresholds: score1 shows row->score2 and score2 shows
  // row->score3.
  WidgetExtension::SetText(score1.get(), row ? row->score2 : 0);
  WidgetExtension::SetText(score2.get(), row ? row->score3 : 0);
  SetActive(rank1, reached2);
  SetActive(rank2, reached3);

  SetMissionText(mission1.get(), row ? row->challenge1 : std::string());
  SetActive(complete1, record.special1);
  SetActive(unComplete1, !record.special1);

  SetActive(medal1, reached2);
  if (reached2 && medal1) {
    WidgetExtension::SetSprite(medal1->GetComponent<eng::Sprite>(), reached3 ? LevelDisplay::MEDAL_PERFECT : LevelDisplay::MEDAL_PASSED);
  }

  const bool three = mGame && mGame->is3Missions();
  for (eng::Label* label : {mission2.get(), mission3.get()}) {
    if (label) label->node()->SetActive(three);
  }
  if (three) {
    SetMissionText(mission2.get(), row ? row->challenge2 : std::string());
    SetMissionText(mission3.get(), row ? row->challenge3 : std::string());
    SetActive(complete2, record.special2);
    SetActive(unComplete2, !record.special2);
    SetActive(complete3, record.special3);
    SetActive(unComplete3, !record.special3);
    SetActive(medal2, record.special1 && record.special2 && record.special3);
  } else {
    // The marks are switched separately from the mission labels, so they must be hidden here or
    // could stay on from an opening with three missions.
    for (auto* mark : {&complete2, &unComplete2, &complete3, &unComplete3}) SetActive(*mark, false);
    SetActive(medal2, record.special1);
  }

  // The backing's upper edge is at 338 in both layouts (72 + 266 and 40 + 298), so it grows
  // downwards.
  const float bgHeight = three ? BG_HEIGHT_3 : BG_HEIGHT_1;
  const float bgY = three ? BG_Y_3 : BG_Y_1;
  if (eng::Sprite* bg = bg1.get()) {
    bg->SetSize(BG_WIDTH, bgHeight);
    SetLocalY(bg->node(), bgY);
  }
  SetLocalY(panel.get(), three ? PANEL_Y_3 : PANEL_Y_1);
  // bgY - bgHeight / 2 is the lower edge: 72 - 266 + 80 = -114 for one mission, 40 - 298 + 80 =
  // -178 for three.
  SetLocalY(buttons.get(), bgY - bgHeight / 2 + BUTTONS_ABOVE_BOTTOM);
}

void UIBack::OnBtnYesClick() {
  // A second press would ask for another advert and leave twice.
  if (mLeaving) return;
  mLeaving = true;
  GameMain* main = mGameMain.get();
  // When this returns true the callback does the leaving, so the direct call below must be
  // skipped. The callback holds a Ref and tests it because the screen may be gone by then.
  if (main && main->TryShowAD(0, [self = eng::Ref<UIBack>(this)] {
        if (UIBack* back = self.get()) back->ShowUIAnim();
      }))
    return;
  ShowUIAnim();
}

void UIBack::ShowUIAnim() {
  Platform::ForceHideAdsBannner();
  // The time scale is global, so a 0 left here would carry over into the menu.
  eng::Time::SetTimeScale(1);
  if (GameMain* main = mGameMain.get()) {
    if (UIManager* ui = mUI.get()) ui->ShowUILoading();
    main->GoToMainMenu();
  } else {
    Close();
  }
}

void UIBack::Back() {
  Platform::ForceHideAdsBannner();
  eng::Time::SetTimeScale(1);
  Close();
}

bool UIBack::OnMessage(const std::string& method, const std::string& argument) {
  if (method == "OnBtnYesClick") {
    OnBtnYesClick();
    return true;
  }
  return UIScreen::OnMessage(method, argument);
}

}  // namespace game
