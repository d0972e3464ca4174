/*
 * Checks the draw lists that UIDrawBuilder makes from the widget tree: order, positions, culling,
 * text layout and the split into batches. A typical test adds nodes from JSON to the scene, builds
 * a list for a given screen size and reads its vertices, batches and counters. Widgets are drawn
 * as quads of four vertices, so the tests step through the vertices by four. Some tests rely on
 * what one build leaves behind for the next, such as the face a label was drawn with or an error
 * already logged. Tests that loop over cases destroy their nodes each time, so that a list holds
 * one case only.
 */
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIDrawBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "support/UIScene.h"

using namespace eng;

namespace {

// Everything here runs without a graphics context.
class UIDrawBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  // Draws all layers onto a 64 x 64 screen at output scale 1. The UI origin lands in the middle,
  // which is why the tests expect positions around 32.
  UIDrawList Build() {
    UIDrawList list;
    UIDrawBuilder::Build(UIDrawSettings{LayerMask{0xFFFFFFFFu}, Vec2(64, 64), 1}, list);
    return list;
  }
  // The extra text is pasted right after the height, so it must be empty or start with a comma.
  // Without a parent the node goes where the scene puts it.
  Node* Sprite(const std::string& name, const std::string& extra, Node* parent = nullptr) {
    return scene.Add(R"({"name": ")" + name + R"(", "components": [{"type": "Sprite", "spriteName": "white",
        "width": 10, "height": 10)" + extra + "}]}",
                     parent);
  }
  testsupport::UIScene scene;
};

TEST_F(UIDrawBuilderTest, WidgetsComeInTouchOrderPanelDepthThenWidgetDepthThenTreeOrder) {
  // The red channel names each sprite's place in the expected order.
  Node* high = scene.Add(R"({"name": "High", "components": [{"type": "Panel", "depth": 3}]})");
  // The nodes are created out of order on purpose. E has the lowest widget depth of all, yet comes
  // last because its panel's depth of 3 counts first. B and C have equal depths, so only their
  // place in the tree separates them.
  Sprite("E", R"(, "color": [0.5, 0, 0, 1], "depth": -10)", high);
  Sprite("D", R"(, "color": [0.4, 0, 0, 1], "depth": 7)");
  Sprite("B", R"(, "color": [0.2, 0, 0, 1])");
  Sprite("C", R"(, "color": [0.3, 0, 0, 1])");
  Sprite("A", R"(, "color": [0.1, 0, 0, 1], "depth": -1)");
  const UIDrawList list = Build();
  // Five sprites of one quad each.
  ASSERT_EQ(list.vertices.size(), 20u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(list.vertices[i * 4].color.r, 0.1f * (i + 1), 1e-6f) << i;
  // One texture, no clip: one batch.
  EXPECT_EQ(list.batches.size(), 1u);
}

// Drawing and touching agree on where a widget is, whatever the root's scaling and the
// widget's rotation and scale.
TEST_F(UIDrawBuilderTest, VerticesLandWhereTouchesFindTheWidget) {
  struct Case {
    const char* root;
    Vec2 screen;
  };
  const Case cases[] = {{R"({"scalingStyle": "Constrained"})", Vec2(1920, 1080)},
                        {R"({"scalingStyle": "Constrained", "fitHeight": false})", Vec2(800, 1280)},
                        {R"({"scalingStyle": "Flexible"})", Vec2(640, 480)}};
  for (const Case& c : cases) {
    scene.fx.engine->screen().width = static_cast<int>(c.screen.x);
    scene.fx.engine->screen().height = static_cast<int>(c.screen.y);
    nlohmann::json rootComp = nlohmann::json::parse(c.root);
    rootComp["type"] = "UIRoot";
    // The root is moved off the origin so that a conversion which ignores its position would show
    // up.
    Node* root = scene.Build(nlohmann::json({{"name", "Root"}, {"position", {3, 4, 0}}, {"components", {rootComp}}}).dump());
    Node* n = scene.Build(R"({"name": "W", "position": [120, -40, 0], "rotation": [0, 0, 30], "scale": [1.5, 0.75, 1],
        "components": [{"type": "Sprite", "spriteName": "white", "width": 80, "height": 40, "pivot": "TopLeft",
        "hitBox": true}]})",
                          root);
    UIDrawList list;
    UIDrawBuilder::Build(UIDrawSettings{LayerMask{0xFFFFFFFFu}, c.screen, 1}, list);
    auto* w = n->GetComponent<Widget>();
    const auto corners = w->worldCorners();
    // Without this flag a missing quad would go unnoticed, since the checks inside the loop run
    // only once a match is found.
    bool found = false;
    for (size_t start = 0; start + 4 <= list.vertices.size(); start += 4) {
      // The widget's quad is recognised by its first vertex, which must lie on the widget's first
      // corner. This also fixes the order of the corners, as the rest are compared index by index.
      if (glm::length(list.vertices[start].position - w->WorldToScreen(corners[0])) > 0.01f) continue;
      found = true;
      for (int k = 0; k < 4; ++k) {
        const Vec2 expected = w->WorldToScreen(corners[k]);
        EXPECT_NEAR(list.vertices[start + k].position.x, expected.x, 0.01f) << c.root;
        EXPECT_NEAR(list.vertices[start + k].position.y, expected.y, 0.01f) << c.root;
      }
      // A touch in the middle of what is drawn finds the widget.
      Vec2 middle(0);
      // The mean of the four corners is the centre of the quad, also when it is rotated and
      // scaled.
      for (int k = 0; k < 4; ++k) middle += list.vertices[start + k].position * 0.25f;
      EXPECT_EQ(scene.fx.engine->ui().HitTest(middle), n) << c.root;
    }
    EXPECT_TRUE(found) << c.root;
    // Removes the widget before the next case, so that it cannot be drawn or touched there.
    Node::DestroyImmediate(root);
  }
}

TEST_F(UIDrawBuilderTest, LayersInactiveNodesDisabledWidgetsAndClearWidgetsAreLeftOut) {
  Sprite("Shown", "");
  Sprite("OtherLayer", "")->SetLayer(7);
  Sprite("Inactive", "")->SetActive(false);
  Sprite("Disabled", "")->GetComponent<Widget>()->SetEnabled(false);
  Sprite("Clear", R"(, "color": [1, 1, 1, 0])");
  Sprite("NoSprite", R"(, "spriteName": "")");
  UIDrawList list;
  LayerMask mask;
  // All bits set except that of layer 7, the layer OtherLayer is moved to.
  mask.value = ~(1u << 7);
  UIDrawBuilder::Build(UIDrawSettings{mask, Vec2(64, 64), 1}, list);
  EXPECT_EQ(list.widgets, 1);
}

TEST_F(UIDrawBuilderTest, ClippedAwayAndOffscreenWidgetsAddNothing) {
  Node* panel = scene.Add(R"({"name": "Clip", "components": [{"type": "Panel", "clipping": "Clip",
      "clipRegion": [0, 0, 20, 20]}]})");
  Sprite("Inside", "", panel);
  // Puts its child 100 units to the right, at x 95 to 105, far beyond the clip's edge at 10.
  // OffScreen below has no clip and is dropped for missing the screen instead.
  scene.Build(R"({"name": "Far", "position": [100, 0, 0], "components": []})", panel);
  Sprite("Outside", "", panel->Find("Far"));
  Sprite("OffScreen", "")->transform()->SetLocalPosition(Vec3(500, 0, 0));
  const UIDrawList list = Build();
  EXPECT_EQ(list.widgets, 1);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_TRUE(list.batches[0].clip.active());
  // The 20 x 20 region about the origin, in screen terms: 32 - 10 = 22 to 32 + 10 = 42 on both
  // axes.
  EXPECT_EQ(list.batches[0].clip.rect, Vec4(22, 22, 42, 42));
}

TEST_F(UIDrawBuilderTest, LabelsShrinkIntoTheirRectangleAndRepeatTheirGlyphsForEffects) {
  struct Case {
    const char* fields;
    size_t copies;    // quads per glyph
    bool fitsInside;  // every vertex inside the 40 x 20 rectangle about the centre
  };
  // A shadow adds a second copy of the glyphs even at distance zero, an outline only when its
  // distance is not zero. In the last case the text itself is shrunk to fit, but its outline
  // reaches past the rectangle.
  const Case cases[] = {{R"("overflow": "Free")", 1, false},
                        {R"("overflow": "Shrink")", 1, true},
                        {R"("overflow": "Shrink", "effect": "Shadow", "effectDistance": [0, 0])", 2, true},
                        {R"("overflow": "Shrink", "effect": "Outline", "effectDistance": [0, 0])", 1, true},
                        {R"("overflow": "Shrink", "effect": "Outline", "effectDistance": [0.5, 0.5])", 2, false}};
  for (const Case& c : cases) {
    Node* n = scene.Add(std::string(R"({"name": "L", "components": [{"type": "Label", "text": "ABCDEFGH",
        "fontSize": 24, "width": 40, "height": 20, )") + c.fields + "}]}");
    const UIDrawList list = Build();
    // Eight letters, four vertices for each quad, times the copies.
    EXPECT_EQ(list.vertices.size(), 8 * 4 * c.copies) << c.fields;
    bool inside = true;
    for (const UIVertex& v : list.vertices) {
      // Half the label's size, 20 by 10, around the screen's centre at 32, with half a pixel to
      // spare.
      inside = inside && v.position.x >= 32 - 20.5f && v.position.x <= 32 + 20.5f && v.position.y >= 32 - 10.5f &&
               v.position.y <= 32 + 10.5f;
    }
    EXPECT_EQ(inside, c.fitsInside) << c.fields;
    Node::DestroyImmediate(n);
  }
}

// A label scaling in would open a face at every pixel size it passes through.
TEST_F(UIDrawBuilderTest, TextChangingSizeBorrowsANearFaceAndTextThatStaysGetsItsOwn) {
  Node* n = scene.Add(R"({"name": "L", "components": [{"type": "Label", "text": "Go", "fontSize": 40}]})");
  const auto width = [](const UIDrawList& l) {
    float lo = 1e9f, hi = -1e9f;
    for (const UIVertex& v : l.vertices) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    return hi - lo;
  };
  // Opens the 40-pixel face that the next build can borrow. From here on the batch's texture tells
  // which face was used: the same texture means the same face.
  const UIDrawList first = Build();
  ASSERT_EQ(first.batches.size(), 1u);
  n->transform()->SetLocalScale(Vec3(1.05f));  // 42 pixels: near the open 40-pixel face
  const UIDrawList growing = Build();
  ASSERT_EQ(growing.batches.size(), 1u);
  EXPECT_EQ(growing.batches[0].texture, first.batches[0].texture);
  // A borrowed face is stretched to the wanted size, so the width follows the scale closely. The
  // face opened at 42 pixels has glyph measures of its own, hence the looser 3 percent further
  // down.
  EXPECT_NEAR(width(growing), width(first) * 1.05f, 0.5f);
  const UIDrawList settled = Build();  // the same size again: a face of its own
  ASSERT_EQ(settled.batches.size(), 1u);
  EXPECT_NE(settled.batches[0].texture, first.batches[0].texture);
  EXPECT_NEAR(width(settled), width(growing), width(growing) * 0.03f);
  n->transform()->SetLocalScale(Vec3(2));  // 80 pixels: nothing open is near
  const UIDrawList far = Build();
  ASSERT_EQ(far.batches.size(), 1u);
  EXPECT_NE(far.batches[0].texture, first.batches[0].texture);
  EXPECT_NE(far.batches[0].texture, settled.batches[0].texture);
}

TEST_F(UIDrawBuilderTest, AMissingNamedTextureDrawsThePlaceholderAndIsLoggedOnce) {
  LogCapture log;
  scene.Add(R"({"name": "T", "components": [{"type": "UITexture", "textureName": "art/none", "width": 10, "height": 10}]})");
  // This list is thrown away. The build is there so that the second one has a chance to log the
  // error again, which the count of 1 rules out.
  Build();
  const UIDrawList list = Build();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture.get(), UIDrawBuilder::PlaceholderTexture().get());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UIDrawBuilderTest, HeadlessRunsBuildTheSameTreesAndMakeNoGLCalls) {
  // The rest means little if a device exists, since zero draw calls must come from running without
  // one.
  ASSERT_FALSE(GraphicsDevice::available());
  Sprite("S", "");
  Node* label = scene.Add(R"({"name": "L", "components": [{"type": "Label", "text": "Score 100", "overflow": "Resize"}]})");
  scene.fx.Frames(3);
  // The label gives no width in its JSON, and with "Resize" it takes its size from the text. A
  // width above zero shows that text was measured without graphics.
  EXPECT_GT(label->GetComponent<Label>()->width(), 0);
  scene.renderer.Render(64, 64);
  EXPECT_EQ(scene.renderer.stats().drawCalls, 0);
  EXPECT_EQ(scene.ui.stats().cameras, 0);
  // The same tree still turns into a draw list on the CPU.
  const UIDrawList list = Build();
  EXPECT_EQ(list.widgets, 2);
}

// Each line of wrapped text takes the alignment on its own; glyph quads of a line
// share their height, since every glyph is the same letter.
TEST_F(UIDrawBuilderTest, WrappedLinesAlignOneByOneInsideTheRectangle) {
  auto mono = FontLibrary::Get("Mono", 20);
  const float advance = mono->GetGlyph('a').advance;
  const float width = advance * 6.5f;  // "aaaaaa" fits, "aa aaaa" does not
  for (const char* alignment : {"Left", "Center", "Right"}) {
    Node* n = scene.Add(std::string(R"({"name": "L", "components": [{"type": "Label", "font": "Mono", "fontSize": 20,
        "text": "aaaaaa aa aaaa", "wrap": true, "height": 100, "alignment": ")") + alignment +
                        R"(", "width": )" + std::to_string(width) + "}]}");
    // Checks the wrapping first, because the line extents below mean nothing if the text breaks
    // elsewhere.
    ASSERT_EQ(n->GetComponent<Label>()->processedText(), "aaaaaa\naa\naaaa");
    UIDrawList list;
    UIDrawBuilder::Build(UIDrawSettings{LayerMask{0xFFFFFFFFu}, Vec2(400, 400), 1}, list);
    // 6 + 2 + 4 letters; spaces and line breaks make no quads.
    ASSERT_EQ(list.vertices.size(), 12u * 4);
    std::map<float, std::pair<float, float>> lines;  // quad bottom -> x extent
    for (size_t q = 0; q < list.vertices.size(); q += 4) {
      float lo = 1e9f, hi = -1e9f, bottom = 1e9f;
      for (size_t k = q; k < q + 4; ++k) {
        lo = std::min(lo, list.vertices[k].position.x);
        hi = std::max(hi, list.vertices[k].position.x);
        bottom = std::min(bottom, list.vertices[k].position.y);
      }
      // emplace leaves an existing entry alone and returns it, so the first glyph of a line sets
      // the extent and later ones widen it.
      auto it = lines.emplace(bottom, std::make_pair(lo, hi)).first;
      it->second = {std::min(it->second.first, lo), std::max(it->second.second, hi)};
    }
    ASSERT_EQ(lines.size(), 3u) << alignment;
    // The label is centred on a 400-wide screen, so its rectangle reaches half its width to either
    // side of 200.
    const float left = 200 - width / 2, right = 200 + width / 2;
    for (const auto& [bottom, extent] : lines) {
      // Glyph ink sits a pixel or two inside the advance.
      if (alignment[0] == 'L') {
        EXPECT_NEAR(extent.first, left, 3) << bottom;
      } else if (alignment[0] == 'R') {
        EXPECT_NEAR(extent.second, right, 3) << bottom;
      } else {
        EXPECT_NEAR((extent.first + extent.second) / 2, 200, 1.5f) << bottom;
      }
      // Holds for all three alignments: no line may stick out of the rectangle, whichever side it
      // leans to.
      EXPECT_GE(extent.first, left - 0.5f);
      EXPECT_LE(extent.second, right + 0.5f);
    }
    Node::DestroyImmediate(n);
  }
}

TEST_F(UIDrawBuilderTest, ShrunkWrappedTextStaysInsideItsRectangle) {
  scene.Add(R"({"name": "L", "components": [{"type": "Label", "fontSize": 24, "width": 120, "height": 50,
      "wrap": true, "overflow": "Shrink", "text": "Crash into the net with the ninja's head first"}]})");
  UIDrawList list;
  UIDrawBuilder::Build(UIDrawSettings{LayerMask{0xFFFFFFFFu}, Vec2(400, 400), 1}, list);
  // The sentence has 38 characters besides its spaces. Asking for more than 30 quads keeps the
  // loop below from passing on an empty or badly cut list.
  ASSERT_GT(list.vertices.size(), 30u * 4);
  // The face drawn at the shrunk pixel size hints its advances a little differently,
  // and glyphs snap to whole pixels: within a pixel.
  for (const UIVertex& v : list.vertices) {
    // The rectangle reaches 60 by 25 from the centre at 200, and the one-pixel allowance makes
    // that 61 by 26.
    EXPECT_GE(v.position.x, 200 - 61.0f);
    EXPECT_LE(v.position.x, 200 + 61.0f);
    EXPECT_GE(v.position.y, 200 - 26.0f);
    EXPECT_LE(v.position.y, 200 + 26.0f);
  }
}

// The main menu's carousel in small: 17 pages of 7 tiles (a sprite, two labels and
// three small sprites each), 100 units apart in a strip inside a 60-unit clip.
class CarouselTest : public UIDrawBuilderTest {
 protected:
  void SetUp() override {
    // The scene has to be started by the base class before nodes can be added to it.
    UIDrawBuilderTest::SetUp();
    Node* clip = scene.Add(R"({"name": "Carousel", "components": [{"type": "Panel", "clipping": "Clip",
        "clipRegion": [0, 0, 60, 40]}]})");
    strip = scene.Build(R"({"name": "Scenes"})", clip);
    for (int p = 0; p < kPages; ++p) {
      // Page p sits at x = 100p and its tiles at -30 to 30 around that, in steps of 10. One page's
      // tiles therefore just fit the clip when the strip is moved by -100p.
      Node* page = scene.Build(R"({"name": "Page", "position": [)" + std::to_string(p * 100) + ", 0, 0]}", strip);
      for (int t = 0; t < 7; ++t) {
        Node* tile = scene.Build(R"({"name": "Tile", "position": [)" + std::to_string(t * 10 - 30) + R"(, 0, 0],
            "components": [{"type": "Sprite", "spriteName": "white", "width": 8, "height": 8, "hitBox": true}],
            "children": [
              {"name": "Name", "position": [0, 6, 0], "components": [{"type": "Label", "text": ")" +
                                     std::to_string(p + 1) + "-" + std::to_string(t + 1) + R"(", "fontSize": 6,
                  "width": 8, "height": 4, "depth": 2}]},
              {"name": "Score", "position": [0, -6, 0], "components": [{"type": "Label", "text": "99", "fontSize": 5,
                  "width": 8, "height": 4, "depth": 2}]},
              {"name": "Star0", "position": [-3, 0, 0], "components": [{"type": "Sprite", "spriteName": "red", "width": 2, "height": 2, "depth": 1}]},
              {"name": "Star1", "position": [0, 0, 0], "components": [{"type": "Sprite", "spriteName": "red", "width": 2, "height": 2, "depth": 1}]},
              {"name": "Star2", "position": [3, 0, 0], "components": [{"type": "Sprite", "spriteName": "red", "width": 2, "height": 2, "depth": 1}]}]})",
                                 page);
        tiles[p][t] = tile;
      }
    }
  }
  // The strip shows page `page` (a fraction: between two pages).
  void ShowPage(float page) { strip->transform()->SetLocalPosition(Vec3(-page * 100, 0, 0)); }
  // Whether the tile's labels were laid out and rasterised for drawing.
  bool TextPrepared(int page, int tile) const {
    // The pixel size is still 0 on a label that no build has drawn, so it shows whether work was
    // spent on the text. Either label is enough to count the tile as prepared.
    return tiles[page][tile]->Find("Name")->GetComponent<Label>()->drawnPixelSize() != 0 ||
           tiles[page][tile]->Find("Score")->GetComponent<Label>()->drawnPixelSize() != 0;
  }
  static constexpr int kPages = 17;
  Node* strip = nullptr;
  Node* tiles[kPages][7] = {};
};

TEST_F(CarouselTest, HiddenPagesAreLeftOutBeforeAnyGeometryOrTextIsMade) {
  ShowPage(3);
  const UIDrawList list = Build();
  // The outer stars of the end tiles (x -34..-32 and 32..34) lie outside the clip too.
  EXPECT_EQ(list.widgets, 7 * 6 - 2);
  // 16 hidden pages of 42 widgets plus the two stars make 674. With the 40 drawn that is 714, or
  // 17 x 42, so each widget is counted exactly once.
  EXPECT_EQ(list.culled, (kPages - 1) * 7 * 6 + 2);
  for (int p = 0; p < kPages; ++p) {
    for (int t = 0; t < 7; ++t) EXPECT_EQ(TextPrepared(p, t), p == 3) << p << "/" << t;
  }
}

TEST_F(CarouselTest, BetweenTwoPagesTheTilesInsideTheClipAreDrawn) {
  ShowPage(3.5f);  // page 3's tiles at x -80..-20, page 4's at 20..80; the clip is -30..30
  const UIDrawList list = Build();
  EXPECT_TRUE(TextPrepared(3, 6));
  // Tile 5 is centred on the clip's edge at -30, so half of it shows. Being partly visible is
  // enough for its text to be prepared, and the same goes for tile 1 of page 4 at 30.
  EXPECT_TRUE(TextPrepared(3, 5));
  EXPECT_TRUE(TextPrepared(4, 0));
  EXPECT_TRUE(TextPrepared(4, 1));
  for (int t = 0; t < 4; ++t) EXPECT_FALSE(TextPrepared(3, t)) << t;
  for (int t = 3; t < 7; ++t) EXPECT_FALSE(TextPrepared(4, t)) << t;
  for (int p = 0; p < kPages; ++p) {
    if (p == 3 || p == 4) continue;
    for (int t = 0; t < 7; ++t) EXPECT_FALSE(TextPrepared(p, t)) << p << "/" << t;
  }
  // Only four tiles touch the clip, 24 widgets at most, so this is a loose upper bound.
  EXPECT_LT(list.widgets, 6 * 6);
  // The 15 pages out of view give 630 by themselves, and the hidden tiles of pages 3 and 4 must
  // add to that.
  EXPECT_GT(list.culled, (kPages - 2) * 7 * 6);
  // Touches agree: what the clip hides cannot be pressed.
  auto& ui = scene.fx.engine->ui();
  EXPECT_EQ(ui.HitTest(Vec2(32 - 20, 32)), tiles[3][6]);
  EXPECT_EQ(ui.HitTest(Vec2(32 + 20, 32)), tiles[4][0]);
  // Screen x 1.5 is -30.5 in the UI, half a unit beyond the clip's edge but still on the tile.
  EXPECT_EQ(ui.HitTest(Vec2(32 - 31 + 0.5f, 32)), nullptr);  // tile 3/5 lies at -34..-26: its left part is hidden
}

// Big areas whose texture is opaque, drawn at full alpha with the default shader and
// no soft edge, go into batches drawn without blending; everything else blends.
TEST_F(UIDrawBuilderTest, LargeOpaqueAreasAreDrawnWithoutBlending) {
  // A nine-slice sprite whose corners are clear and whose middle is opaque.
  const int W = 10, H = 10;
  std::vector<uint8_t> rgba(W * H * 4, 255);
  // Columns 1 and 8 in rows 1 and 8 are the corner pixels of the sprite's rect. They lie within
  // its 2-pixel border, so the middle stays opaque.
  for (int c : {1, 8}) {
    rgba[(1 * W + c) * 4 + 3] = 0;
    rgba[(8 * W + c) * 4 + 3] = 0;
  }
  Image::WritePng(scene.fx.dir.File("UI/Rounded.png"), W, H, rgba);
  scene.fx.WriteResource("UI/Rounded.json", R"({"width": 10, "height": 10, "image": "Rounded.png",
      "sprites": {"rounded": {"rect": [1, 1, 8, 8], "border": [2, 2, 2, 2]}}})");
  auto solidTexture = std::make_shared<Texture2D>(4, 4);
  auto glassTexture = std::make_shared<Texture2D>(4, 4, Color(1, 1, 1, 0.5f));
  auto target = std::make_shared<RenderTexture>(4, 4, 0);
  struct Case {
    const char* name;
    std::string node;
    std::shared_ptr<Texture> texture;  // for UITextures
    float outputScale;
    std::vector<bool> batches;  // opaque or not, in order
  };
  const std::string big = R"("spriteName": "white", "width": 300, "height": 300)";
  // Size is judged in output pixels: 200 x 200 blends at scale 1, but at scale 2 it covers 400 x
  // 400 and is drawn opaque. Alpha 0.99 already counts as see-through. The rounded sprite gives
  // two batches, its blended border first and then its opaque middle. A render texture always
  // blends here.
  const Case cases[] = {
      {"big", R"({"type": "Sprite", )" + big + "}", nullptr, 1, {true}},
      {"small", R"({"type": "Sprite", "spriteName": "white", "width": 200, "height": 200})", nullptr, 1, {false}},
      {"small, many pixels", R"({"type": "Sprite", "spriteName": "white", "width": 200, "height": 200})", nullptr, 2,
       {true}},
      {"see-through", R"({"type": "Sprite", "color": [1, 1, 1, 0.99], )" + big + "}", nullptr, 1, {false}},
      {"additive", R"({"type": "Sprite", "shader": "Unlit/Transparent Colored Additive", )" + big + "}", nullptr, 1,
       {false}},
      {"rounded", R"({"type": "Sprite", "atlas": "UI/Rounded", "spriteName": "rounded", "spriteType": "Sliced",
           "width": 300, "height": 300})",
       nullptr, 1, {false, true}},
      {"picture", R"({"type": "UITexture", "width": 300, "height": 300})", solidTexture, 1, {true}},
      {"glass picture", R"({"type": "UITexture", "width": 300, "height": 300})", glassTexture, 1, {false}},
      {"render texture", R"({"type": "UITexture", "width": 300, "height": 300})", target, 1, {false}},
  };
  for (const Case& c : cases) {
    Node* n = scene.Add(R"({"name": "W", "components": [)" + c.node + "]}");
    // Sprites have no UITexture component and skip this, so their cases carry a null texture.
    if (auto* t = n->GetComponent<UITexture>()) t->SetMainTexture(c.texture);
    UIDrawList list;
    UIDrawBuilder::Build(UIDrawSettings{LayerMask{0xFFFFFFFFu}, Vec2(400, 400), c.outputScale}, list);
    std::vector<bool> batches;
    for (const UIDrawBatch& b : list.batches) batches.push_back(b.opaque);
    // Comparing whole vectors checks the number of batches and their order along with the flags.
    EXPECT_EQ(batches, c.batches) << c.name;
    Node::DestroyImmediate(n);
  }
  // Inside clips: a hard edge keeps it, a soft one (which fades alpha) does not.
  for (const char* clipping : {"Clip", "SoftClip"}) {
    Node* panel = scene.Add(std::string(R"({"name": "P", "components": [{"type": "Panel", "clipping": ")") + clipping +
                            R"(", "clipRegion": [0, 0, 350, 350]}]})");
    // The 300-unit sprite fits inside the 350-unit region, so nothing is cut off and only the kind
    // of edge can change the result.
    scene.Add(R"({"name": "W", "components": [{"type": "Sprite", )" + big + "}]}", panel);
    UIDrawList list;
    UIDrawBuilder::Build(UIDrawSettings{LayerMask{0xFFFFFFFFu}, Vec2(400, 400), 1}, list);
    ASSERT_EQ(list.batches.size(), 1u);
    // True for "Clip" and false for "SoftClip", told apart by their first letter.
    EXPECT_EQ(list.batches[0].opaque, clipping[0] == 'C') << clipping;
    Node::DestroyImmediate(panel);
  }
}

}  // namespace
