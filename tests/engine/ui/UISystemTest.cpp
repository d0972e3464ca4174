/*
 * Drives touches through the whole engine and checks which widget hears about them. A test builds
 * widgets under the UI root, queues touches in screen pixels and runs frames; the UI system
 * hit-tests the press and calls the widget's listener, which appends strings to a shared log.
 * Comparing that log as a whole checks the order of events and the absence of others as well as
 * their presence. Tests about picking alone ask the hit test directly and need no frame.
 */
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace {

// A 1280 x 720 screen with a UI root of the same reference size: one UI unit is
// one pixel and UI (0, 0) is the screen point (640, 360).
class UISystemTest : public ::testing::Test {
 protected:
  UISystemTest() {
    Log::SetEcho(false);
    Node* camNode = Node::Create("UICamera");
    camera = camNode->AddComponent<UICamera>();
    rootNode = Node::Create("UI");
    root = rootNode->AddComponent<UIRoot>();
  }

  // The position is local to the parent, and a null parent means the UI root. The default pivot is
  // the centre, so a 100 x 50 widget at (0, 0) covers x -50..50 and y -25..25. Every widget made
  // here is hittable and logged until a test changes it.
  Widget* Make(const std::string& name, Vec2 pos, Vec2 size, int depth = 0, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent ? parent : rootNode);
    n->transform()->SetLocalPosition(Vec3(pos, 0));
    auto* w = n->AddComponent<Widget>();
    w->SetSize(size.x, size.y);
    w->SetDepth(depth);
    w->SetHitBox(true);
    Listen(n);
    return w;
  }
  // Logs "name:event" for every event the node receives.
  void Listen(Node* n) {
    EventListener* l = EventListener::Get(n);
    // The callbacks hold their own copy of the name, so they never need to read it from a node
    // that may be gone by then.
    const std::string name = n->name();
    l->onPress += [this, name](Node*, bool down) { events.push_back(name + (down ? ":down" : ":up")); };
    l->onClick += [this, name](Node*) { events.push_back(name + ":click"); };
    l->onDragStart += [this, name](Node*) { events.push_back(name + ":dragStart"); };
    // Each delta is stored alongside its ":drag" entry, so the two lists stay in step.
    l->onDrag += [this, name](Node*, Vec2 d) {
      events.push_back(name + ":drag");
      drags.push_back(d);
    };
    l->onDragEnd += [this, name](Node*) { events.push_back(name + ":dragEnd"); };
  }
  // Holds only for the 1280 x 720 screen. Tests that resize the screen work out their pixels
  // themselves and can't use this, nor Touch, Tap or HitName, which rely on it.
  static Vec2 Screen(Vec2 ui) { return ui + Vec2(640, 360); }
  // Gives each phase a frame of its own, so a press, a move and a release are seen in separate
  // updates.
  void Touch(int id, TouchPhase phase, Vec2 uiPos) {
    engine.input().QueueTouch({id, phase, Screen(uiPos)});
    engine.Frame(1.0f / 60.0f);
  }
  // Queues press and release into the same frame: a tap shorter than a frame must still give both,
  // in order.
  void Tap(Vec2 uiPos, int id = 1) {
    engine.input().QueueTouch({id, TouchPhase::Began, Screen(uiPos)});
    engine.input().QueueTouch({id, TouchPhase::Ended, Screen(uiPos)});
    engine.Frame(1.0f / 60.0f);
  }
  // Runs no frame and logs no event. An empty string stands for "nothing hit", so widgets need
  // non-empty names.
  std::string HitName(Vec2 uiPos) {
    Node* n = engine.ui().HitTest(Screen(uiPos));
    return n ? n->name() : "";
  }

  Engine engine;
  UICamera* camera = nullptr;
  Node* rootNode = nullptr;
  UIRoot* root = nullptr;
  std::vector<std::string> events;
  std::vector<Vec2> drags;
};

using Strings = std::vector<std::string>;

TEST_F(UISystemTest, TapGivesPressReleaseAndClick) {
  Make("Button", Vec2(0), Vec2(100, 50));
  Tap(Vec2(10, 5));
  EXPECT_EQ(events, (Strings{"Button:down", "Button:up", "Button:click"}));
  events.clear();
  Tap(Vec2(200, 0));  // nothing there
  EXPECT_TRUE(events.empty());
}

TEST_F(UISystemTest, TopMostWidgetWinsByPanelThenDepthThenTreeOrder) {
  Node* lowPanel = Node::Create("LowPanel", rootNode);
  lowPanel->AddComponent<Panel>()->SetDepth(1);
  Node* highPanel = Node::Create("HighPanel", rootNode);
  highPanel->AddComponent<Panel>()->SetDepth(2);

  // Back reaches 200 units from the centre and the others only 50 from theirs, so it lies beneath
  // all of them and is alone at (0, 150).
  Make("Back", Vec2(0), Vec2(400, 400), 50, lowPanel);  // high widget depth, low panel
  Make("Front", Vec2(0), Vec2(100, 100), 0, highPanel);
  Make("Deep", Vec2(100, 0), Vec2(100, 100), 5, highPanel);
  Make("Shallow", Vec2(100, 0), Vec2(100, 100), 3, highPanel);
  Make("First", Vec2(-100, 0), Vec2(100, 100), 7, highPanel);
  Make("Second", Vec2(-100, 0), Vec2(100, 100), 7, highPanel);

  EXPECT_EQ(HitName(Vec2(0)), "Front");      // panel depth beats widget depth
  EXPECT_EQ(HitName(Vec2(100, 0)), "Deep");  // same panel: widget depth
  EXPECT_EQ(HitName(Vec2(-100, 0)), "Second");  // a tie goes to the later node
  EXPECT_EQ(HitName(Vec2(0, 150)), "Back");
}

TEST_F(UISystemTest, DisabledHitBoxesAndInactiveOrDisabledWidgetsAreSkipped) {
  Make("Below", Vec2(0), Vec2(300, 300), 0);
  // The three covers lie above Below and are each ruled out in a different way. If one of those
  // checks failed, that cover would take the tap instead.
  Widget* noBox = Make("NoBox", Vec2(0), Vec2(100, 100), 10);
  Widget* hidden = Make("Hidden", Vec2(0), Vec2(100, 100), 20);
  Widget* off = Make("Off", Vec2(0), Vec2(100, 100), 30);
  noBox->SetHitBox(false);
  hidden->node()->SetActive(false);
  off->SetEnabled(false);
  Tap(Vec2(0));
  EXPECT_EQ(events, (Strings{"Below:down", "Below:up", "Below:click"}));

  // A child of an inactive parent is skipped too.
  Node* closed = Node::Create("Closed", rootNode);
  Make("Inner", Vec2(0), Vec2(100, 100), 40, closed);
  closed->SetActive(false);
  EXPECT_EQ(HitName(Vec2(0)), "Below");
  closed->SetActive(true);
  EXPECT_EQ(HitName(Vec2(0)), "Inner");
}

// The press picks the owner and later moves don't change it: B logs nothing although the finger
// ends over it. The 400-unit move makes this a drag, so A gets its drag end before the release,
// and no click.
TEST_F(UISystemTest, TheWidgetUnderThePressOwnsTheFingerUntilItLifts) {
  Make("A", Vec2(-200, 0), Vec2(100, 100));
  Make("B", Vec2(200, 0), Vec2(100, 100));
  Touch(1, TouchPhase::Began, Vec2(-200, 0));
  EXPECT_TRUE(UICamera::IsPressed(engine.scenes().Find("UI/A")));
  Touch(1, TouchPhase::Moved, Vec2(200, 0));  // over B now
  Touch(1, TouchPhase::Ended, Vec2(200, 0));
  EXPECT_EQ(events, (Strings{"A:down", "A:dragStart", "A:drag", "A:dragEnd", "A:up"}));
  EXPECT_FALSE(UICamera::IsPressed(engine.scenes().Find("UI/A")));
}

// A covers x -5..5 and B covers 4..14, so the press at -2 is on A alone and the release at 12 on B
// alone. The raised threshold rules out a drag, which leaves the release position as the reason
// for the missing click.
TEST_F(UISystemTest, LiftingOverAnotherWidgetWithoutDraggingIsNoClick) {
  Make("A", Vec2(0), Vec2(10, 10));
  Make("B", Vec2(9, 0), Vec2(10, 10));
  camera->dragThreshold = 20;
  Touch(1, TouchPhase::Began, Vec2(-2, 0));
  Touch(1, TouchPhase::Ended, Vec2(12, 0));  // 14 px: no drag, but over B
  EXPECT_EQ(events, (Strings{"A:down", "A:up"}));
}

struct DragCase {
  float distance;
  bool drags;
};

class UISystemThreshold : public UISystemTest, public ::testing::WithParamInterface<DragCase> {};

// A drag needs a distance strictly greater than the threshold: 10 still clicks, 11 drags. The pad
// reaches 100 units from its centre, so even the 80-unit move ends on it and the click is lost to
// the drag, not to leaving the widget.
TEST_P(UISystemThreshold, ClickUnlessTheFingerMovedBeyondTheThreshold) {
  camera->dragThreshold = 10;
  Make("Pad", Vec2(0), Vec2(200, 200));
  Touch(1, TouchPhase::Began, Vec2(0));
  Touch(1, TouchPhase::Moved, Vec2(GetParam().distance, 0));
  Touch(1, TouchPhase::Ended, Vec2(GetParam().distance, 0));
  if (GetParam().drags) {
    EXPECT_EQ(events, (Strings{"Pad:down", "Pad:dragStart", "Pad:drag", "Pad:dragEnd", "Pad:up"}));
  } else {
    EXPECT_EQ(events, (Strings{"Pad:down", "Pad:up", "Pad:click"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, UISystemThreshold,
                         ::testing::Values(DragCase{0, false}, DragCase{9, false}, DragCase{10, false},
                                           DragCase{11, true}, DragCase{80, true}));

TEST_F(UISystemTest, DragDeltasAreInUIUnitsAndAddUpToTheFingersPath) {
  engine.screen().width = 2560;  // twice the reference: 2 pixels per UI unit
  engine.screen().height = 1440;
  Widget* pad = Make("Pad", Vec2(0), Vec2(200, 200));
  const Vec2 centre = engine.ui().ScreenPointOf(pad->node());
  EXPECT_EQ(centre, Vec2(1280, 720));
  auto at = [&](Vec2 px) { return TouchEvent{3, TouchPhase::Moved, centre + px}; };
  engine.input().QueueTouch({3, TouchPhase::Began, centre});
  engine.Frame(1.0f / 60.0f);
  for (Vec2 px : {Vec2(6, 0), Vec2(30, 10), Vec2(50, 10), Vec2(40, -20)}) {
    engine.input().QueueTouch(at(px));
    engine.Frame(1.0f / 60.0f);
  }
  engine.input().QueueTouch({3, TouchPhase::Ended, centre + Vec2(40, -20)});
  engine.Frame(1.0f / 60.0f);
  // 6 px stays under the threshold; the first drag carries everything since the press.
  EXPECT_EQ(events, (Strings{"Pad:down", "Pad:dragStart", "Pad:drag", "Pad:drag", "Pad:drag", "Pad:dragEnd", "Pad:up"}));
  ASSERT_EQ(drags.size(), 3u);
  // Pixel steps are halved: (30, 10) / 2 = (15, 5), then (20, 0) / 2 = (10, 0), then (-10, -30) /
  // 2 = (-5, -15). The release repeats the last position and so adds no fourth drag.
  EXPECT_EQ(drags[0], Vec2(15, 5));
  EXPECT_EQ(drags[1], Vec2(10, 0));
  EXPECT_EQ(drags[2], Vec2(-5, -15));
  EXPECT_EQ(drags[0] + drags[1] + drags[2], Vec2(20, -10));
}

TEST_F(UISystemTest, CurrentTouchDescribesTheFingerDuringCallbacks) {
  Widget* w = Make("Pad", Vec2(0), Vec2(200, 200));
  std::vector<std::string> seen;
  // During the release callback the touch still names its widget and still knows it was dragged,
  // but IsPressed already answers false. A handler can therefore tell a plain release from the end
  // of a drag.
  EventListener::Get(w->node())->onPress += [&](Node* n, bool down) {
    const UITouch* t = UICamera::currentTouch;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pressed.get(), n);
    EXPECT_EQ(UICamera::IsPressed(n), down);
    seen.push_back(std::to_string(t->id) + (down ? " down" : " up") + (t->dragStarted ? " dragged" : ""));
  };
  EventListener::Get(w->node())->onDrag += [&](Node*, Vec2 d) { EXPECT_EQ(UICamera::currentTouch->delta, d); };
  Touch(7, TouchPhase::Began, Vec2(0));
  Touch(7, TouchPhase::Moved, Vec2(50, 0));
  Touch(7, TouchPhase::Ended, Vec2(50, 0));
  EXPECT_EQ(seen, (Strings{"7 down", "7 up dragged"}));
  // The current touch and camera are set only while callbacks run; after the frame both are null
  // again, so handlers must not count on them later.
  EXPECT_EQ(UICamera::currentTouch, nullptr);
  EXPECT_EQ(UICamera::current, nullptr);
}

// Both presses arrive in one frame and each finger keeps its own owner and drag state. Finger 2
// dragging on Right doesn't cost finger 1 its click on Left, and lifting finger 1 leaves Right
// pressed.
TEST_F(UISystemTest, TwoFingersAreRoutedIndependently) {
  Make("Left", Vec2(-300, 0), Vec2(200, 200));
  Make("Right", Vec2(300, 0), Vec2(200, 200));
  engine.input().QueueTouch({1, TouchPhase::Began, Screen(Vec2(-300, 0))});
  engine.input().QueueTouch({2, TouchPhase::Began, Screen(Vec2(300, 0))});
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine.ui().touchCount(), 2);
  Touch(2, TouchPhase::Moved, Vec2(300, 80));
  Touch(1, TouchPhase::Ended, Vec2(-300, 0));
  EXPECT_TRUE(UICamera::IsPressed(engine.scenes().Find("UI/Right")));
  EXPECT_FALSE(UICamera::IsPressed(engine.scenes().Find("UI/Left")));
  Touch(2, TouchPhase::Ended, Vec2(300, 80));
  EXPECT_EQ(events, (Strings{"Left:down", "Right:down", "Right:dragStart", "Right:drag", "Left:up", "Left:click",
                             "Right:dragEnd", "Right:up"}));
  EXPECT_EQ(engine.ui().touchCount(), 0);
}

// The finger never moved and is still over the pad, which would be a click if it had ended
// normally.
TEST_F(UISystemTest, CancelledTouchReleasesWithoutClick) {
  Make("Pad", Vec2(0), Vec2(100, 100));
  Touch(1, TouchPhase::Began, Vec2(0));
  Touch(1, TouchPhase::Cancelled, Vec2(0));
  EXPECT_EQ(events, (Strings{"Pad:down", "Pad:up"}));
}

// An inactive widget can't be hit any more, yet its owner role lasts until the finger lifts.
// Without this release a button hidden by its own press would stay in its pressed state.
TEST_F(UISystemTest, ReleaseReachesAWidgetDeactivatedWhilePressed) {
  Widget* w = Make("Pad", Vec2(0), Vec2(100, 100));
  Touch(1, TouchPhase::Began, Vec2(0));
  w->node()->SetActive(false);
  Touch(1, TouchPhase::Ended, Vec2(0));
  EXPECT_EQ(events, (Strings{"Pad:down", "Pad:up"}));
}

TEST_F(UISystemTest, AWidgetDestroyedWhilePressedIsForgotten) {
  Widget* w = Make("Pad", Vec2(0), Vec2(100, 100));
  Touch(1, TouchPhase::Began, Vec2(0));
  Node::Destroy(w->node());
  // Lets the destruction take effect before the finger moves again. From then on the touch has no
  // owner and logs nothing, but it still has to be counted out when it ends.
  engine.Frame(1.0f / 60.0f);
  Touch(1, TouchPhase::Moved, Vec2(50, 0));
  Touch(1, TouchPhase::Ended, Vec2(50, 0));
  EXPECT_EQ(events, (Strings{"Pad:down"}));
  EXPECT_EQ(engine.ui().touchCount(), 0);
}

struct GeometryCase {
  const char* name;
  Pivot pivot;
  Vec3 scale;
  float rotationZ;
  Vec2 inside, outside;
  // False means that even the inside point must miss.
  bool hittable = true;
};

class UISystemGeometry : public UISystemTest, public ::testing::WithParamInterface<GeometryCase> {};

// The widget sits at (100, 50) and is 80 x 40; the pivot decides which of its points lies there,
// and scale and rotation work about that point. In the rotated case it covers x 80..120 and y
// 10..90, so (100, 88) hits and (125, 50) misses, the reverse of what the unturned box would give.
TEST_P(UISystemGeometry, HitBoxFollowsPivotSizeScaleAndRotation) {
  const GeometryCase& c = GetParam();
  Widget* w = Make("W", Vec2(100, 50), Vec2(80, 40));
  w->SetPivot(c.pivot);
  w->transform()->SetLocalScale(c.scale);
  w->transform()->SetLocalEulerAngles(Vec3(0, 0, c.rotationZ));
  EXPECT_EQ(HitName(c.inside), c.hittable ? "W" : "") << c.name;
  EXPECT_EQ(HitName(c.outside), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UISystemGeometry,
    ::testing::Values(
        // Centre pivot: x 60..140, y 30..70.
        GeometryCase{"centre", Pivot::Center, Vec3(1), 0, Vec2(138, 68), Vec2(142, 50)},
        // Bottom-left pivot: x 100..180, y 50..90.
        GeometryCase{"bottomLeft", Pivot::BottomLeft, Vec3(1), 0, Vec2(178, 88), Vec2(98, 60)},
        // Top-right pivot: x 20..100, y 10..50.
        GeometryCase{"topRight", Pivot::TopRight, Vec3(1), 0, Vec2(22, 12), Vec2(102, 40)},
        // Scaled 2x about the centre: x 20..180.
        GeometryCase{"scaled", Pivot::Center, Vec3(2, 2, 1), 0, Vec2(175, 50), Vec2(185, 50)},
        // Turned 90 degrees: now 40 wide and 80 tall.
        GeometryCase{"rotated", Pivot::Center, Vec3(1), 90, Vec2(100, 88), Vec2(125, 50)},
        // Squashed to nothing (a pop-in's first frame): never hit.
        GeometryCase{"collapsed", Pivot::Center, Vec3(0), 0, Vec2(100, 50), Vec2(500, 500), false}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// The box is centred on the offset and ignores the widget's own 20 x 20: x runs from 10 - 50 = -40
// to 60 and y from -30 to 30. ScreenPointOf aims at the centre of this box, not of the widget.
TEST_F(UISystemTest, HitBoxSizeAndOffsetReplaceTheRectangle) {
  Widget* w = Make("Small", Vec2(0), Vec2(20, 20));
  w->SetHitBoxSize(Vec2(100, 60));
  w->SetHitBoxOffset(Vec2(10, 0));
  EXPECT_EQ(HitName(Vec2(58, 28)), "Small");
  EXPECT_EQ(HitName(Vec2(-45, 0)), "");
  EXPECT_EQ(engine.ui().ScreenPointOf(w->node()), Screen(Vec2(10, 0)));
}

TEST_F(UISystemTest, ClippingPanelsStopTouchesOutsideTheirRegion) {
  Node* list = Node::Create("List", rootNode);
  auto* panel = list->AddComponent<Panel>();
  panel->SetClipping(Panel::Clipping::Clip);
  // Centre first, then size: x -100..100 and y -50..50. A point has to lie in both this region and
  // the row, so y 60 misses although the row is there. The offset of 40 moves the region to y
  // -10..90.
  panel->SetClipRegion(Vec4(0, 0, 200, 100));
  Make("Row", Vec2(0, 80), Vec2(200, 100), 0, list);  // y 30..130, visible up to 50
  EXPECT_EQ(HitName(Vec2(0, 45)), "Row");
  EXPECT_EQ(HitName(Vec2(0, 60)), "");
  panel->SetClipOffset(Vec2(0, 40));  // scrolled: the region now reaches y 90
  EXPECT_EQ(HitName(Vec2(0, 85)), "Row");
}

// A camera sees a widget only if the bit for its node's layer is set in the mask. Camera depth is
// compared before widget depth, so Hud at depth 0 beats Game at depth 100.
TEST_F(UISystemTest, CamerasReceiveOnlyTheirLayersAndTheDeeperCameraWins) {
  Widget* game = Make("Game", Vec2(0), Vec2(100, 100), 100);
  Widget* hud = Make("Hud", Vec2(0), Vec2(100, 100), 0);
  game->node()->SetLayer(3);
  hud->node()->SetLayer(5);
  camera->eventReceiverMask.value = 1u << 3;
  EXPECT_EQ(HitName(Vec2(0)), "Game");
  auto* top = Node::Create("TopCamera")->AddComponent<UICamera>();
  top->eventReceiverMask.value = 1u << 5;
  top->depth = 1;
  EXPECT_EQ(HitName(Vec2(0)), "Hud");
  // Game is still active here, but the only camera that receives its layer is off.
  camera->SetEnabled(false);
  hud->node()->SetActive(false);
  EXPECT_EQ(HitName(Vec2(0)), "");
}

TEST_F(UISystemTest, WithoutAUICameraNothingIsRouted) {
  Make("Pad", Vec2(0), Vec2(100, 100));
  camera->node()->SetActive(false);
  Tap(Vec2(0));
  EXPECT_TRUE(events.empty());
}

// The returned point must be one that really hits the widget, so it is fed straight back as a tap.
// The centre is (200 + 50, -100 - 20) = (250, -120), and at half scale that is (125, -60) pixels
// from the middle of the screen.
TEST_F(UISystemTest, ScreenPointOfFollowsTheRootScaleAndTheWidgetsPivot) {
  engine.screen().width = 640;  // half the reference: 0.5 pixels per unit
  engine.screen().height = 360;
  Widget* w = Make("Corner", Vec2(200, -100), Vec2(100, 40));
  w->SetPivot(Pivot::TopLeft);  // centre at (250, -120)
  const Vec2 p = engine.ui().ScreenPointOf(w->node());
  EXPECT_EQ(p, Vec2(320 + 125, 180 - 60));
  engine.input().QueueTouch({1, TouchPhase::Began, p});
  engine.input().QueueTouch({1, TouchPhase::Ended, p});
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(events, (Strings{"Corner:down", "Corner:up", "Corner:click"}));
}

}  // namespace
}  // namespace eng
