// The level scene's screen manager: opens the in-level screens for the level
// controller and the screens themselves, routes the back key by a fixed priority,
// and keeps the failure streak that offers the level skip.
#pragma once
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class UIGame;
class UIFinal;
class UIScreen;
class UIAnim;
class PrefsManager;

class UIManager : public SceneSingleton<UIManager> {
  ENG_COMPONENT(UIManager)
 public:
  eng::Ref<UIGame> uiGame;
  eng::Ref<UIScreen> uiExit, uiStore, uiSkip, uiBack, uiVideo, uiRate, uiHint, uiLoading, uiSpin,
      uiUnlockProgress, uiNewDec, uiFreeNinja, uiDarts, uiChest;
  eng::Ref<UIFinal> uiFinal;
  eng::Ref<UIAnim> uiAnim;

  // The flip direction when no progress store exists.
  bool isGainer = false;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void ShowUIFinal(bool isLand);
  void ShowUISkip();
  void ShowUIBack();
  void ShowUIStore();
  void ShowUIRate();
  void ShowUIVideo();
  void ShowUILoading();
  void ShowUISpin();
  void ShowUIUnlockProgress();
  void ShowUINewDec();
  void ShowUIChest();
  void ShowUIDarts();
  // The free-ninja screen for a ninja the chest or the darts just gave; while that
  // screen is only a placeholder, the flow goes on as if the player had closed it.
  void ShowUnlockNinja(int index);
  // The free-ninja screen closed: a chest under it leads on to the results.
  void UnlockNinjaBack();
  void TryCloseUIFinal();
  // The transition curtain: pauses the game (ShowUIAnim) or not (SwitchUIAnim),
  // runs onMid while the screen is covered and onComplete at the end. Without a
  // curtain in the scene both run at once.
  void ShowUIAnim(std::function<void()> onMid, std::function<void()> onComplete);
  void SwitchUIAnim(std::function<void()> onMid, std::function<void()> onComplete);
  void TryShowUIHint();
  void ChangeGainer() { isGainer = !isGainer; }
  void TryShowBanner() {}
  // A world position, or where a node or component sits, in the local space of this
  // manager's node (the origin for a missing node or component).
  eng::Vec3 GetUILocalPos(const eng::Vec3& world) const;
  eng::Vec3 GetUILocalPos(const eng::Node* node) const;
  eng::Vec3 GetUILocalPos(const eng::Component* component) const;

  int deadCount() const { return mDeadCount; }
  int lastScene() const { return mLastScene; }
  int lastLevel() const { return mLastLevel; }

 private:
  static bool IsOpen(const UIScreen* s);
  void OpenAnim(bool isSwitch, std::function<void()> onMid, std::function<void()> onComplete);
  static void Open(UIScreen* s);
  void OnBackKey();

  int mLastScene = -1;
  int mLastLevel = -1;
  int mDeadCount = 0;
  PrefsManager* mPrefs = nullptr;
};

}  // namespace game
