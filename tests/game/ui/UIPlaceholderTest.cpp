/*
 * Takes one placeholder screen through opening, a click on its button and a second round, and
 * checks its texts and that its continuation is not run twice.
 */
#include "game/ui/UIPlaceholder.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/ClickMessage.h"
#include "engine/ui/Label.h"
#include "support/UIFixture.h"

namespace {

TEST(UIPlaceholderTest, ItNamesItsScreenClosesWithItsButtonAndRunsTheContinuationOnce) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(R"({"name": "UIStore", "active": false, "components": [{"type": "UIPlaceholder",
    "title": "Gold Shop", "titleLabel": "Title", "text": "Text"}], "children": [
    {"name": "Title", "components": [{"type": "Label"}]}, {"name": "Text", "components": [{"type": "Label"}]},
    {"name": "Close", "components": [{"type": "Widget", "width": 100, "height": 100, "hitBox": true},
                                     {"type": "ClickMessage", "method": "Back"}]}]})");
  auto* screen = n->GetComponent<game::UIPlaceholder>();
  // The JSON gives the button a method but no target, so the target is set here; the click then
  // calls Back on the screen's node.
  n->Find("Close")->GetComponent<eng::ClickMessage>()->target = n;
  int continued = 0;
  screen->onBack = [&] { ++continued; };
  screen->Open();
  ui.Frames(1);
  EXPECT_TRUE(screen->isPlaceholder());
  EXPECT_EQ(n->Find("Title")->GetComponent<eng::Label>()->text(), "Gold Shop");
  EXPECT_EQ(n->Find("Text")->GetComponent<eng::Label>()->text(), game::UIPlaceholder::NOT_YET);
  ui.Click(n->Find("Close"));
  EXPECT_FALSE(screen->isOpen());
  EXPECT_EQ(continued, 1);
  screen->Open();
  screen->Back();
  // The first Back used up the continuation, so a caller that wants one for a later opening has to
  // set onBack again.
  EXPECT_EQ(continued, 1);
}

}  // namespace
