#include "engine/ui/UIRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIShader.h"
#include "engine/ui/UITexture.h"
#include "support/GLContext.h"
#include "support/UIScene.h"

using namespace eng;

namespace {

std::string SpriteNode(const std::string& name, const std::string& sprite, int x, int y, int w, int h,
                       const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(, 0], "components": [{"type": "Sprite", "spriteName": ")" + sprite + R"(", "width": )" + std::to_string(w) +
         R"(, "height": )" + std::to_string(h) + extra + "}]}";
}

bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Is(const Color& actual, const Color& expected, float tolerance = 0.03f) {
  if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") wanted ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

const Color kBlack(0, 0, 0, 1);
const Color kWhite(1, 1, 1, 1);
const Color kRed(1, 0, 0, 1);

class UIRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  testsupport::GLContext gl;
  testsupport::UIScene scene;
};

TEST_F(UIRendererTest, ASpriteIsDrawnAtItsPlaceInItsColourAroundItsPivot) {
  REQUIRE_GL(gl);
  scene.Add(SpriteNode("Green", "white", -16, 8, 16, 16, R"(, "color": "#20c040")"));
  scene.Add(SpriteNode("Corner", "red", 10, -20, 10, 10, R"(, "pivot": "BottomLeft")"));
  ASSERT_TRUE(scene.Draw());
  const Color green(0x20 / 255.0f, 0xc0 / 255.0f, 0x40 / 255.0f);
  EXPECT_TRUE(Is(scene.At(-16, 8), green));
  EXPECT_TRUE(Is(scene.At(-23, 15), green));
  EXPECT_TRUE(Is(scene.At(-26, 8), kBlack));
  EXPECT_TRUE(Is(scene.At(-16, 18), kBlack));
  // Pivot bottom-left: the rectangle runs up and right from (10, -20).
  EXPECT_TRUE(Is(scene.At(15, -15), kRed));
  EXPECT_TRUE(Is(scene.At(5, -15), kBlack));
  EXPECT_TRUE(Is(scene.At(15, -25), kBlack));
  EXPECT_TRUE(Is(scene.At(0, 0), kBlack));
}

TEST_F(UIRendererTest, AlphaIsInheritedFromParentWidgetsAndPanels) {
  REQUIRE_GL(gl);
  Node* parent = scene.Add(R"({"name": "Half", "position": [-16, 0, 0], "components": [
      {"type": "Widget", "color": [1, 1, 1, 0.5]}]})");
  scene.Add(SpriteNode("Child", "white", 0, 0, 12, 12), parent);
  Node* panel = scene.Add(R"({"name": "Panel", "position": [16, 0, 0], "components": [{"type": "Panel", "alpha": 0.5}]})");
  scene.Add(SpriteNode("Faded", "white", 0, 0, 12, 12, R"(, "color": [1, 1, 1, 0.5])"), panel);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 0), Color(0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(Is(scene.At(16, 0), Color(0.25f, 0.25f, 0.25f)));
}

TEST_F(UIRendererTest, HigherDepthCoversLowerDepthThenPanelDepthThenTreeOrder) {
  REQUIRE_GL(gl);
  // Left: the red one is first in the tree but deeper.
  scene.Add(SpriteNode("RedDeep", "red", -16, 0, 16, 16, R"(, "depth": 2)"));
  scene.Add(SpriteNode("WhiteShallow", "white", -16, 0, 16, 16, R"(, "depth": 1)"));
  // Right: equal depths, the later node in the tree is on top.
  scene.Add(SpriteNode("WhiteFirst", "white", 16, 16, 16, 16));
  scene.Add(SpriteNode("RedLater", "red", 16, 16, 16, 16));
  // Bottom: a panel of higher depth wins over any widget depth outside it.
  Node* top = scene.Add(R"({"name": "TopPanel", "components": [{"type": "Panel", "depth": 5}]})");
  scene.Add(SpriteNode("InTopPanel", "red", 16, -16, 16, 16), top);
  scene.Add(SpriteNode("DeepOutside", "white", 16, -16, 16, 16, R"(, "depth": 100)"));
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 0), kRed));
  EXPECT_TRUE(Is(scene.At(16, 16), kRed));
  EXPECT_TRUE(Is(scene.At(16, -16), kRed));
  scene.root->Find("RedDeep")->GetComponent<Sprite>()->SetDepth(0);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 0), kWhite));
}

TEST_F(UIRendererTest, ALabelRendersItsTextInsideItsRectangle) {
  REQUIRE_GL(gl);
  Node* n = scene.Add(R"({"name": "Text", "components": [{"type": "Label", "text": "Hi", "fontSize": 24,
      "width": 60, "height": 40, "color": "#ffffff"}]})");
  ASSERT_TRUE(scene.Draw());
  const int inked = scene.CountDifferent(kBlack, 0.2f);
  EXPECT_GT(inked, 30);
  // Every lit pixel lies in the label's rectangle (60 x 40 about the centre).
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (scene.Pixel(x, y).r > 0.2f) {
        EXPECT_GE(x, 2);
        EXPECT_LT(x, 62);
        EXPECT_GE(y, 12);
        EXPECT_LT(y, 52);
      }
    }
  }
  n->GetComponent<Label>()->SetText("Hi Hi");
  ASSERT_TRUE(scene.Draw());
  EXPECT_GT(scene.CountDifferent(kBlack, 0.2f), inked * 3 / 2);
}

TEST_F(UIRendererTest, AnOutlineRingsTheTextInItsColourInTheSameDrawCall) {
  REQUIRE_GL(gl);
  scene.Add(R"({"name": "Text", "components": [{"type": "Label", "text": "H", "fontSize": 40, "width": 60,
      "height": 50, "color": "#ffffff", "effect": "Outline", "effectColor": "#ff0000", "effectDistance": [2, 2]}]})");
  ASSERT_TRUE(scene.Draw());
  EXPECT_EQ(scene.ui.stats().drawCalls, 1);
  // White glyph pixels, and red ones around them: every white pixel's neighbours two
  // pixels out to the left or right are white or red, never the black background.
  int white = 0, red = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 2; x < 62; ++x) {
      const Color c = scene.Pixel(x, y);
      if (c.r > 0.9f && c.g > 0.9f) {
        ++white;
        for (int dx : {-2, 2}) EXPECT_GT(scene.Pixel(x + dx, y).r, 0.5f) << x << ", " << y;
      } else if (c.r > 0.9f && c.g < 0.1f) {
        ++red;
      }
    }
  }
  EXPECT_GT(white, 60);
  EXPECT_GT(red, 60);
}

TEST_F(UIRendererTest, WithoutAFontFileTextIsDrawnAsPlaceholderBoxes) {
  REQUIRE_GL(gl);
  LogCapture log;
  FontLibrary::SetSystemFolders({scene.fx.dir.File("no-fonts")});
  scene.Add(R"({"name": "Text", "components": [{"type": "Label", "text": "AB", "fontSize": 20}]})");
  ASSERT_TRUE(scene.Draw());
  EXPECT_GT(scene.CountDifferent(kBlack, 0.2f), 40);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "placeholder boxes"));
}

TEST_F(UIRendererTest, APanelClipHidesWhatLiesOutsideItsRegion) {
  REQUIRE_GL(gl);
  Node* hard = scene.Add(R"({"name": "Clip", "position": [-16, 0, 0], "components": [{"type": "Panel",
      "clipping": "Clip", "clipRegion": [0, 0, 20, 20]}]})");
  scene.Add(SpriteNode("Big", "white", 0, 0, 30, 60), hard);
  Node* soft = scene.Add(R"({"name": "Soft", "position": [16, 0, 0], "components": [{"type": "Panel",
      "clipping": "SoftClip", "clipRegion": [0, 0, 24, 24], "clipSoftness": [8, 8]}]})");
  scene.Add(SpriteNode("Faded", "white", 0, 0, 30, 60), soft);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 0), kWhite));
  EXPECT_TRUE(Is(scene.At(-16, 8), kWhite));
  EXPECT_TRUE(Is(scene.At(-16, 14), kBlack));
  EXPECT_TRUE(Is(scene.At(-16, -25), kBlack));
  EXPECT_TRUE(Is(scene.At(16, 0), kWhite));
  const Color edge = scene.At(16, 10);  // 2 px inside a soft edge of 8
  EXPECT_GT(edge.r, 0.05f);
  EXPECT_LT(edge.r, 0.6f);
  EXPECT_TRUE(Is(scene.At(16, 20), kBlack));
}

// The tutorial's picture: a camera films a part of the world (layer 9) into a
// render texture that a UI texture inside a clipping panel shows.
class UIRenderTextureTest : public UIRendererTest {
 protected:
  void SetUp() override {
    UIRendererTest::SetUp();
    target = std::make_shared<RenderTexture>(32, 32, 16);
    // Orthographic, 2 x 2 units: the red quad fills the upper half of its view.
    film = scene.Build(R"({"name": "FilmCamera", "position": [100, 0, -5], "components": [
        {"type": "Camera", "depth": 10, "orthographic": true, "orthographicSize": 1, "cullingMask": [9],
         "backgroundColor": "#00ff00"}]})");
    film->GetComponent<Camera>()->SetTargetTexture(target);
    Node* quad = scene.Build(R"({"name": "Top", "position": [100, 0.5, 0], "components": [{"type": "MeshRenderer",
        "mesh": {"shape": "quad", "size": [2, 1]}, "material": {"shader": "Unlit/Color", "_Color": "#ff0000"}}]})");
    quad->SetLayer(9);
    Node* panel = scene.Add(R"({"name": "Clip", "components": [{"type": "Panel", "clipping": "Clip",
        "clipRegion": [0, 0, 40, 24]}]})");
    picture = scene.Add(R"({"name": "Picture", "components": [{"type": "UITexture", "width": 32, "height": 32}]})", panel)
                  ->GetComponent<UITexture>();
    picture->SetMainTexture(target);
  }
  std::shared_ptr<RenderTexture> target;
  Node* film = nullptr;
  UITexture* picture = nullptr;
};

TEST_F(UIRenderTextureTest, TheUIShowsTheCamerasPictureTheRightWayUpAndClipped) {
  REQUIRE_GL(gl);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(0, 8), kRed));
  EXPECT_TRUE(Is(scene.At(-10, 4), kRed));
  EXPECT_TRUE(Is(scene.At(0, -8), Color(0, 1, 0)));
  EXPECT_TRUE(Is(scene.At(10, -4), Color(0, 1, 0)));
  // The panel cuts the picture's top and bottom 4 units.
  EXPECT_TRUE(Is(scene.At(0, 14), kBlack));
  EXPECT_TRUE(Is(scene.At(0, -14), kBlack));
}

// The film camera renders after the UI camera by depth, yet the UI shows this
// frame's picture, not the last one's.
TEST_F(UIRenderTextureTest, TheTextureIsDrawnBeforeTheUISamplesItInTheSameFrame) {
  REQUIRE_GL(gl);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(0, -8), Color(0, 1, 0)));
  film->GetComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(0, -8), Color(0, 0, 1)));
}

TEST_F(UIRenderTextureTest, AGoneCameraOrReleasedTextureLeavesNothingDangling) {
  REQUIRE_GL(gl);
  ASSERT_TRUE(scene.Draw());
  // The camera goes: the texture keeps its last picture.
  Node::DestroyImmediate(film);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(0, 8), kRed));
  EXPECT_TRUE(Is(scene.At(0, -8), Color(0, 1, 0)));
  // Its owner frees the GPU side: shown again, it is made anew and empty.
  target->Release();
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(0, 8), kBlack));
  EXPECT_TRUE(Is(scene.At(0, -8), kBlack));
  // The owner lets go of it: the widget holds its own reference and shows it still.
  std::weak_ptr<RenderTexture> weak = target;
  target.reset();
  ASSERT_TRUE(scene.Draw());
  EXPECT_FALSE(weak.expired());
  picture->SetMainTexture(nullptr);
  EXPECT_TRUE(weak.expired());
  ASSERT_TRUE(scene.Draw());
  EXPECT_EQ(scene.CountDifferent(kBlack, 0.05f), 0);
}

TEST_F(UIRendererTest, SlicedFilledAndProgressBarSpritesDrawTheirParts) {
  REQUIRE_GL(gl);
  scene.Add(SpriteNode("Frame", "frame", -12, 12, 24, 24, R"(, "spriteType": "Sliced")"));
  scene.Add(SpriteNode("Half", "white", 12, 12, 20, 20, R"(, "spriteType": "Filled", "fillAmount": 0.5)"));
  Node* bar = scene.Add(R"({"name": "Bar", "position": [0, -16, 0], "components": [{"type": "ProgressBar",
      "foreground": "Fill", "value": 0.25}], "children": [)" +
                        SpriteNode("Fill", "red", 0, 0, 40, 8, R"(, "spriteType": "Filled")") + "]}");
  ASSERT_TRUE(bar);
  scene.fx.Frames(1);  // the bar applies its value when it starts
  ASSERT_TRUE(scene.Draw());
  const Color blue(0, 0, 1);
  // The border stays 2 px wide however large the sprite is drawn.
  EXPECT_TRUE(Is(scene.At(-23, 12), blue));
  EXPECT_TRUE(Is(scene.At(-19, 12), kWhite));
  EXPECT_TRUE(Is(scene.At(-12, 12), kWhite));
  EXPECT_TRUE(Is(scene.At(-12, 23), blue));
  // Filled horizontally to half: the left part only.
  EXPECT_TRUE(Is(scene.At(6, 12), kWhite));
  EXPECT_TRUE(Is(scene.At(18, 12), kBlack));
  // The bar at a quarter: 10 of its 40 px.
  EXPECT_TRUE(Is(scene.At(-15, -16), kRed));
  EXPECT_TRUE(Is(scene.At(-5, -16), kBlack));
}

TEST_F(UIRendererTest, ASlicedSpriteSmallerThanItsBordersShowsOnlyItsSqueezedBorders) {
  REQUIRE_GL(gl);
  // "frame" has 2 px blue borders around white: at 3 x 20 the side borders take 1.5 px
  // each and nothing of the middle is left across; along the height it stretches.
  scene.Add(SpriteNode("Thin", "frame", 0, 0, 3, 20, R"(, "pivot": "BottomLeft", "spriteType": "Sliced")"));
  scene.Add(SpriteNode("Wide", "frame", -20, -20, 30, 10, R"(, "pivot": "BottomLeft", "spriteType": "Sliced")"));
  ASSERT_TRUE(scene.Draw());
  const Color blue(0, 0, 1);
  for (int y = 3; y < 17; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_GT(scene.At(x, y).b, 0.9f) << x << ", " << y;
    EXPECT_LT(scene.At(0, y).r, 0.3f) << y;
    EXPECT_TRUE(Is(scene.At(3, y), kBlack));
  }
  EXPECT_TRUE(Is(scene.At(-1, 10), kBlack));
  // Larger than its borders: 2 px of blue, white inside (the stretched middle blends
  // into the border over its first texel).
  EXPECT_TRUE(Is(scene.At(-20, -15), blue));
  EXPECT_TRUE(Is(scene.At(-19, -15), blue));
  EXPECT_TRUE(Is(scene.At(-10, -15), kWhite));
  EXPECT_TRUE(Is(scene.At(9, -15), blue));
  EXPECT_TRUE(Is(scene.At(-5, -11), blue));
  EXPECT_TRUE(Is(scene.At(-5, -19), blue));
}

// Over a grey 0.2 backdrop: additive adds rgb x alpha; light add doubles the tint, so
// grey 0.5 leaves the texture as it is and a lighter tint brightens it.
class UIShaderTest : public UIRendererTest {
 protected:
  void SetUp() override {
    UIRendererTest::SetUp();
    scene.Add(SpriteNode("Backdrop", "white", 0, 0, 64, 64, R"(, "color": [0.2, 0.2, 0.2, 1])"));
    grey = std::make_shared<Texture2D>(2, 2, Color(0.4f, 0.4f, 0.4f, 1));
  }
  UITexture* Picture(const std::string& name, int x, int y, const std::string& extra, Node* parent = nullptr) {
    Node* n = scene.Add(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                            R"(, 0], "components": [{"type": "UITexture", "width": 20, "height": 20, "depth": 2)" +
                            extra + "}]}",
                        parent);
    auto* t = n->GetComponent<UITexture>();
    t->SetMainTexture(grey);
    return t;
  }
  std::shared_ptr<Texture2D> grey;
};

TEST_F(UIShaderTest, AdditiveAndLightAddDrawWhatTheyPromise) {
  REQUIRE_GL(gl);
  scene.Add(SpriteNode("Glow", "white", -16, 16, 20, 20,
                       R"(, "depth": 1, "color": [0.5, 0.25, 0, 0.5], "shader": "Unlit/Transparent Colored Additive")"));
  const std::string lightAdd = R"(, "shader": "Unlit/Transparent Colored Light Add")";
  Picture("Neutral", 16, 16, lightAdd + R"(, "color": [0.5, 0.5, 0.5, 1])");
  Picture("Lighter", -16, -16, lightAdd + R"(, "color": [0.75, 0.75, 0.75, 1])");
  Picture("HalfSeen", 16, -16, lightAdd + R"(, "color": [0.5, 0.5, 0.5, 0.5])");
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 16), Color(0.45f, 0.325f, 0.2f)));
  EXPECT_TRUE(Is(scene.At(16, 16), Color(0.4f, 0.4f, 0.4f)));
  EXPECT_TRUE(Is(scene.At(-16, -16), Color(0.6f, 0.6f, 0.6f)));
  EXPECT_TRUE(Is(scene.At(16, -16), Color(0.3f, 0.3f, 0.3f)));
  EXPECT_TRUE(Is(scene.At(0, 0), Color(0.2f, 0.2f, 0.2f)));
  // The backdrop, the glow, and the three pictures as one run: batches break where
  // the shader changes, and only there.
  EXPECT_EQ(scene.ui.stats().drawCalls, 3);
  // With the default shader the same tint darkens, and splits the pictures' run.
  scene.root->Find("Lighter")->GetComponent<UITexture>()->SetShaderName(UIShader::DEFAULT);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, -16), Color(0.3f, 0.3f, 0.3f)));
  EXPECT_EQ(scene.ui.stats().drawCalls, 5);
}

TEST_F(UIShaderTest, EveryShaderIsClippedHardAndSoft) {
  REQUIRE_GL(gl);
  for (const char* shader : {UIShader::DEFAULT, UIShader::ADDITIVE, UIShader::LIGHT_ADD}) {
    Node* hard = scene.Add(R"({"name": "Hard", "position": [-16, 0, 0], "components": [{"type": "Panel",
        "depth": 1, "clipping": "Clip", "clipRegion": [0, 0, 12, 12]}]})");
    Node* soft = scene.Add(R"({"name": "Soft", "position": [16, 0, 0], "components": [{"type": "Panel",
        "depth": 1, "clipping": "SoftClip", "clipRegion": [0, 0, 24, 24], "clipSoftness": [8, 8]}]})");
    const std::string extra = std::string(R"(, "color": [0.75, 0.75, 0.75, 1], "shader": ")") + shader + "\"";
    Picture("InHard", 0, 0, extra, hard);
    Picture("InSoft", 0, 0, extra, soft);
    ASSERT_TRUE(scene.Draw());
    const Color inside = scene.At(-16, 0);
    EXPECT_FALSE(Is(inside, Color(0.2f, 0.2f, 0.2f))) << shader;
    EXPECT_TRUE(Is(scene.At(-16, 8), Color(0.2f, 0.2f, 0.2f))) << shader;   // outside the 12 x 12 clip
    EXPECT_TRUE(Is(scene.At(-24, 0), Color(0.2f, 0.2f, 0.2f))) << shader;
    EXPECT_TRUE(Is(scene.At(16, 0), inside)) << shader;                     // the middle of the soft clip
    EXPECT_TRUE(Is(scene.At(16, 13), Color(0.2f, 0.2f, 0.2f))) << shader;  // outside it
    const float edge = scene.At(16, 8).r;                                  // 4 px inside a soft edge of 8
    EXPECT_GT(std::fabs(edge - 0.2f), 0.01f) << shader;
    EXPECT_LT(std::fabs(edge - 0.2f), std::fabs(inside.r - 0.2f) * 0.6f) << shader;
    Node::DestroyImmediate(hard);
    Node::DestroyImmediate(soft);
  }
}

// A large opaque sprite is drawn without blending: the same colours, its clip still
// cuts it, and what is drawn over it blends onto it.
TEST(UIOpaqueRenderTest, OpaqueAreasLookAsBlendedOnesWould) {
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  testsupport::UIScene scene(320, 320);
  scene.Start();
  Node* panel = scene.Add(R"({"name": "Clip", "components": [{"type": "Panel", "clipping": "Clip",
      "clipRegion": [0, 0, 280, 280]}]})");
  scene.Add(SpriteNode("Back", "white", 0, 0, 300, 300, R"(, "color": [0.2, 0.4, 0.6, 1])"), panel);
  scene.Add(SpriteNode("Over", "red", 50, 50, 40, 40, R"(, "depth": 1, "color": [1, 1, 1, 0.5])"), panel);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(0, 0), Color(0.2f, 0.4f, 0.6f), 0.01f));
  EXPECT_TRUE(Is(scene.At(-135, 135), Color(0.2f, 0.4f, 0.6f), 0.01f));
  EXPECT_TRUE(Is(scene.At(-145, 0), kBlack));  // outside the clip, inside the sprite
  EXPECT_TRUE(Is(scene.At(50, 50), Color(0.6f, 0.2f, 0.3f), 0.01f));
  EXPECT_EQ(scene.ui.stats().drawCalls, 2);
}

TEST_F(UIRendererTest, AMissingSpriteDrawsAPlaceholderAndLogsOnce) {
  REQUIRE_GL(gl);
  LogCapture log;
  scene.Add(SpriteNode("Missing", "no_such_sprite", 0, 0, 32, 32));
  ASSERT_TRUE(scene.Draw());
  ASSERT_TRUE(scene.Draw());
  EXPECT_GT(scene.CountDifferent(kBlack, 0.2f), 200);
  int mentions = 0;
  for (const auto& e : log.entries()) mentions += e.text.find("no_such_sprite") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST_F(UIRendererTest, OneDrawCallPerRunOfWidgetsSharingATexture) {
  REQUIRE_GL(gl);
  for (int i = 0; i < 10; ++i) scene.Add(SpriteNode("S" + std::to_string(i), i % 2 ? "red" : "white", -25 + i * 5, 0, 4, 4));
  ASSERT_TRUE(scene.Draw());
  EXPECT_EQ(scene.ui.stats().drawCalls, 1);
  EXPECT_EQ(scene.ui.stats().widgets, 10);
  // A label in the middle of the depth order splits the run in two.
  scene.Add(R"({"name": "Text", "components": [{"type": "Label", "text": "x", "depth": 1}]})");
  scene.root->Find("S9")->GetComponent<Sprite>()->SetDepth(2);
  ASSERT_TRUE(scene.Draw());
  EXPECT_EQ(scene.ui.stats().drawCalls, 3);
}

TEST_F(UIRendererTest, OnlyCamerasWithAUICameraDrawTheUIAndOnlyTheirLayers) {
  REQUIRE_GL(gl);
  scene.Add(SpriteNode("Layer0", "white", -16, 0, 12, 12));
  Node* other = scene.Add(SpriteNode("Layer9", "white", 16, 0, 12, 12));
  other->SetLayer(9);
  scene.root->Find("UICamera")->GetComponent<Camera>()->cullingMask.value = 1u;
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 0), kWhite));
  EXPECT_TRUE(Is(scene.At(16, 0), kBlack));
  scene.root->Find("UICamera")->GetComponent<UICamera>()->SetEnabled(false);
  ASSERT_TRUE(scene.Draw());
  EXPECT_TRUE(Is(scene.At(-16, 0), kBlack));
}

}  // namespace
