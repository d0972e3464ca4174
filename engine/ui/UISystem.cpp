/*
 * Turns touch events into callbacks on the UIEventHandler components of the pressed node. Began
 * hit-tests and stores a Finger, Moved and Ended work on the stored one, and all three send
 * through Dispatch, which makes that finger and its camera current during the callbacks. Handlers
 * may destroy nodes or change mFingers, so fingers are shared pointers and the pressed node is
 * tested again between events.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace {

struct Candidates {
  std::vector<UICamera*> cameras;
  std::vector<Widget*> widgets;  // tree order
};

// Gathers a subtree with parents before children, the order that HitTest's tie rule relies on. An
// inactive or dying node ends the descent, so its children are left out too.
void Collect(Node* n, Candidates& out) {
  if (!n->activeInHierarchy() || n->destroyPending()) return;
  for (auto& c : n->components()) {
    if (!c->enabled() || c->destroyPending()) continue;
    if (auto* w = dynamic_cast<Widget*>(c.get())) {
      if (w->hitBox()) out.widgets.push_back(w);
    } else if (auto* cam = dynamic_cast<UICamera*>(c.get())) {
      out.cameras.push_back(cam);
    }
  }
  for (auto& child : n->children()) Collect(child.get(), out);
}

Candidates CollectAll() {
  Candidates out;
  Engine* e = Engine::Current();
  if (!e) return out;
  for (Scene* s : e->scenes().scenes()) {
    for (auto& root : s->roots()) Collect(root.get(), out);
  }
  // Highest depth first, since HitTest stops at the first camera with a hit. The stable sort keeps
  // cameras of equal depth in tree order.
  std::stable_sort(out.cameras.begin(), out.cameras.end(), [](UICamera* a, UICamera* b) { return a->depth > b->depth; });
  return out;
}

}  // namespace

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::ProcessInput(Input& input) {
  // A copy: callbacks may queue input for the next frame.
  const std::vector<TouchEvent> events = input.touches();
  for (const TouchEvent& e : events) HandleTouch(e);
}

void UISystem::HandleTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      Began(e.id, e.position);
      break;
    case TouchPhase::Moved: {
      auto it = mFingers.find(e.id);
      if (it != mFingers.end()) Moved(it->second, e.position);
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      Ended(e.id, e.position, e.phase == TouchPhase::Cancelled);
      break;
  }
}

Node* UISystem::HitTest(const Vec2& screen, UICamera** camera) const {
  const Candidates all = CollectAll();
  for (UICamera* cam : all.cameras) {
    Widget* best = nullptr;
    for (Widget* w : all.widgets) {
      if (!cam->eventReceiverMask.Contains(w->node()->layer()) || !w->HitTest(screen)) continue;
      if (best) {
        const Panel* bp = best->panel();
        const Panel* wp = w->panel();
        // A widget without a panel competes as if its panel had depth 0.
        const int bestPanel = bp ? bp->depth() : 0, panelDepth = wp ? wp->depth() : 0;
        // Later in tree order wins ties, so only a strictly lower key loses.
        if (panelDepth < bestPanel || (panelDepth == bestPanel && w->depth() < best->depth())) continue;
      }
      best = w;
    }
    if (best) {
      if (camera) *camera = cam;
      return best->node();
    }
  }
  // A miss still reports the front camera, so a finger put down beside all widgets has one too.
  if (camera) *camera = all.cameras.empty() ? nullptr : all.cameras.front();
  return nullptr;
}

Vec2 UISystem::ScreenPointOf(const Node* node) const {
  if (!node) return Vec2(0);
  if (auto* w = node->GetComponent<Widget>()) return w->screenCenter();
  const Vec3 p = node->transform()->position();
  if (auto* root = node->GetComponentInParent<UIRoot>()) return root->WorldToScreen(p);
  const ScreenInfo& s = Engine::Current()->screen();
  // Without a root the position counts as pixels from the screen centre: (0, 0) on a 1280 x 720
  // screen gives (640, 360).
  return Vec2(p.x + s.width * 0.5f, p.y + s.height * 0.5f);
}

bool UISystem::IsPressed(const Node* node) const {
  if (!node) return false;
  for (auto& [id, f] : mFingers) {
    // During Ended the finger is still in the map; `released` makes it count as up for handlers
    // that ask from DragEnd, PressUp or Click.
    if (!f->released && f->touch.pressed == node) return true;
  }
  return false;
}

const UITouch* UISystem::touch(int id) const {
  auto it = mFingers.find(id);
  return it == mFingers.end() ? nullptr : &it->second->touch;
}

Vec2 UISystem::ToUIUnits(const Node* pressed, const Vec2& pixels) const {
  const UIRoot* root = pressed ? pressed->GetComponentInParent<UIRoot>() : nullptr;
  // At a root scale of 1.5, a move of 30 pixels gives 20 units.
  return root ? pixels * root->pixelSizeAdjustment() : pixels;
}

void UISystem::Began(int id, const Vec2& pos) {
  // A finger that went down again without lifting lifts first.
  if (mFingers.count(id)) Ended(id, mFingers[id]->touch.position, true);
  auto f = std::make_shared<Finger>();
  f->touch.id = id;
  f->touch.position = f->touch.pressPosition = pos;
  UICamera* cam = nullptr;
  Node* hit = HitTest(pos, &cam);
  f->camera = cam;
  f->touch.pressed = hit;
  f->touch.current = hit;
  // Stored before the dispatch, so that a press handler already finds the finger by id. A finger
  // that hit nothing is stored as well, but sends no events.
  mFingers[id] = f;
  if (hit) Dispatch(f, Event::PressDown);
}

void UISystem::Moved(const std::shared_ptr<Finger>& f, const Vec2& pos) {
  UITouch& t = f->touch;
  t.pixelDelta = pos - t.position;
  t.position = pos;
  if (t.pixelDelta == Vec2(0)) return;
  t.current = HitTest(pos);
  Node* pressed = t.pressed.get();
  if (!pressed) return;
  Vec2 pixels = t.pixelDelta;
  if (!t.dragStarted) {
    const float threshold = f->camera ? f->camera->dragThreshold : 10.0f;
    // Measured from the press point, not from the last move: with a threshold of 10, three moves
    // of 4 pixels in one direction start the drag on the third, at 12.
    if (glm::length(pos - t.pressPosition) <= threshold) return;
    t.dragStarted = true;
    // The first drag carries the whole way from the press, so drags add up to the
    // finger's movement.
    pixels = pos - t.pressPosition;
    Dispatch(f, Event::DragStart);
    // The handler may have destroyed the node, and the raw pointer `pressed` is used below.
    if (!t.pressed) return;
  }
  t.delta = ToUIUnits(pressed, pixels);
  Dispatch(f, Event::Drag, t.delta);
}

void UISystem::Ended(int id, const Vec2& pos, bool cancelled) {
  auto it = mFingers.find(id);
  if (it == mFingers.end()) return;
  // An own reference keeps the finger alive if a handler empties mFingers.
  std::shared_ptr<Finger> f = it->second;
  // The last stretch counts as movement first, so it can still start a drag and thereby rule out
  // the click.
  if (pos != f->touch.position) Moved(f, pos);
  f->released = true;
  if (f->touch.pressed) {
    if (f->touch.dragStarted) Dispatch(f, Event::DragEnd);
    Dispatch(f, Event::PressUp);
    // Evaluated after PressUp, whose handler may have destroyed the node or changed what lies
    // under the finger.
    const bool over = !cancelled && !f->touch.dragStarted && f->touch.pressed && HitTest(pos) == f->touch.pressed.get();
    if (over) Dispatch(f, Event::Click);
  }
  // Looked up again because a handler may have cleared the map or put the same id down anew; a
  // newer finger must stay.
  auto again = mFingers.find(id);
  if (again != mFingers.end() && again->second == f) mFingers.erase(again);
}

void UISystem::Dispatch(const std::shared_ptr<Finger>& f, Event event, const Vec2& delta) {
  Node* n = f->touch.pressed.get();
  if (!n) return;
  // Lifting reaches the widget even if it was deactivated meanwhile, so that no
  // press stays held; everything else needs an active node.
  const bool needsActive = event != Event::PressUp && event != Event::DragEnd;
  // A copy, since handlers may add or remove components during the loop; a reference that has
  // become null is skipped.
  std::vector<Ref<Component>> comps;
  for (auto& c : n->components()) comps.emplace_back(c.get());

  // Restored afterwards rather than set to null, because a handler may cause a nested Dispatch and
  // the outer event must then be current again.
  const UITouch* savedTouch = mCurrentTouch;
  UICamera* savedCamera = mCurrentCamera;
  mCurrentTouch = &f->touch;
  mCurrentCamera = f->camera.get();
  for (auto& ref : comps) {
    Component* c = ref.get();
    // Testing `pressed` on each round keeps `n` from being used below once its node is gone.
    if (!c || !c->enabled() || c->destroyPending() || !f->touch.pressed) continue;
    if (needsActive && !n->activeInHierarchy()) break;
    auto* h = dynamic_cast<UIEventHandler*>(c);
    if (!h) continue;
    switch (event) {
      case Event::PressDown: h->OnPress(true); break;
      case Event::PressUp: h->OnPress(false); break;
      case Event::Click: h->OnClick(); break;
      case Event::DragStart: h->OnDragStart(); break;
      case Event::Drag: h->OnDrag(delta); break;
      case Event::DragEnd: h->OnDragEnd(); break;
    }
  }
  mCurrentTouch = savedTouch;
  mCurrentCamera = savedCamera;
}

}  // namespace eng
