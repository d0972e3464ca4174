// Base of every screen: a screen is open exactly while its node is active; opening
// activates the node (an open screen is not restarted) and the screen closes itself
// by deactivating its node, as a rule from Back. Buttons bound in a layout reach a
// screen through ClickMessage; "Back" is understood by every screen.
#pragma once
#include <string>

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
  // A stand-in for a screen that a later update brings: flows that would open such a
  // screen on their own go on without it.
  virtual bool isPlaceholder() const { return false; }
  bool OnMessage(const std::string& method, const std::string& argument) override;

 protected:
  // A dialog's panel popping in as it opens; in unscaled time by default, so that it
  // also opens over a paused level.
  static void PopIn(eng::Node* panel, bool unscaled = true);
};

}  // namespace game
