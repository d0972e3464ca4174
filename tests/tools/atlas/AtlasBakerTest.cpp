/*
 * Bakes a small folder of SVGs into an atlas and checks the result from outside, through the PNG
 * and JSON it writes, then inspects the atlas the build baked for the game. The fixture writes a
 * fresh source folder per test and points the bake options at an output and a cache inside the
 * same temporary directory, so repeated bakes within one test share the cache while separate tests
 * do not. The tests of the game's atlas bake nothing themselves, so they need the build to have
 * run the baker first.
 */
#include "AtlasBaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// With exceptions off, a missing or malformed file gives a discarded value rather than a throw, so
// a test can assert on the result before it indexes into it.
Json ReadJson(const std::string& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
// Pixels. A failed load therefore marks the test failed but lets it go on.
Pixels ReadPng(const std::string& file) {
  Pixels p;
  std::string error;
  EXPECT_TRUE(eng::Image::LoadPng(file, p.w, p.h, p.rgba, error)) << file << ": " << error;
  return p;
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines) {
    if (l.find(part) != std::string::npos) return true;
  }
  return false;
}

class AtlasBakerTest : public ::testing::Test {
 protected:
  // Two usable sprites and two unusable files. Sprite a takes its size from width and height and
  // its border from data-border; b has just a viewBox and gets its border from b.json. The nosize
  // file has neither kind of size, and broken stops in the middle of a tag.
  void SetUp() override {
    dir.Write("art/a.svg", R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-border="2 3 4 1">
  <rect width="20" height="10" fill="#ff0000"/>
</svg>
)");
    dir.Write("art/b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><circle cx="8" cy="8" r="6" fill="#0000ff"/></svg>)");
    dir.Write("art/b.json", R"({"border": [5, 5, 5, 5]})");
    dir.Write("art/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)");
    dir.Write("art/broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width=)");
    // One alias points at a real sprite and one at a name no file has, which must end as a
    // warning.
    dir.Write("art/atlas.json", R"({"aliases": {"BT_a": "a", "ghost": "nothing"}})");
    options.source = dir.File("art");
    options.out = dir.File("out/UI/Atlas");
    options.cache = dir.File("cache");
    options.rsvg = DOJOFLIP_RSVG;
  }
  testsupport::TempDir dir;
  atlas::BakeOptions options;
};

TEST_F(AtlasBakerTest, BakesTheUsableSvgsWithBordersAndAliasesAndReportsTheRest) {
  const atlas::BakeResult r = atlas::AtlasBaker::Bake(options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.sprites, 2);
  EXPECT_TRUE(Contains(r.warnings, "nosize.svg")) << "a file without a size is left out";
  EXPECT_TRUE(Contains(r.warnings, "broken.svg")) << "a file rsvg-convert rejects is left out";
  EXPECT_TRUE(Contains(r.warnings, "ghost"));

  const Json doc = ReadJson(options.out + ".json");
  ASSERT_FALSE(doc.is_discarded());
  const Pixels png = ReadPng(options.out + ".png");
  EXPECT_EQ(doc["width"], png.w);
  EXPECT_EQ(doc["height"], png.h);
  EXPECT_EQ(doc["image"], "Atlas.png");
  EXPECT_EQ(doc["sprites"]["a"]["size"], Json({20, 10}));
  EXPECT_EQ(doc["sprites"]["a"]["border"], Json({2, 3, 4, 1}));
  EXPECT_EQ(doc["sprites"]["b"]["size"], Json({16, 16}));
  EXPECT_EQ(doc["sprites"]["b"]["border"], Json({5, 5, 5, 5}));
  // Comparing the whole object also proves that ghost was dropped. The nested braces read as one
  // key and value pair, not as an array.
  EXPECT_EQ(doc["aliases"], Json({{"BT_a", "a"}}));

  const auto rect = doc["sprites"]["a"]["rect"];
  const int x = rect[0], y = rect[1];
  EXPECT_EQ(rect[2], 20);
  EXPECT_EQ(rect[3], 10);
  // The middle of the 20 x 10 sprite, well away from any edge blending.
  const uint8_t* inside = png.at(x + 10, y + 5);
  EXPECT_EQ(inside[0], 255);
  EXPECT_EQ(inside[2], 0);
  EXPECT_EQ(inside[3], 255);
  // The padding repeats the edge, so filtering at the edge stays red.
  const uint8_t* pad = png.at(x - 1, y + 5);
  EXPECT_EQ(pad[0], 255);
  EXPECT_EQ(pad[3], 255);
  // The circle's clear corner carries the circle's colour, not black.
  const auto b = doc["sprites"]["b"]["rect"];
  // Pixel (2, 2) of b: its centre lies 5.5 from the circle's centre on both axes, about 7.8 away,
  // so it is outside the radius of 6 and has to be fully clear.
  const uint8_t* corner = png.at(static_cast<int>(b[0]) + 2, static_cast<int>(b[1]) + 8 - 6);
  EXPECT_EQ(corner[3], 0);
  EXPECT_GT(corner[2], 200);
}

TEST_F(AtlasBakerTest, OnlyChangedSpritesAreRasterisedAgain) {
  ASSERT_TRUE(atlas::AtlasBaker::Bake(options).ok);
  const atlas::BakeResult again = atlas::AtlasBaker::Bake(options);
  ASSERT_TRUE(again.ok);
  // An unchanged source must be served wholly from the cache.
  EXPECT_EQ(again.rasterised, 0);
  dir.Write("art/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="10"><rect width="24" height="10" fill="#00ff00"/></svg>)");
  const atlas::BakeResult changed = atlas::AtlasBaker::Bake(options);
  ASSERT_TRUE(changed.ok);
  EXPECT_EQ(changed.rasterised, 1);
  EXPECT_EQ(ReadJson(options.out + ".json")["sprites"]["a"]["size"], Json({24, 10}));
  // Scale counts as a change for both sprites, though no file was touched; the 24-wide sprite then
  // fills 48 pixels.
  options.scale = 2;
  const atlas::BakeResult scaled = atlas::AtlasBaker::Bake(options);
  EXPECT_EQ(scaled.rasterised, 2);
  EXPECT_EQ(ReadJson(options.out + ".json")["sprites"]["a"]["rect"][2], 48);
}

TEST_F(AtlasBakerTest, AMissingConverterOrSourceFails) {
  options.rsvg = dir.File("no-such-rsvg");
  const atlas::BakeResult r = atlas::AtlasBaker::Bake(options);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("librsvg2-bin"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(options.out + ".png"));
  options.source = dir.File("missing");
  EXPECT_FALSE(atlas::AtlasBaker::Bake(options).ok);
}

// The game's own atlas, as the build baked it.
TEST(BakedUIAtlasTest, HoldsEverySvgInsideItsImageWithoutOverlaps) {
  const std::string prefix = std::string(DOJOFLIP_BAKED_DIR) + "/UI/Atlas";
  const Json doc = ReadJson(prefix + ".json");
  ASSERT_TRUE(doc.is_object()) << "not baked: " << prefix << ".json";
  const Pixels png = ReadPng(prefix + ".png");
  ASSERT_EQ(doc["width"], png.w);
  ASSERT_EQ(doc["height"], png.h);
  const Json& sprites = doc["sprites"];

  std::set<std::string> svgs;
  for (const auto& e : fs::directory_iterator(std::string(DOJOFLIP_CONTENT_DIR) + "/art/ui")) {
    if (e.path().extension() == ".svg") svgs.insert(e.path().stem().string());
  }
  // Guards the loop below against passing on an almost empty folder listing.
  EXPECT_GE(svgs.size(), 50u);
  for (const auto& name : svgs) EXPECT_TRUE(sprites.contains(name)) << name;
  // Every SVG was looked up above, so equal counts mean the atlas holds no sprite without a
  // source.
  EXPECT_EQ(sprites.size(), svgs.size());

  struct R {
    std::string name;
    int x, y, w, h;
  };
  std::vector<R> rects;
  for (auto& [name, s] : sprites.items()) {
    const R r{name, s["rect"][0], s["rect"][1], s["rect"][2], s["rect"][3]};
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.w, png.w) << name;
    EXPECT_LE(r.y + r.h, png.h) << name;
    int opaque = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) opaque += png.at(x, y)[3] > 0;
    }
    // More than a twentieth of the pixels must have some alpha: a 40 x 40 sprite needs over 80 of
    // its 1600.
    EXPECT_GT(opaque, r.w * r.h / 20) << name << " is (nearly) empty";
    rects.push_back(r);
  }
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const R &a = rects[i], &b = rects[j];
      // Half-open intervals, so rectangles that merely touch pass: with a at 0, 10 wide, and b at
      // 10, b.x < a.x + a.w is 10 < 10, false.
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << a.name << " " << b.name;
    }
  }
  // Stretchable art carries its nine-slice borders.
  for (const char* name : {"btn_green", "btn_grey", "panel", "panel_dark", "bar_bg", "bar_fill", "tile_current",
                           "stage_plate", "panel_title", "hint_bubble", "frame_side", "frame_bg"}) {
    ASSERT_TRUE(sprites.contains(name)) << name;
    EXPECT_TRUE(sprites[name].contains("border")) << name;
  }
  // Names the screens ask for: each is a picture of its own, not an alias of a white icon.
  for (const char* name : {"BT_zheng", "BT_fan", "white", "circle", "icon_coin", "curtain_left", "curtain_right",
                           "crashed", "nicetry", "passed", "perfect", "icon_score02", "icon_score03", "icon_biao",
                           "dart_slot", "BT_next", "BT_tiaoguan", "new_best", "hint_arrow", "bar_mark", "grade_glow",
                           "menu_bg", "title_logo", "fanyedian01", "fanyedian02", "dragger", "icon_shop",
                           "icon_tutorial", "BT_sound", "BT_sound01", "BT_credits", "dialog_bg", "hand_press",
                           "hand_release", "hint_warn", "sensei", "loading_cover", "spinner"}) {
    EXPECT_TRUE(sprites.contains(name)) << name;
  }
  // 2048 is the largest texture every OpenGL ES 3.0 device must accept.
  EXPECT_LE(doc["width"].get<int>(), 2048);
  EXPECT_LE(doc["height"].get<int>(), 2048);
}

// The transition curtain's halves are drawn the same size around the same centre: there
// they cover the whole canvas together, and each leaves clear the corner the other
// comes from (the left half enters from the top-left, the right half from the bottom-right).
TEST(BakedUIAtlasTest, TheCurtainHalvesTogetherCoverTheCanvas) {
  const std::string prefix = std::string(DOJOFLIP_BAKED_DIR) + "/UI/Atlas";
  const Json doc = ReadJson(prefix + ".json");
  ASSERT_TRUE(doc.is_object()) << "not baked: " << prefix << ".json";
  const Pixels png = ReadPng(prefix + ".png");
  const Json& sprites = doc["sprites"];
  // Checked before the lookups because operator[] on a const Json must not be given a missing key.
  ASSERT_TRUE(sprites.contains("curtain_left") && sprites.contains("curtain_right"));
  const auto l = sprites["curtain_left"]["rect"].get<std::vector<int>>();
  const auto r = sprites["curtain_right"]["rect"].get<std::vector<int>>();
  // Equal sizes let one (x, y) offset address the same spot in both halves.
  ASSERT_EQ(l[2], r[2]);
  ASSERT_EQ(l[3], r[3]);
  // The canvas's shape, so the halves stretch evenly over it.
  EXPECT_EQ(l[2] * 720, l[3] * 1280);
  int gaps = 0;
  for (int y = 0; y < l[3]; ++y) {
    for (int x = 0; x < l[2]; ++x) {
      const int a = std::max(png.at(l[0] + x, l[1] + y)[3], png.at(r[0] + x, r[1] + y)[3]);
      // The stronger alpha of the two counts, and from 250 up the pixel is taken as covered, which
      // leaves room for slightly soft edges.
      gaps += a < 250;
    }
  }
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(png.at(l[0] + l[2] - 1, l[1] + l[3] - 1)[3], 0);
  EXPECT_EQ(png.at(r[0], r[1])[3], 0);
  EXPECT_EQ(png.at(l[0], l[1])[3], 255);
  EXPECT_EQ(png.at(r[0] + r[2] - 1, r[1] + r[3] - 1)[3], 255);
}

}  // namespace
