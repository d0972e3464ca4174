// Base of every screen: a screen is open exactly while its node is active; opening
// activates the node (an open screen is not restarted) and the screen closes itself
// by deactivating its node, as a rule from Back.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class UIScreen : public BaseComponent {
 public:
  bool IsScreen() const override { return true; }
  bool isOpen() const { return node() && node()->activeInHierarchy(); }
  void Open() {
    if (node() && !node()->activeSelf()) node()->SetActive(true);
  }
  void Close() {
    if (node()) node()->SetActive(false);
  }
  // The device's back key, or the screen's own close button.
  virtual void Back() { Close(); }
};

// A screen with no behaviour of its own yet beyond opening and closing.
class UIPlainScreen : public UIScreen {
  ENG_COMPONENT(UIPlainScreen)
};

}  // namespace game
