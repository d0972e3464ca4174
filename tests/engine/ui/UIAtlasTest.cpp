/*
 * Exercises the UI atlas from its JSON description to its pixels. The parse tests hand JSON
 * straight to UIAtlas::Parse and look at the returned atlas or the error text, with no scene
 * needed. The later tests start a UIScene first, because UIAtlas::Find loads by resource name and
 * some of them write their own descriptions and images into the scene's resource directory. A
 * description that parses can still have no texture, so the two are checked apart.
 */
#include "engine/ui/UIAtlas.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "support/UIScene.h"

using namespace eng;

namespace {

TEST(UIAtlasParseTest, ReadsRectsSizesBordersAndTextureCoordinates) {
  std::string error;
  auto a = UIAtlas::Parse(nlohmann::json::parse(R"({"width": 200, "height": 100, "sprites": {
      "btn": {"rect": [10, 20, 40, 30], "size": [20, 15], "border": [4, 3, 2, 1]}, "dot": {"rect": [0, 0, 8, 8]}},
      "aliases": {"BT_btn": "btn"}})"),
                          "t", error);
  ASSERT_TRUE(a) << error;
  const UIAtlas::Sprite* s = a->FindSprite("btn");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->size, Vec2(20, 15));
  EXPECT_EQ(s->border, Vec4(4, 3, 2, 1));
  // Rects count from the image's top; texture coordinates from its bottom.
  EXPECT_FLOAT_EQ(s->uvMin.x, 0.05f);
  // The rect covers rows 20 to 50 of 100 counted from the top, so its lower edge is at 1 - 50/100
  // = 0.5 and its upper edge at 1 - 20/100 = 0.8. Across, 10/200 = 0.05 and 50/200 = 0.25.
  EXPECT_FLOAT_EQ(s->uvMin.y, 0.5f);
  EXPECT_FLOAT_EQ(s->uvMax.x, 0.25f);
  EXPECT_FLOAT_EQ(s->uvMax.y, 0.8f);
  EXPECT_EQ(a->FindSprite("dot")->size, Vec2(8, 8));  // no size: the pixel size
  // An alias leads to the very same entry, not to a copy, hence the pointer comparison.
  EXPECT_EQ(a->FindSprite("BT_btn"), s);
}

TEST(UIAtlasParseTest, MalformedDescriptionsAreRejectedWithAReason) {
  // Every text here is valid JSON, so the JSON parser accepts it and the rejection has to come
  // from UIAtlas::Parse. The faults range from a wrong root type and missing fields to a rect that
  // leaves the image (8 + 4 > 10) or has no width.
  const char* cases[] = {
      R"([])",
      R"({"width": 10, "height": 10})",
      R"({"sprites": {}})",
      R"({"width": 10, "height": 10, "sprites": {"a": {}}})",
      R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, 0, 4]}}})",
      R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [8, 0, 4, 4]}}})",
      R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, 0, 4, 4], "border": [1, 2]}}})",
      R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, 0, 0, 4]}}})",
  };
  for (const char* c : cases) {
    std::string error;
    EXPECT_FALSE(UIAtlas::Parse(nlohmann::json::parse(c), "t", error)) << c;
    EXPECT_FALSE(error.empty()) << c;
  }
}

TEST(UIAtlasParseTest, ValuesOfTheWrongKindAreRejectedNamingTheirPlace) {
  // Pairs a description with a part of the error it must give. The large numbers probe conversion:
  // 3e9 and 1e300 do not fit a 32-bit int, while 2147483000 does, but twice that does not, so the
  // bounds check must not wrap round.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"width": "10", "height": 10, "sprites": {}})", "/width, /height: expected the image size in pixels, found a string"},
      {R"({"width": 1e300, "height": 10, "sprites": {}})", "/width, /height: expected the image size"},
      {R"({"width": 10, "height": 10, "sprites": []})", "/sprites: expected an object of sprites, found an array"},
      {R"({"width": 10, "height": 10, "sprites": {"a": [0, 0, 4, 4]}})", "/sprites/a/rect: expected [x, y, w, h]"},
      {R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, "0", 4, 4]}}})", "/sprites/a/rect: expected"},
      {R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, 0, 3e9, 4]}}})", "/sprites/a/rect: expected"},
      {R"({"width": 2147483647, "height": 10, "sprites": {"a": {"rect": [2147483000, 0, 2147483000, 4]}}})",
       "/sprites/a/rect: the sprite lies outside the image"},
      {R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, 0, 4, 4], "size": [1e30, 4]}}})",
       "/sprites/a/size: expected [w, h]"},
      {R"({"width": 10, "height": 10, "sprites": {"a": {"rect": [0, 0, 4, 4], "border": "none"}}})",
       "/sprites/a/border: expected [left, bottom, right, top], found a string"},
      {R"({"width": 10, "height": 10, "sprites": {}, "aliases": ["a"]})", "/aliases: expected an object"},
      {R"({"width": 10, "height": 10, "sprites": {}, "aliases": {"b": 1}})", "/aliases/b: expected a sprite name"},
      {R"({"width": 10, "height": 10, "sprites": {}, "image": 5})", "/image: expected an image file name"},
      {R"({"width": 10, "height": 10, "sprites": {}, "image": "../../secret.png"})",
       "/image: expected a file name beside the description"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(UIAtlas::Parse(nlohmann::json::parse(text), "t", error)) << text;
    // Looks for a substring, so the message may say more before or after the expected part.
    EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
  }
}

class UIAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  testsupport::UIScene scene;
};

TEST_F(UIAtlasTest, SpritesTakeTheirPixelSizeFromTheAtlas) {
  Node* n = scene.Add(R"({"name": "S", "components": [{"type": "Sprite", "spriteName": "frame", "width": 99, "height": 3}]})");
  auto* s = n->GetComponent<Sprite>();
  EXPECT_TRUE(s->MakePixelPerfect());
  EXPECT_EQ(s->size(), Vec2(8, 8));
  LogCapture log;
  // An unknown sprite must leave the size alone, so 5 x 5 is set first to tell it from the 8 x 8
  // of "frame". Asking twice shows that the error is logged once, not per call.
  s->SetSpriteName("nope");
  s->SetSize(5, 5);
  EXPECT_FALSE(s->MakePixelPerfect());
  EXPECT_FALSE(s->MakePixelPerfect());
  EXPECT_EQ(s->size(), Vec2(5, 5));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no sprite \"nope\""));
}

TEST_F(UIAtlasTest, AMissingOrBrokenAtlasIsLoggedOnceAndGivesNothing) {
  LogCapture log;
  EXPECT_FALSE(UIAtlas::Find("UI/Other"));
  EXPECT_FALSE(UIAtlas::Find("UI/Other"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The 9 x 9 rect does not fit the 4 x 4 image, so the whole atlas is refused, not just the
  // sprite.
  scene.fx.WriteResource("UI/Broken.json", R"({"width": 4, "height": 4, "sprites": {"a": {"rect": [0, 0, 9, 9]}}})");
  EXPECT_FALSE(UIAtlas::Find("UI/Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed UI atlas UI/Broken"));
  // A description whose image has another size draws nothing from it.
  scene.fx.WriteResource("UI/Mismatch.json", R"({"width": 64, "height": 64, "image": "Atlas.png",
      "sprites": {"a": {"rect": [0, 0, 4, 4]}}})");
  // Here the description is sound by itself and Find succeeds. Only the texture is refused,
  // because Atlas.png is 30 x 10 and not the stated 64 x 64.
  auto mismatch = UIAtlas::Find("UI/Mismatch");
  ASSERT_TRUE(mismatch);
  EXPECT_FALSE(mismatch->texture());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is 30x10"));
}

TEST_F(UIAtlasTest, TheTextureIsTheImageNextToTheDescriptionUnmippedAndClamped) {
  auto a = UIAtlas::Find("");
  ASSERT_TRUE(a);
  auto t = a->texture();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 30);
  EXPECT_EQ(t->height(), 10);
  EXPECT_FALSE(t->mipmaps);
  EXPECT_EQ(t->wrapMode(), WrapMode::Clamp);
  // Bottom row first: the red sprite's texel sits at the rect's place.
  EXPECT_EQ(t->GetPixel(15, 5).r, 1.0f);
  EXPECT_EQ(t->GetPixel(15, 5).g, 0.0f);
}

// Four 8 x 8 sprites in 10 x 10 blocks: solid; opaque but for its clear corner pixels;
// half transparent; solid but touching a clear neighbour that filtering reaches.
TEST_F(UIAtlasTest, ReadingTheImageFindsWhichSpritesAndMiddlesAreOpaque) {
  const int W = 40, H = 10;
  std::vector<uint8_t> rgba(W * H * 4, 255);
  // Sets the fourth byte of an RGBA pixel, leaving its colour white.
  const auto alpha = [&](int x, int y, uint8_t a) { rgba[(y * W + x) * 4 + 3] = a; };
  for (int y = 0; y < H; ++y) {
    for (int x = 20; x < 30; ++x) alpha(x, y, 128);
  }
  // Columns 11 and 18 with rows 1 and 8 are the four corner pixels of "rounded". Its 2-pixel
  // border leaves columns 13 to 16 and rows 3 to 6 as the middle, which stays opaque.
  for (int c : {11, 18}) {
    alpha(c, 1, 0);
    alpha(c, 8, 0);
  }
  for (int y = 0; y < H; ++y) alpha(30, y, 0);  // the ring left of "edge"
  Image::WritePng(scene.fx.dir.File("UI/Opacity.png"), W, H, rgba);
  scene.fx.WriteResource("UI/Opacity.json", R"({"width": 40, "height": 10, "image": "Opacity.png", "sprites": {
      "solid": {"rect": [1, 1, 8, 8]}, "rounded": {"rect": [11, 1, 8, 8], "border": [2, 2, 2, 2]},
      "glass": {"rect": [21, 1, 8, 8], "border": [2, 2, 2, 2]}, "edge": {"rect": [31, 1, 8, 8]}}})");
  auto atlas = UIAtlas::Find("UI/Opacity");
  ASSERT_TRUE(atlas);
  // The texture is asked for before the flags are read: opacity comes from the image's pixels, and
  // the description says nothing about it.
  ASSERT_TRUE(atlas->texture());
  struct Case {
    const char* sprite;
    bool opaque, opaqueCentre;
  };
  // "solid" has no border and so no separate middle, which is why its opaqueCentre is false
  // although all of it is opaque.
  for (const Case& c : {Case{"solid", true, false}, Case{"rounded", false, true}, Case{"glass", false, false},
                        Case{"edge", false, false}}) {
    const UIAtlas::Sprite* s = atlas->FindSprite(c.sprite);
    ASSERT_TRUE(s) << c.sprite;
    EXPECT_EQ(s->opaque, c.opaque) << c.sprite;
    EXPECT_EQ(s->opaqueCentre, c.opaqueCentre) << c.sprite;
  }
  // Textures know it of themselves, and learn of a change.
  auto t = std::make_shared<Texture2D>(4, 4);
  EXPECT_TRUE(t->opaque());
  t->SetPixel(2, 2, Color(1, 1, 1, 0.5f));
  EXPECT_FALSE(t->opaque());
}

}  // namespace
