#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override { fx.Start(); }
  void TearDown() override { FontLibrary::SetSystemFolders({FontLibrary::DEBIAN_DEJAVU_FOLDER}); }
  Label* Make(const std::string& fields) {
    Node* n = SceneBuilder::BuildNode(nlohmann::json::parse(R"({"name": "L", "components": [{"type": "Label")" + fields + "}]}"),
                                      nullptr, "test");
    return n->GetComponent<Label>();
  }
  testsupport::EngineFixture fx;
};

TEST_F(LabelTest, ThePrintedSizeGrowsWithTheTextItsLinesAndItsFontSize) {
  Label* l = Make(R"(, "fontSize": 24)");
  EXPECT_EQ(l->printedSize(), Vec2(0));
  l->SetText("A");
  const Vec2 one = l->printedSize();
  EXPECT_GT(one.x, 8);
  EXPECT_GT(one.y, 20);
  l->SetText("AAAA");
  const Vec2 four = l->printedSize();
  EXPECT_NEAR(four.x, one.x * 4, 2);
  EXPECT_EQ(four.y, one.y);
  l->SetText("AAAA\nA");
  const Vec2 twoLines = l->printedSize();
  EXPECT_EQ(twoLines.x, four.x);
  EXPECT_GT(twoLines.y, one.y * 1.8f);
  l->SetText("AAAA");
  l->SetFontSize(48);
  EXPECT_NEAR(l->printedSize().x, four.x * 2, four.x * 0.1f);
}

TEST_F(LabelTest, ResizeOverflowGivesTheWidgetTheTextsSizeFromTheSceneAndOnEveryChange) {
  Label* l = Make(R"(, "text": "Gold 100", "overflow": "Resize")");
  EXPECT_EQ(l->size(), l->printedSize());
  const float before = l->width();
  l->SetText("Gold 100000");
  EXPECT_GT(l->width(), before);
  EXPECT_EQ(l->size(), l->printedSize());
  Label* fixed = Make(R"(, "text": "Gold 100", "width": 300, "height": 50)");
  EXPECT_EQ(fixed->size(), Vec2(300, 50));
}

TEST_F(LabelTest, LinesAlignInsideTheBlock) {
  auto font = FontLibrary::Get("", 20);
  struct Case {
    float factor;
    float shortLineStart;
  };
  const TextLayout left = TextLayout::Build(*font, "WWWW\nW", 0);
  const float blockWidth = left.size().x, shortWidth = font->GetGlyph('W').advance;
  for (const Case& c : {Case{0, 0}, Case{0.5f, (blockWidth - shortWidth) / 2}, Case{1, blockWidth - shortWidth}}) {
    const TextLayout t = TextLayout::Build(*font, "WWWW\nW", c.factor);
    ASSERT_EQ(t.items().size(), 5u);
    EXPECT_EQ(t.items()[0].pen.x, 0);
    EXPECT_FLOAT_EQ(t.items()[4].pen.x, c.shortLineStart) << c.factor;
    EXPECT_LT(t.items()[4].pen.y, t.items()[0].pen.y);
  }
}

TEST_F(LabelTest, Utf8DecodesAndMalformedBytesBecomeReplacementCharacters) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(TextLayout::Decode(c.text), c.expected) << c.text;
}

TEST_F(LabelTest, TheDebianFacesAreFoundByName) {
  EXPECT_EQ(FontLibrary::FindFile(""), std::string(FontLibrary::DEBIAN_DEJAVU_FOLDER) + "/DejaVuSans-Bold.ttf");
  EXPECT_EQ(FontLibrary::FindFile("Regular"), std::string(FontLibrary::DEBIAN_DEJAVU_FOLDER) + "/DejaVuSans.ttf");
  EXPECT_EQ(FontLibrary::FindFile("Mono"), std::string(FontLibrary::DEBIAN_DEJAVU_FOLDER) + "/DejaVuSansMono.ttf");
  LogCapture log;
  EXPECT_EQ(FontLibrary::FindFile("fonts/NoSuchFace"), FontLibrary::FindFile(""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font not found: fonts/NoSuchFace"));
  EXPECT_FALSE(FontLibrary::Get("", 24)->placeholder());
}

TEST_F(LabelTest, WithoutAFontFileTheErrorIsLoggedOnceAndTextStillHasASize) {
  LogCapture log;
  FontLibrary::SetSystemFolders({fx.dir.File("no-fonts-here")});
  Label* l = Make(R"(, "text": "Hello", "overflow": "Resize")");
  Make(R"(, "text": "Again", "fontSize": 40)")->printedSize();
  EXPECT_TRUE(FontLibrary::Get("", 24)->placeholder());
  EXPECT_GT(l->width(), 30);
  EXPECT_GT(l->height(), 15);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "fonts-dejavu-core"));
}

TEST_F(LabelTest, AFullGlyphAtlasGrowsAndKeepsEveryGlyphItPlaced) {
  Font font(FontLibrary::FindFile(""), 64);
  for (char32_t c = 'A'; c <= 'Z'; ++c) ASSERT_TRUE(font.Rasterise(c));
  const Font::Glyph first = font.GetGlyph('A');
  // Enough large glyphs to outgrow the first atlas size.
  for (char32_t c = 0x410; c < 0x450; ++c) font.Rasterise(c);
  EXPECT_GT(font.atlasWidth() * font.atlasHeight(), 256 * 256);
  EXPECT_EQ(font.GetGlyph('A').atlasX, first.atlasX);
  EXPECT_EQ(font.GetGlyph('A').atlasY, first.atlasY);
  EXPECT_FALSE(font.atlasFull());
  // Its ink moved with the atlas.
  const auto& pixels = font.texture()->pixels();
  int ink = 0;
  for (int y = first.atlasY; y < first.atlasY + first.height; ++y) {
    for (int x = first.atlasX; x < first.atlasX + first.width; ++x) ink += pixels[(y * font.atlasWidth() + x) * 4 + 3] > 128;
  }
  EXPECT_GT(ink, first.width * first.height / 4);
  EXPECT_FALSE(font.Rasterise(' '));  // no ink, nothing to place
}

}  // namespace
