// Routes the frame's fingers to widgets through the UI cameras. A finger belongs to
// the top-most widget under it when it goes down (panel depth, then widget depth,
// then the later node in tree order) until it lifts: press, drag start / drag /
// drag end past the camera's threshold, press released, and a click when it lifts
// over the same widget without having dragged. Fingers are independent by id.
#pragma once
#include <map>
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/ui/UICamera.h"

namespace eng {

class Input;
class Node;
struct TouchEvent;

class UISystem {
 public:
  UISystem();
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Called by the engine once per frame, first thing, with the frame's fingers.
  void ProcessInput(Input& input);
  void HandleTouch(const TouchEvent& e);

  // The node of the top-most widget that a touch at `screen` (pixels) would hit,
  // or null; `camera` (optional) receives the camera that saw it.
  Node* HitTest(const Vec2& screen, UICamera** camera = nullptr) const;
  // Screen pixels of a widget's centre (its hit box's when it has one), where a
  // finger would press it; a node without a widget gives its position.
  Vec2 ScreenPointOf(const Node* node) const;

  bool IsPressed(const Node* node) const;
  // Fingers down now, and one of them by id (null when it is not down).
  int touchCount() const { return static_cast<int>(mFingers.size()); }
  const UITouch* touch(int id) const;
  // Forgets every finger without sending events (a scene change).
  void Reset() { mFingers.clear(); }
  // The finger and the camera of the event being delivered; null outside event callbacks.
  const UITouch* currentTouch() const { return mCurrentTouch; }
  UICamera* currentCamera() const { return mCurrentCamera; }

 private:
  struct Finger {
    UITouch touch;
    Ref<UICamera> camera;
    bool released = false;
  };
  enum class Event { PressDown, PressUp, Click, DragStart, Drag, DragEnd };

  void Began(int id, const Vec2& pos);
  void Moved(const std::shared_ptr<Finger>& f, const Vec2& pos);
  void Ended(int id, const Vec2& pos, bool cancelled);
  void Dispatch(const std::shared_ptr<Finger>& f, Event event, const Vec2& delta = Vec2(0));
  Vec2 ToUIUnits(const Node* pressed, const Vec2& pixels) const;

  std::map<int, std::shared_ptr<Finger>> mFingers;
  const UITouch* mCurrentTouch = nullptr;
  UICamera* mCurrentCamera = nullptr;
};

}  // namespace eng
