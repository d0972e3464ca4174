/*
 * Packs lists of rectangles and checks the geometry: the packer fills in each x and y and returns
 * the image size through w and h, or returns false when they cannot fit the given limit.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>

namespace {

bool Overlap(const atlas::PackRect& a, const atlas::PackRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasPackerTest, PlacesEveryRectangleInsideTheImageWithoutOverlaps) {
  // The fixed seed makes a failing trial repeatable.
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    std::uniform_int_distribution<int> count(1, 80), side(1, 140);
    std::vector<atlas::PackRect> rects(count(rng));
    long long area = 0;
    for (auto& r : rects) {
      r.w = side(rng);
      r.h = side(rng);
      area += static_cast<long long>(r.w) * r.h;
    }
    int w = 0, h = 0;
    ASSERT_TRUE(atlas::AtlasPacker::Pack(rects, 4096, w, h));
    // Clearing the lowest set bit leaves zero just for a power of two (or zero itself): 256 & 255
    // is 0, 192 & 191 is 128.
    EXPECT_EQ(w & (w - 1), 0) << "power of two";
    EXPECT_EQ(h % 4, 0);
    EXPECT_LE(area, static_cast<long long>(w) * h);
    // A skyline keeps waste modest for mixed sizes.
    EXPECT_LT(static_cast<long long>(w) * h, area * 2 + 64 * 64 * 4);
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_GE(rects[i].x, 0);
      EXPECT_GE(rects[i].y, 0);
      EXPECT_LE(rects[i].x + rects[i].w, w);
      EXPECT_LE(rects[i].y + rects[i].h, h);
      for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " " << j;
    }
  }
}

TEST(AtlasPackerTest, RectanglesThatCannotFitFail) {
  std::vector<atlas::PackRect> tooWide{{300, 10, 0, 0}};
  int w = 0, h = 0;
  EXPECT_FALSE(atlas::AtlasPacker::Pack(tooWide, 256, w, h));
  // A 256 x 256 image holds 4 x 4 squares of 64, so 17 are one too many and 16 fill it exactly.
  std::vector<atlas::PackRect> tooMany(17, atlas::PackRect{64, 64, 0, 0});
  EXPECT_FALSE(atlas::AtlasPacker::Pack(tooMany, 256, w, h));
  std::vector<atlas::PackRect> exact(16, atlas::PackRect{64, 64, 0, 0});
  EXPECT_TRUE(atlas::AtlasPacker::Pack(exact, 256, w, h));
  EXPECT_EQ(w * h, 256 * 256);
}

}  // namespace
