/*
 * Ties the menu scene's screens to one root and keeps the shown gold in step with PrefsManager.
 * Start takes the first balance without counting and registers for GOLD_CHANGE; later messages go
 * through ChangeGold to CountTo, while UpdateGold reads the balance itself. mGold holds the target
 * of the last count, not the number on the label at that moment. Each Update handles the back key
 * and then refits the anchors, which does nothing until the canvas size changes.
 */
#include "game/ui/UIMain.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/data/DataExtension.h"
#include "game/data/PrefsManager.h"
#include "game/screens/UIMainMenu.h"
#include "game/services/MsgCenter.h"
#include "game/services/MsgKey.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/UIPlaceholder.h"
#include "game/ui/UIScreen.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(UIMain)

namespace {
bool IsOpen(const eng::Ref<UIScreen>& s) { return s && s->isOpen(); }
void Open(const eng::Ref<UIScreen>& s) {
  if (UIScreen* screen = s.get()) screen->Open();
}
}  // namespace

void UIMain::Describe(eng::FieldVisitor& v) {
  v.Field("uiMainMenu", uiMainMenu);
  v.Field("uiCharacter", uiCharacter);
  v.Field("uiStore", uiStore);
  v.Field("uiSettings", uiSettings);
  v.Field("uiSpin", uiSpin);
  v.Field("uiExit", uiExit);
  v.Field("uiVideo", uiVideo);
  v.Field("uiLoading", uiLoading);
  v.Field("gold", gold);
  v.Field("goldSprite", goldSprite);
  v.Field("goldTab", goldTab);
  v.Field("anchors", anchors);
}

void UIMain::Start() {
  mRoot = node()->GetComponent<eng::UIRoot>();
  MsgCenter::AddListener(MsgKey::GOLD_CHANGE, this, [this](const std::any& message) { ChangeGold(message); });
  const PrefsManager* prefs = PrefsManager::Instance();
  mGold = prefs ? prefs->gold() : 0;
  WidgetExtension::SetText(gold.get(), mGold);
  // A missing anchor still adds an entry, so that index i means the same node in both lists in
  // FitCanvas.
  for (const auto& a : anchors) mAnchorPositions.push_back(a ? a->transform()->localPosition() : eng::Vec3(0));
  FitCanvas();
}

void UIMain::OnDestroy() {
  // The listener captures this, so it has to go before the object does.
  MsgCenter::RemoveListener(MsgKey::GOLD_CHANGE, this);
  SceneSingleton<UIMain>::OnDestroy();
}

void UIMain::Update() {
  if (eng::Input::KeyDown(eng::Key::Back)) OnBackKey();
  FitCanvas();
}

void UIMain::ReportState(nlohmann::json& state) const { state["menu"]["mGold"] = mGold; }

void UIMain::FitCanvas() {
  const eng::UIRoot* root = mRoot.get();
  if (!root) return;
  const eng::Vec2 size = root->activeSize();
  // A canvas that has no size yet is skipped and not remembered, so the fit is tried again next
  // frame.
  if (size == mCanvasSize || size.x <= 0 || size.y <= 0) return;
  mCanvasSize = size;
  // A 1600 x 720 canvas over a 1280 x 720 reference gives (1.25, 1): an anchor at x = 500 moves to
  // 625 and keeps its y.
  const eng::Vec2 stretch(size.x / static_cast<float>(root->manualWidth), size.y / static_cast<float>(root->manualHeight));
  for (size_t i = 0; i < anchors.size() && i < mAnchorPositions.size(); ++i) {
    if (eng::Node* a = anchors[i].get()) {
      // Scaling starts from the positions saved in Start, so repeated resizes do not add up.
      const eng::Vec3& p = mAnchorPositions[i];
      a->transform()->SetLocalPosition(eng::Vec3(p.x * stretch.x, p.y * stretch.y, p.z));
    }
  }
}

// ---- back key ----

void UIMain::OnBackKey() {
  if (IsOpen(uiLoading)) return;
  // The first open screen in this order takes the key alone: with the store and the exit dialog
  // both open, one press reaches only the store.
  for (const eng::Ref<UIScreen>* s : {&uiVideo, &uiSpin, &uiStore, &uiSettings, &uiCharacter, &uiExit}) {
    if (IsOpen(*s)) {
      (*s)->Back();
      return;
    }
  }
  const UIMainMenu* menu = uiMainMenu.get();
  if (menu && menu->isTweening()) return;
  Open(uiExit);
}

// ---- screens ----

void UIMain::ShowUIVideo() { Open(uiVideo); }
void UIMain::ShowUISettings() { Open(uiSettings); }
void UIMain::ShowUISpin() { Open(uiSpin); }
void UIMain::ShowUILoading() { Open(uiLoading); }

void UIMain::ShowUIStore() {
  if (!IsOpen(uiSpin)) Open(uiStore);
}

void UIMain::ShowUICharacter() {
  UIScreen* character = uiCharacter.get();
  if (!character) {
    // The menu has already slid aside: without a character screen it comes back.
    eng::Log::Warning("UIMain: this scene has no character screen; back to the menu");
    GoToMainMenu();
    return;
  }
  // The stand-in screen brings the player back to the menu when it closes.
  if (auto* placeholder = dynamic_cast<UIPlaceholder*>(character)) {
    // The callback outlives this call, so it holds a reference that is checked when it runs
    // instead of a bare this.
    eng::Ref<UIMain> self(this);
    placeholder->onBack = [self] {
      if (UIMain* ui = self.get()) ui->GoToMainMenu();
    };
  }
  character->Open();
}

void UIMain::GoToMainMenu() {
  UIMainMenu* menu = uiMainMenu.get();
  if (!menu) return;
  menu->Open();
  menu->PlayShowAnim(SHOW_MENU_TIME);
}

// ---- positions ----

eng::Vec3 UIMain::GetUILocalPos(const eng::Vec3& world) const { return transform()->InverseTransformPoint(world); }

eng::Vec3 UIMain::GetUILocalPos(const eng::Component* component) const {
  return component ? GetUILocalPos(component->node()->transform()->position()) : eng::Vec3(0);
}

eng::Vec3 UIMain::GetGoldLocalPos() const { return GetUILocalPos(goldSprite.get()); }

// ---- gold ----

void UIMain::ChangeGold(const std::any& message) {
  // The pointer form of any_cast gives null for another type, so a message that holds no int is
  // ignored.
  if (const int* g = std::any_cast<int>(&message)) ChangeGold(*g);
}

void UIMain::ChangeGold(int newGold) {
  // Changes dropped here are not replayed: mGold stays behind until UpdateGold or the next change
  // that is listened to.
  if (mIsStopListen) return;
  if (IsOpen(uiStore)) {
    // The shop counts its own display; this one only keeps up.
    mGoldTween.Kill();
    mGoldTabTween.Kill();
    if (eng::Node* tab = goldTab.get()) tab->transform()->SetLocalScale(eng::Vec3(1));
    WidgetExtension::SetText(gold.get(), newGold);
    mGold = newGold;
    return;
  }
  CountTo(newGold, false);
}

void UIMain::UpdateGold() {
  const PrefsManager* prefs = PrefsManager::Instance();
  const int newGold = prefs ? prefs->gold() : 0;
  if (newGold == mGold) {
    WidgetExtension::SetText(gold.get(), mGold);
    return;
  }
  CountTo(newGold, true);
}

void UIMain::CountTo(int newGold, bool unscaled) {
  const float duration = TweenHelper::GoldCountTime(newGold - mGold);
  // A new count replaces one still running, so two never write the label in turn.
  mGoldTween.Kill();
  mGoldTabTween.Kill();
  if (eng::Node* tab = goldTab.get()) {
    mGoldTabTween = TweenHelper::DOPulse(tab->transform(), PULSE_SCALE, PULSE_TIME, duration).SetUpdate(unscaled);
  }
  // mGold is still the old target here: from 100 to 150 the label counts up from 100. A change to
  // 180 during that count starts from 150, whatever number the label has reached.
  mGoldTween = TweenHelper::DONumber(gold.get(), mGold, newGold, duration).SetUpdate(unscaled);
  mGold = newGold;
}

}  // namespace game
