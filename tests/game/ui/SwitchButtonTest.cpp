/*
 * One click on a switch must change its state, its text, its sprite and the positions of its thumb
 * and label together, and report the new state to onSwitch. Init then sets the state directly,
 * first to the value it already has and then back to on.
 */
#include "game/ui/SwitchButton.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/UIFixture.h"

namespace {

TEST(SwitchButtonTest, AClickFlipsTheTextTheSpriteAndBothSides) {
  testsupport::UIFixture ui;
  eng::Node* n = ui.Add(R"({"name": "Switch", "components": [
    {"type": "Sprite", "spriteName": "on", "width": 120, "height": 50, "hitBox": true},
    {"type": "SwitchButton", "thumb": "Thumb", "text": "Text", "bg": ".", "onSprite": "on", "offSprite": "off"}],
    "children": [{"name": "Thumb", "position": [30, 0, 0]},
                 {"name": "Text", "position": [-20, 0, 0], "components": [{"type": "Label", "text": "ON"}]}]})");
  auto* sw = n->GetComponent<game::SwitchButton>();
  auto* text = n->Find("Text")->GetComponent<eng::Label>();
  // Starts as true so that only a handler call carrying false can satisfy the check below.
  bool reported = true;
  sw->onSwitch += [&](bool on) { reported = on; };
  ui.Frames(1);
  ui.Click(n);
  EXPECT_FALSE(sw->isOn());
  EXPECT_FALSE(reported);
  EXPECT_EQ(text->text(), "OFF");
  EXPECT_EQ(n->GetComponent<eng::Sprite>()->spriteName(), "off");
  // Both sides change by mirroring x: the thumb goes from 30 to -30 and the text from -20 to 20.
  EXPECT_FLOAT_EQ(n->Find("Thumb")->transform()->localPosition().x, -30);
  EXPECT_FLOAT_EQ(text->transform()->localPosition().x, 20);

  sw->Init(false);  // no change, no redraw
  // Mirroring again on an unchanged state would put the thumb back at 30.
  EXPECT_FLOAT_EQ(n->Find("Thumb")->transform()->localPosition().x, -30);
  sw->Init(true);
  EXPECT_EQ(text->text(), "ON");
  EXPECT_FLOAT_EQ(n->Find("Thumb")->transform()->localPosition().x, 30);
}

}  // namespace
