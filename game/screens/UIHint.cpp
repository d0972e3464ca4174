/*
 * Plays a timed two-page hint and then offers a button that closes it. OnEnable fills in the
 * texts, resets which parts are visible and builds one sequence that drives everything after that;
 * no per-frame code is involved. With POP_TIME 0.5 and PAGE_TIME 1.5, the second page replaces the
 * first at 2 seconds and the button appears at 4. The sequence is dropped when the screen is
 * disabled, and the next enable starts again from page one.
 */
#include "game/screens/UIHint.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/data/PrefsManager.h"
#include "game/screens/LevelDisplay.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/NodeSteps.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(UIHint)

namespace {
// A pop-in of the node, or a pause of the same length when the layout lacks it, so
// the pages keep their timing.
void AppendPop(eng::Sequence& s, const eng::Ref<eng::Node>& n, float duration) {
  if (eng::Node* node = n.get()) {
    s.Append(TweenHelper::DOScaleBig(node->transform(), duration));
  } else {
    s.AppendInterval(duration);
  }
}
}  // namespace

void UIHint::Describe(eng::FieldVisitor& v) {
  v.Field("hint1", hint1);
  v.Field("hint2", hint2);
  v.Field("firstHint", firstHint);
  v.Field("hintText", hintText);
  v.Field("hintText2", hintText2);
  v.Field("btn", btn);
}

void UIHint::OnEnable() {
  const PrefsManager* prefs = PrefsManager::Instance();
  // Without a preferences manager the stage counts as 0, so the greeting names the first stage and
  // the two hint lines below are set as well.
  const int stage = prefs ? prefs->curStage() : 0;
  WidgetExtension::SetText(firstHint.get(), "Welcome to " + LevelDisplay::LevelName(stage, PrefsManager::MAX_LEVEL - 1) + "!");
  // The hint only opens on the first stage; any other stage keeps the authored lines.
  if (stage == 0) {
    WidgetExtension::SetText(hintText.get(), "Perform more cool tricks here with the");
    WidgetExtension::SetText(hintText2.get(), "aid of Trampoline! Good luck to you!");
  }

  SetActive(btn, false);
  SetActive(hint1, true);
  SetActive(hint2, false);
  // A sequence left from an earlier enable would still run its callbacks and switch pages in the
  // middle of the new run.
  mSequence.Kill();
  eng::Ref<UIHint> self(this);
  mSequence = eng::Tweens::NewSequence();
  mSequence.SetTarget(this);
  AppendPop(mSequence, hint1, POP_TIME);
  // The swap comes before the second pop is appended, so hint2 is already active when its scaling
  // starts.
  mSequence.AppendInterval(PAGE_TIME).AppendCallback([self] {
    if (!self) return;
    SetActive(self->hint1, false);
    SetActive(self->hint2, true);
  });
  AppendPop(mSequence, hint2, POP_TIME);
  mSequence.AppendInterval(PAGE_TIME).AppendCallback([self] {
    if (self) SetActive(self->btn, true);
  });
  AppendPop(mSequence, btn, POP_TIME);
}

void UIHint::OnDisable() { mSequence.Kill(); }

bool UIHint::OnMessage(const std::string& method, const std::string& argument) {
  if (method == "OnBtnOKClick") {
    OnBtnOKClick();
    return true;
  }
  return UIScreen::OnMessage(method, argument);
}

}  // namespace game
