/*
 * Pointer events on one node are forwarded to a listener on another, and the sender that the
 * listener receives is still the node that was touched. The tile is linked to the area through
 * target, then dragged and clicked, and counters on the area's listener record what arrives.
 */
#include "game/ui/EventTransmiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/EventListener.h"
#include "support/UIFixture.h"

namespace {

TEST(EventTransmiterTest, ATilesEventsReachTheSwipeAreaWithTheTileAsSender) {
  testsupport::UIFixture ui;
  eng::Node* area = ui.Add(R"({"name": "SwipeArea", "components": [
    {"type": "Widget", "width": 1280, "height": 720, "depth": 0, "hitBox": true}, {"type": "EventListener"}]})");
  eng::Node* tile = ui.Add(R"({"name": "Tile", "components": [
    {"type": "Widget", "width": 150, "height": 150, "depth": 5, "hitBox": true}, {"type": "EventTransmiter"}]})");
  tile->GetComponent<game::EventTransmiter>()->target = area->GetComponent<eng::EventListener>();
  auto* listener = area->GetComponent<eng::EventListener>();
  std::vector<eng::Node*> senders;
  float dragged = 0;
  int starts = 0, ends = 0, clicks = 0;
  listener->onDragStart += [&](eng::Node* s) {
    senders.push_back(s);
    ++starts;
  };
  listener->onDrag += [&](eng::Node*, eng::Vec2 d) { dragged += d.x; };
  listener->onDragEnd += [&](eng::Node*) { ++ends; };
  listener->onClick += [&](eng::Node* s) {
    senders.push_back(s);
    ++clicks;
  };
  // Handlers and target are set before this first frame, so the gestures below meet a complete
  // link.
  ui.Frames(1);
  ui.Drag(tile, -200);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(dragged, -200, 1);
  EXPECT_EQ(clicks, 0);  // a drag is no click
  ui.Click(tile);
  EXPECT_EQ(clicks, 1);
  // One entry comes from the drag start and one from the click; an area pointer here would mean
  // the sender was replaced.
  EXPECT_EQ(senders, (std::vector<eng::Node*>{tile, tile}));
}

}  // namespace
