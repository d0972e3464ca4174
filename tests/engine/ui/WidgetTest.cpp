/*
 * Builds small node trees and checks what widgets derive from them: final colour and alpha, the
 * rectangle around a pivot, world corners, the version number and the fields read from scene JSON.
 * Trees come either from Make, one node and component at a time, or from SceneBuilder::BuildNode.
 * The fixture keeps an Engine and a LogCapture for the length of a test, and the tests on bad
 * names ask that capture for the warning. The atlas test starts an EngineFixture of its own and
 * reads the log there.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "support/EngineFixture.h"

namespace eng {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() { Log::SetEcho(false); }

  // Gives the component rather than the node; tests reach the node through node(), for example to
  // pass it as the parent of the next call.
  template <class T = Widget>
  T* Make(const std::string& name, Node* parent = nullptr) {
    return Node::Create(name, parent)->AddComponent<T>();
  }

  // Declared before the capture, so the engine is built first and is still alive when the capture
  // is destroyed.
  Engine engine;
  LogCapture log;
};

// Compares channel by channel with a tolerance, since a product such as 0.5 * 0.5 * 0.8 need not
// equal the expected float bit for bit.
void ExpectColor(const Color& c, const Color& e) {
  EXPECT_NEAR(c.r, e.r, 1e-6f);
  EXPECT_NEAR(c.g, e.g, 1e-6f);
  EXPECT_NEAR(c.b, e.b, 1e-6f);
  EXPECT_NEAR(c.a, e.a, 1e-6f);
}

TEST_F(WidgetTest, AlphaAndColourMultiplyDownThroughWidgetsAndPanels) {
  auto* window = Make<Sprite>("Window");
  window->SetColor(Color(1, 0.5f, 1, 0.5f));
  Node* group = Node::Create("Group", window->node());  // a plain node passes colours through
  auto* panel = group->AddComponent<Panel>();
  panel->SetAlpha(0.5f);
  auto* label = Make<Label>("Title", group);
  label->SetColor(Color(0.5f, 1, 1, 0.8f));

  ExpectColor(window->finalColor(), Color(1, 0.5f, 1, 0.5f));
  // Window 0.5 times panel 0.5. The plain Group node between them adds no factor.
  EXPECT_FLOAT_EQ(panel->finalAlpha(), 0.25f);
  // Red is 1 * 0.5 and green 0.5 * 1. The panel scales alpha alone, so it leaves no mark on the
  // other three channels.
  ExpectColor(label->finalColor(), Color(0.5f, 0.5f, 1, 0.5f * 0.5f * 0.8f));
  EXPECT_FLOAT_EQ(label->finalAlpha(), 0.2f);

  window->SetAlpha(0);  // fading the window fades everything in it
  EXPECT_EQ(label->finalAlpha(), 0);
  // The label's own alpha is stored apart from the final one, so fading a parent does not
  // overwrite it.
  EXPECT_EQ(label->alpha(), 0.8f);
}

// Widget 0.5 times panel 0.5 gives 0.25. Counting the panel a second time as an ancestor would
// give 0.125, for the widget or for its child.
TEST_F(WidgetTest, APanelOnTheWidgetsOwnNodeCountsOnce) {
  auto* w = Make<Widget>("Both");
  w->node()->AddComponent<Panel>()->SetAlpha(0.5f);
  w->SetAlpha(0.5f);
  auto* child = Make<Widget>("Child", w->node());
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(child->finalAlpha(), 0.25f);
}

// The rectangle expected for a 100 by 40 widget. Y grows upwards, so a top pivot puts the
// rectangle at negative y, from -40 to 0.
struct PivotCase {
  Pivot pivot;
  Vec2 min, max;
};

class WidgetPivots : public WidgetTest, public ::testing::WithParamInterface<PivotCase> {};

// The pivot is the origin of the local rectangle, so min is minus the pivot's share of the size.
// Left is (0, 0.5), which gives min (0, -20) and max (100, 20).
TEST_P(WidgetPivots, RectangleSitsAroundThePivot) {
  auto* w = Make<Widget>("W");
  w->SetSize(100, 40);
  w->SetPivot(GetParam().pivot);
  EXPECT_EQ(w->localRect().min, GetParam().min);
  EXPECT_EQ(w->localRect().max, GetParam().max);
}

INSTANTIATE_TEST_SUITE_P(Nine, WidgetPivots,
                         ::testing::Values(PivotCase{Pivot::TopLeft, {0, -40}, {100, 0}},
                                           PivotCase{Pivot::Top, {-50, -40}, {50, 0}},
                                           PivotCase{Pivot::TopRight, {-100, -40}, {0, 0}},
                                           PivotCase{Pivot::Left, {0, -20}, {100, 20}},
                                           PivotCase{Pivot::Center, {-50, -20}, {50, 20}},
                                           PivotCase{Pivot::Right, {-100, -20}, {0, 20}},
                                           PivotCase{Pivot::BottomLeft, {0, 0}, {100, 40}},
                                           PivotCase{Pivot::Bottom, {-50, 0}, {50, 40}},
                                           PivotCase{Pivot::BottomRight, {-100, 0}, {0, 40}}));

TEST_F(WidgetTest, WorldCornersFollowTheTransform) {
  auto* w = Make<Widget>("W");
  w->SetSize(10, 20);
  w->SetPivot(Pivot::BottomLeft);
  w->transform()->SetLocalPosition(Vec3(5, 5, 0));
  w->transform()->SetLocalScale(Vec3(2, 1, 1));
  // Corner 0 is the bottom left and corner 2 the one diagonally opposite. With a bottom-left pivot
  // the first lies on the position itself, and the second is at 5 + 10 * 2 = 25 across and 5 + 20
  // * 1 = 25 up.
  const auto c = w->worldCorners();
  EXPECT_EQ(c[0], Vec3(5, 5, 0));
  EXPECT_EQ(c[2], Vec3(25, 25, 0));
}

TEST_F(WidgetTest, SettersBumpTheVersionOnlyOnChange) {
  auto* label = Make<Label>("L");
  const unsigned v0 = label->version();
  label->SetText("Gold");
  label->SetText("Gold");
  label->SetAlpha(1);  // unchanged
  // Three setter calls but one change: the second "Gold" repeats the first, and 1 is the alpha the
  // label already has.
  EXPECT_EQ(label->version(), v0 + 1);
  std::string text;
  EXPECT_TRUE(label->ReportText(text));
  EXPECT_EQ(text, "Gold");
}

TEST_F(WidgetTest, SpriteFillIsClampedAndPixelPerfectTakesTheSizeFromItsAtlas) {
  testsupport::EngineFixture fx;
  fx.WriteResource("UI/Icons.json", R"({"version": 1, "width": 64, "height": 64, "sprites": {
      "coin": {"rect": [0, 0, 48, 50]}}})");
  // The atlas JSON is written before the start, and the sprite is made after it.
  fx.Start();
  auto* s = Make<Sprite>("S");
  s->SetFillAmount(1.5f);
  EXPECT_EQ(s->fillAmount(), 1);
  s->SetFillAmount(-1);
  EXPECT_EQ(s->fillAmount(), 0);
  s->SetAtlas("UI/Icons");
  s->SetSpriteName("gem");
  EXPECT_FALSE(s->MakePixelPerfect());  // no such sprite: size unchanged
  // 100 by 100 is the size a new sprite has, as nothing here has set another.
  EXPECT_EQ(s->size(), Vec2(100, 100));
  s->SetSpriteName("coin");
  EXPECT_TRUE(s->MakePixelPerfect());
  // The last two numbers of the atlas rect, 48 and 50, are its width and height.
  EXPECT_EQ(s->size(), Vec2(48, 50));
  s->SetAtlas("UI/Missing");
  EXPECT_FALSE(s->MakePixelPerfect());
  EXPECT_TRUE(fx.log.Contains(LogLevel::Error, "UI atlas not found: UI/Missing"));
}

TEST_F(WidgetTest, SceneFilesSetFieldsByNameAndReportBadValues) {
  const Json doc = Json::parse(R"({
    "name": "Bar", "components": [
      {"type": "Sprite", "width": 300, "height": 30, "pivot": "Left", "depth": 4, "color": "#ff000080",
       "hitBox": true, "hitBoxSize": [320, 60], "spriteName": "bar_fg", "atlas": "UI",
       "spriteType": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.25},
      {"type": "Label", "text": "Hi", "alignment": "Right", "fontSize": 30, "pivot": [0.25, 1]},
      {"type": "UITexture", "textureName": "Textures/Banner", "pivot": "Middle"}
    ]})");
  Node* n = SceneBuilder::BuildNode(doc, nullptr, "test");
  ASSERT_NE(n, nullptr);
  auto* s = n->GetComponent<Sprite>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size(), Vec2(300, 30));
  EXPECT_EQ(s->pivotOffset(), Vec2(0, 0.5f));
  EXPECT_EQ(s->depth(), 4);
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(s->alpha(), 128.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(s->hitBox());
  EXPECT_EQ(s->hitBoxSize(), Vec2(320, 60));
  EXPECT_EQ(s->type(), Sprite::Type::Filled);
  EXPECT_EQ(s->fillAmount(), 0.25f);
  EXPECT_EQ(s->spriteName(), "bar_fg");
  auto* l = n->GetComponent<Label>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->alignment(), Label::Alignment::Right);
  // A pivot may also be given as a pair of numbers, which is taken as it stands.
  EXPECT_EQ(l->pivotOffset(), Vec2(0.25f, 1));
  auto* t = n->GetComponent<UITexture>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->textureName(), "Textures/Banner");
  EXPECT_EQ(t->pivotOffset(), Vec2(0.5f));  // unknown pivot name keeps the default
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown pivot: Middle"));

  const Json out = SceneBuilder::Serialize(*n);
  // Enums are written back by name, as a scene file spells them.
  EXPECT_EQ(out["components"][0]["pivot"], "Left");
  EXPECT_EQ(out["components"][0]["spriteType"], "Filled");
}

// A button reads its background's shader name to know its neutral colour, so the
// name is kept as written; one that is no UI shader is reported and drawn plainly.
TEST_F(WidgetTest, TheShaderNameIsKeptAndAnUnknownOneIsReported) {
  const Json doc = Json::parse(R"({"name": "Buttons", "components": [
      {"type": "Sprite", "spriteName": "btn", "shader": "Unlit/Transparent Colored Light Add"},
      {"type": "UITexture", "shader": "Unlit/Transparent Colored Additive"},
      {"type": "Label", "shader": "Unlit/Sparkly"}]})");
  Node* n = SceneBuilder::BuildNode(doc, nullptr, "test");
  auto* s = n->GetComponent<Sprite>();
  EXPECT_EQ(s->shaderName(), UIShader::LIGHT_ADD);
  EXPECT_EQ(s->shaderKind(), UIShader::Kind::LightAdd);
  EXPECT_EQ(n->GetComponent<UITexture>()->shaderKind(), UIShader::Kind::Additive);
  auto* l = n->GetComponent<Label>();
  // The two answers differ on purpose: the name stays as the file had it, while the kind used for
  // drawing falls back to Default.
  EXPECT_EQ(l->shaderName(), "Unlit/Sparkly");
  EXPECT_EQ(l->shaderKind(), UIShader::Kind::Default);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown UI shader: Unlit/Sparkly"));
  // Set in code, it changes what is drawn; the default's own name is the default.
  const unsigned before = s->version();
  s->SetShaderName(UIShader::TRANSPARENT_COLORED);
  EXPECT_EQ(s->shaderKind(), UIShader::Kind::Default);
  // The change from LightAdd to Default has to move the version.
  EXPECT_GT(s->version(), before);
  EXPECT_EQ(SceneBuilder::Serialize(*n)["components"][1]["shader"], UIShader::ADDITIVE);
  // The single warning is the one for "Unlit/Sparkly"; the known names, the later setter and the
  // serializing add none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace eng
