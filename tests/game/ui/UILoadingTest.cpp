/*
 * Checks on three screen shapes the size given to the loading picture and the height given to the
 * text line, with a fresh canvas for each shape.
 */
#include "game/ui/UILoading.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"
#include "support/UIFixture.h"

namespace {

TEST(UILoadingTest, ThePictureSpansTheCanvasAndTheLineSitsBelowIt) {
  struct Case {
    int width, height;
    float texW, texH, labelY;
  };
  // 1280 x 720: h = 512, y = -256 - 0.25 * 208 + 10. 2160 x 1080 (canvas 1440 x 720):
  // h = 576, y = -288 - 0.25 * 144 + 10. 1024 x 768 (canvas 1280 x 960): h = 512.
  for (const Case& c : {Case{1280, 720, 1280, 512, -298}, Case{2160, 1080, 1440, 576, -314},
                        Case{1024, 768, 1280, 512, -358}}) {
    testsupport::UIFixture ui(c.width, c.height);
    // The label is authored at y = 0 and the sprite without a size, so the expected figures have
    // to come from the component.
    eng::Node* n = ui.Add(R"({"name": "UILoading", "components": [{"type": "UILoading", "tex": "Tex",
      "loading": "Text"}], "children": [{"name": "Tex", "components": [{"type": "Sprite"}]},
      {"name": "Text", "position": [0, 0, 0], "components": [{"type": "Label", "text": "Loading..."}]}]})");
    ui.Frames(1);
    auto* tex = n->Find("Tex")->GetComponent<eng::Widget>();
    EXPECT_FLOAT_EQ(tex->width(), c.texW) << c.width;
    EXPECT_FLOAT_EQ(tex->height(), c.texH) << c.width;
    // For 1024 x 768 the canvas leaves 960 - 512 = 448 beside the picture, so y = -256 - 0.25 *
    // 448 + 10 = -358.
    EXPECT_FLOAT_EQ(n->Find("Text")->transform()->localPosition().y, c.labelY) << c.width;
  }
}

}  // namespace
