/*
 * Tests text from the bytes up to the widget: decoding, line breaking, alignment, font lookup, the
 * glyph atlas, and the label's own size, wrapping and shrinking. Labels are built from scene JSON,
 * so reading the fields is tested along with the behaviour. Font-dependent sizes are checked
 * through ratios or against the layout code, not as fixed pixel counts. Several tests need the
 * DejaVu fonts installed on the system.
 */
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // The fields are pasted behind the type, so they must start with a comma and be valid JSON, with
  // quotes and backslashes escaped. The closing brackets are added here.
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
  // The block is as wide as its widest line, so a short second line adds height and no width.
  EXPECT_EQ(twoLines.x, four.x);
  EXPECT_GT(twoLines.y, one.y * 1.8f);
  l->SetText("AAAA");
  l->SetFontSize(48);
  EXPECT_NEAR(l->printedSize().x, four.x * 2, four.x * 0.1f);
}

TEST_F(LabelTest, ResizeOverflowGivesTheWidgetTheTextsSizeFromTheSceneAndOnEveryChange) {
  // The scene gives no size here, so the first comparison shows that Resize is applied on loading,
  // and the later one that it follows SetText.
  Label* l = Make(R"(, "text": "Gold 100", "overflow": "Resize")");
  EXPECT_EQ(l->size(), l->printedSize());
  const float before = l->width();
  l->SetText("Gold 100000");
  EXPECT_GT(l->width(), before);
  EXPECT_EQ(l->size(), l->printedSize());
  // Without Resize the box keeps the size from the scene, whatever the text needs.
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
  // The factor shares out the space left beside the shorter line: none of it at 0, half at 0.5,
  // all at 1. The widest line has no space left and starts at 0 in each case.
  for (const Case& c : {Case{0, 0}, Case{0.5f, (blockWidth - shortWidth) / 2}, Case{1, blockWidth - shortWidth}}) {
    const TextLayout t = TextLayout::Build(*font, "WWWW\nW", c.factor);
    // Four letters and one make five items, as the line break makes none. Item 4 is the short
    // line's letter, and its smaller y shows that y points up.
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
  // Each rejected byte becomes one replacement character, so a cut-off sequence of two bytes gives
  // two of them, and decoding goes on with the next byte.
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
  // An unknown name falls back to the default face with a warning, so text still appears.
  EXPECT_EQ(FontLibrary::FindFile("fonts/NoSuchFace"), FontLibrary::FindFile(""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font not found: fonts/NoSuchFace"));
  EXPECT_FALSE(FontLibrary::Get("", 24)->placeholder());
}

TEST_F(LabelTest, WithoutAFontFileTheErrorIsLoggedOnceAndTextStillHasASize) {
  LogCapture log;
  // With no font to find, the placeholder takes over and still gives glyphs a size. A second label
  // at another font size must not log the error again.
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
  // Built directly and not through FontLibrary, so the atlas holds only what this test puts in.
  Font font(FontLibrary::FindFile(""), 64);
  for (char32_t c = 'A'; c <= 'Z'; ++c) ASSERT_TRUE(font.Rasterise(c));
  // Copied by value, to compare with the glyph's place after the atlas has grown.
  const Font::Glyph first = font.GetGlyph('A');
  // Enough large glyphs to outgrow the first atlas size.
  for (char32_t c = 0x410; c < 0x450; ++c) font.Rasterise(c);
  EXPECT_GT(font.atlasWidth() * font.atlasHeight(), 256 * 256);
  // Growth must leave placed glyphs at their pixel positions, as geometry built earlier may still
  // refer to them.
  EXPECT_EQ(font.GetGlyph('A').atlasX, first.atlasX);
  EXPECT_EQ(font.GetGlyph('A').atlasY, first.atlasY);
  EXPECT_FALSE(font.atlasFull());
  // Its ink moved with the atlas.
  const auto& pixels = font.texture()->pixels();
  int ink = 0;
  for (int y = first.atlasY; y < first.atlasY + first.height; ++y) {
    // Rows are as long as the new atlas is wide, and each pixel has four bytes with alpha last.
    // Counting in the old rectangle shows that the pixels were carried over along with the
    // coordinates.
    for (int x = first.atlasX; x < first.atlasX + first.width; ++x) ink += pixels[(y * font.atlasWidth() + x) * 4 + 3] > 128;
  }
  EXPECT_GT(ink, first.width * first.height / 4);
  EXPECT_FALSE(font.Rasterise(' '));  // no ink, nothing to place
}

// A monospaced face, so that widths are counted in characters.
TEST_F(LabelTest, WrapBreaksAtSpacesInsideLongWordsAndAtNewlines) {
  auto mono = FontLibrary::Get("Mono", 20);
  const float advance = mono->GetGlyph('a').advance;
  ASSERT_GT(advance, 0);
  ASSERT_EQ(mono->GetGlyph(' ').advance, advance);
  struct Case {
    const char* text;
    int chars;  // the width, in characters
    const char* wrapped;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 7, "aaa bbb\nccc"},
      {"aaa bbb ccc", 3, "aaa\nbbb\nccc"},
      {"aaa bbb ccc", 20, "aaa bbb ccc"},
      {"abcdefgh", 3, "abc\ndef\ngh"},           // a word wider than the line
      {"ab abcdefgh", 3, "ab\nabc\ndef\ngh"},     // starts on a line of its own
      {"aaa\nbbb ccc", 5, "aaa\nbbb\nccc"},       // explicit breaks stay
      {"aa  bb", 2, "aa\nbb"},                     // the spaces at a break go
      {"  aa bb", 4, "  aa\nbb"},                  // leading spaces stay
      {"aaa   ", 4, "aaa"},                         // trailing ones that overflow go
      {"abc", 0, "a\nb\nc"},                       // at least one character a line
      {"\xC3\xA9 \xC3\xA9", 1, "\xC3\xA9\n\xC3\xA9"},
      {"", 5, ""},
  };
  for (const Case& c : cases) {
    // The extra half pixel keeps rounding from breaking a line that fits exactly, yet is too
    // little for another character. At 7 characters "aaa bbb" just fits and "ccc" moves down; at 0
    // the width holds nothing, and one character is still placed per line.
    EXPECT_EQ(TextLayout::Wrap(*mono, c.text, c.chars * advance + 0.5f), c.wrapped) << c.text << " / " << c.chars;
  }
}

TEST_F(LabelTest, WrappedLabelsFitTheirWidthAndReportTheirOwnText) {
  const std::string text = "Land on the roof of the small house with exactly two flips";
  Label* l = Make(R"(, "fontSize": 24, "width": 200, "height": 40, "wrap": true, "text": ")" + text + "\"");
  const std::string& lines = l->processedText();
  EXPECT_GT(std::count(lines.begin(), lines.end(), '\n'), 2);
  // Only spaces turned into breaks.
  std::string joined = lines;
  // Each break stands for exactly one space, so putting the spaces back must give the source text;
  // a split word would leave an extra space.
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_EQ(joined, text);
  std::string reported;
  // Reported text is the text as it was set, without the breaks added by wrapping.
  ASSERT_TRUE(l->ReportText(reported));
  EXPECT_EQ(reported, text);
  // Every line fits, and the printed size is the block's.
  auto font = FontLibrary::Get("", 24);
  size_t start = 0;
  int count = 0;
  while (start <= lines.size()) {
    // For the last line find returns npos, which min turns into the length; start then passes the
    // length and ends the loop.
    const size_t end = std::min(lines.find('\n', start), lines.size());
    EXPECT_LE(TextLayout::Build(*font, lines.substr(start, end - start), 0).size().x, 200) << lines.substr(start, end - start);
    start = end + 1;
    ++count;
  }
  EXPECT_LE(l->printedSize().x, 200);
  EXPECT_NEAR(l->printedSize().y, TextLayout::Build(*font, lines, 0).size().y, 1e-3f);
  EXPECT_EQ(TextLayout::Build(*font, lines, 0).lineCount(), count);
  EXPECT_EQ(l->fitScale(), 1);
  // Off, the same text is one line.
  l->SetWrap(false);
  EXPECT_EQ(l->processedText(), text);
  EXPECT_GT(l->printedSize().x, 600);
}

TEST_F(LabelTest, WrappedTextShrinksUntilItsLinesFitTheHeight) {
  const std::string text = "Land on the roof of the small house with exactly two flips";
  // Shrinking wraps again for each scale: lines are broken at 200 / scale and then drawn smaller,
  // so a smaller scale also means fewer lines. The printed size describes the text at its full
  // font size, the drawn size what ends up in the box.
  Label* l = Make(R"(, "fontSize": 24, "width": 200, "height": 60, "wrap": true, "overflow": "Shrink", "text": ")" + text + "\"");
  EXPECT_LT(l->fitScale(), 1);
  EXPECT_GT(l->fitScale(), 0.3f);
  // At the font size it needs more than the box; as drawn it fits.
  EXPECT_LE(l->printedSize().x, 200);
  EXPECT_GT(l->printedSize().y, 60);
  EXPECT_LE(l->drawnSize().x, 200 + 1e-3f);
  EXPECT_LE(l->drawnSize().y, 60 + 1e-3f);
  EXPECT_NEAR(l->drawnSize().y, TextLayout::Build(*FontLibrary::Get("", 24), l->processedText(), 0).size().y * l->fitScale(), 1e-3f);
  // The largest such size: a little larger would not fit.
  auto font = FontLibrary::Get("", 24);
  // Repeats the label's own fitting at a scale 2 % higher. If that still fitted, the label would
  // have shrunk more than it had to.
  const float larger = l->fitScale() * 1.02f;
  const Vec2 over = TextLayout::Build(*font, TextLayout::Wrap(*font, text, 200 / larger), 0).size() * larger;
  EXPECT_TRUE(over.y > 60 || over.x > 200);
  // Text that fits keeps its size.
  l->SetText("Two flips");
  EXPECT_EQ(l->fitScale(), 1);
  EXPECT_EQ(l->drawnSize(), l->printedSize());
  // Unwrapped, the one line is scaled to the width; the printed size stays the line's own.
  l->SetText(text);
  l->SetWrap(false);
  EXPECT_EQ(l->processedText(), text);
  EXPECT_GT(l->printedSize().x, 600);
  EXPECT_NEAR(l->drawnSize().x, 200, 1e-2f);
  // A single line is limited by the width alone: one printed 800 wide, for example, would be drawn
  // at 200 / 800 = 0.25.
  EXPECT_NEAR(l->fitScale(), 200 / l->printedSize().x, 1e-5f);
}

TEST_F(LabelTest, ResizedWrappedLabelsKeepTheirWidthAndGrowInHeight) {
  // The height of 10 is overwritten by Resize, but the width is kept, because it is what the lines
  // are broken against.
  Label* l = Make(R"(, "fontSize": 24, "width": 150, "height": 10, "wrap": true, "overflow": "Resize", "text": "One")");
  EXPECT_EQ(l->width(), 150);
  const float oneLine = l->height();
  EXPECT_NEAR(oneLine, l->printedSize().y, 1e-3f);
  l->SetText("One two three four five six");
  EXPECT_EQ(l->width(), 150);
  EXPECT_GT(l->height(), oneLine * 2.5f);
  EXPECT_EQ(l->size().y, l->printedSize().y);
  // A wider box takes fewer lines.
  const float tall = l->height();
  // Changing the width breaks the lines anew at once, without a new text being set.
  l->SetWidth(400);
  EXPECT_LT(l->height(), tall);
  EXPECT_EQ(l->size().y, l->printedSize().y);
}

TEST_F(LabelTest, OutlineGlyphsRingThePlainGlyphInTheSameAtlas) {
  Font font(FontLibrary::FindFile(""), 40);
  ASSERT_TRUE(font.Rasterise('O'));
  const Font::Glyph plain = font.GetGlyph('O');
  for (int outline : {1, 3, 6}) {
    const Font::Glyph& ring = font.GetOutlineGlyph('O', outline);
    ASSERT_TRUE(ring.inAtlas) << outline;
    // The stroke adds its width on both sides, so an outline of 3 makes the glyph 6 wider and 6
    // higher, give or take a pixel of rounding.
    EXPECT_NEAR(ring.width, plain.width + 2 * outline, 1) << outline;
    EXPECT_NEAR(ring.height, plain.height + 2 * outline, 1) << outline;
    // Centred on the plain glyph's ink.
    EXPECT_NEAR(ring.left + ring.width / 2.0f, plain.left + plain.width / 2.0f, 0.5f) << outline;
    EXPECT_NEAR(ring.top - ring.height / 2.0f, plain.top - plain.height / 2.0f, 0.5f) << outline;
    // The advance stays that of the plain glyph, so outlined text keeps its spacing and both
    // glyphs can share one pen position.
    EXPECT_EQ(ring.advance, plain.advance);
  }
  // Asked again, the same glyph; blanks have no ink to ring; widths are clamped.
  const int x = font.GetOutlineGlyph('O', 3).atlasX;
  // The same position in the atlas shows that the glyph was reused and not placed a second time.
  EXPECT_EQ(font.GetOutlineGlyph('O', 3).atlasX, x);
  EXPECT_FALSE(font.GetOutlineGlyph(' ', 3).inAtlas);
  EXPECT_EQ(font.GetOutlineGlyph('O', 100).width, font.GetOutlineGlyph('O', Font::MAX_OUTLINE).width);
  // The stroke really is a ring: the plain glyph's hole stays (mostly) open.
  const auto& px = font.texture()->pixels();
  // The thinnest outline is used because a wide one could close the hole. Alpha at the centre
  // stays low for a ring, while a filled shape would be near 255.
  const Font::Glyph& ring = font.GetOutlineGlyph('O', 1);
  const int cx = ring.atlasX + ring.width / 2, cy = ring.atlasY + ring.height / 2;
  EXPECT_LT(px[(static_cast<size_t>(cy) * font.atlasWidth() + cx) * 4 + 3], 64);
}

}  // namespace
