// The camera that sees the UI: touches are hit-tested against the active widgets
// with hit boxes on the layers it receives events from. With several UI cameras the
// one of highest depth that hits something wins. During an event callback
// `currentTouch` describes the finger that caused it. Widgets are drawn and touched
// through their UI root's canvas, not through the camera's projection; an
// orthographic camera on the same node is kept seeing that canvas (its size half the
// canvas height), so that whatever else it draws (particles, models on the UI layers)
// and its screen-to-world conversions agree with the widgets at any screen shape.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

class Node;
class UIRoot;

// One finger as the UI sees it.
struct UITouch {
  int id = 0;
  Vec2 position{0};       // screen pixels, origin bottom-left
  Vec2 pressPosition{0};  // where it went down
  Vec2 delta{0};          // last movement, UI units of the pressed widget's root
  Vec2 pixelDelta{0};     // last movement in pixels
  Ref<Node> pressed;      // the widget node that owns this finger (may be gone)
  Ref<Node> current;      // the widget node under the finger now
  bool dragStarted = false;
};

class UICamera : public Component {
  ENG_COMPONENT(UICamera)

 public:
  LayerMask eventReceiverMask{0xFFFFFFFFu};
  float depth = 0;
  // Pixels a finger may move before the press turns into a drag (and is no click).
  float dragThreshold = 10;

  void Describe(FieldVisitor& v) override;
  void LateUpdate() override;
  // The UI root whose canvas this camera shows: the one above it, else the first
  // root node of its scene with a UI root on a layer the camera draws.
  UIRoot* root() const;

  // The finger and the camera of the event being delivered, as the current engine's UI
  // system knows them (see UISystem); null outside event callbacks and with no engine.
  // They read as pointers: `UICamera::currentTouch->delta`.
  struct CurrentTouch {
    operator const UITouch*() const;
    const UITouch* operator->() const { return *this; }
  };
  struct CurrentCamera {
    operator UICamera*() const;
    UICamera* operator->() const { return *this; }
  };
  static constexpr CurrentTouch currentTouch{};
  static constexpr CurrentCamera current{};
  // A finger is down on this node now.
  static bool IsPressed(const Node* node);
};

}  // namespace eng
