// Input events of the UI camera, delivered to every enabled component of the
// pressed widget's node that implements this interface (buttons, listeners).
#pragma once
#include "engine/core/MathUtil.h"

namespace eng {

class UIEventHandler {
 public:
  virtual ~UIEventHandler() = default;
  // True when a finger goes down on the widget; false when that finger lifts,
  // wherever it is then.
  virtual void OnPress(bool pressed) {}
  // The finger lifted over the widget it pressed without having dragged.
  virtual void OnClick() {}
  // The finger moved beyond the drag threshold.
  virtual void OnDragStart() {}
  // Movement since the last drag event in UI units (the first one carries the whole
  // movement since the press).
  virtual void OnDrag(const Vec2& delta) {}
  virtual void OnDragEnd() {}
};

}  // namespace eng
