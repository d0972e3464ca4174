#include "engine/ui/UIGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

const UIGeometry::Rect kRect{Vec2(-50, -20), Vec2(50, 20)};  // 100 x 40
const UIGeometry::Rect kUV{Vec2(0.25f, 0.5f), Vec2(0.75f, 1.0f)};
const Color kWhite = Color::White();

Vec2 Centroid(const UIGeometry& g) {
  Vec2 sum(0);
  float area = 0;
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vec2 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
               c = g.vertices[g.indices[i + 2]].position;
    const float t = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.0f * t;
    area += t;
  }
  return area > 0 ? sum / area : Vec2(0);
}

// Texture coordinates follow positions linearly over the whole rectangle.
void ExpectUVsFollowPositions(const UIGeometry& g) {
  for (const UIVertex& v : g.vertices) {
    const Vec2 t = (v.position - kRect.min) / kRect.size();
    EXPECT_NEAR(v.uv.x, kUV.min.x + t.x * kUV.size().x, 1e-5f);
    EXPECT_NEAR(v.uv.y, kUV.min.y + t.y * kUV.size().y, 1e-5f);
  }
}

float FilledArea(Sprite::FillDirection d, float amount, bool invert) {
  UIGeometry g;
  g.AddFilled(kRect, kUV, d, amount, invert, kWhite);
  ExpectUVsFollowPositions(g);
  return g.Area();
}

TEST(UIGeometryTest, LinearFillsCoverTheirShareOfTheRectangle) {
  using D = Sprite::FillDirection;
  for (D d : {D::Horizontal, D::Vertical}) {
    for (bool invert : {false, true}) {
      for (float amount : {0.0f, 0.1f, 0.5f, 0.7f, 1.0f}) {
        EXPECT_NEAR(FilledArea(d, amount, invert), 4000 * amount, 0.01f) << static_cast<int>(d) << invert << amount;
      }
    }
  }
}

// Radial fills follow the angle like a clock's hand: shares of the area match where
// the hand reaches a corner or an edge's middle, and a fill and its inverted
// complement always make the whole.
TEST(UIGeometryTest, RadialFillsSweepByAngleAndComplementTheirInvertedFill) {
  using D = Sprite::FillDirection;
  struct Case {
    D direction;
    float amount, share;
  };
  const Case exact[] = {{D::Radial90, 0.5f, 0.5f},   {D::Radial180, 0.25f, 0.25f}, {D::Radial180, 0.5f, 0.5f},
                        {D::Radial360, 0.125f, 0.125f}, {D::Radial360, 0.25f, 0.25f}, {D::Radial360, 0.5f, 0.5f},
                        {D::Radial360, 0.875f, 0.875f}, {D::Radial360, 0.0f, 0.0f},   {D::Radial90, 1.0f, 1.0f}};
  for (const Case& c : exact) {
    EXPECT_NEAR(FilledArea(c.direction, c.amount, false), 4000 * c.share, 0.5f) << static_cast<int>(c.direction) << " " << c.amount;
  }
  for (D d : {D::Radial90, D::Radial180, D::Radial360}) {
    float previous = -1;
    for (float amount : {0.05f, 0.2f, 0.33f, 0.6f, 0.9f}) {
      const float area = FilledArea(d, amount, false);
      EXPECT_GT(area, previous);
      previous = area;
      EXPECT_NEAR(area + FilledArea(d, 1 - amount, true), 4000, 0.5f) << static_cast<int>(d) << " " << amount;
    }
  }
}

TEST(UIGeometryTest, FillsStartWhereTheirDirectionSays) {
  using D = Sprite::FillDirection;
  struct Case {
    D direction;
    bool invert;
    Vec2 centroidSide;  // sign of the filled part's centroid from the rectangle's centre
  };
  const Case cases[] = {
      {D::Horizontal, false, {-1, 0}}, {D::Horizontal, true, {1, 0}}, {D::Vertical, false, {0, -1}},
      {D::Vertical, true, {0, 1}},     {D::Radial360, false, {1, 1}},  // clockwise from the top: top-right first
      {D::Radial360, true, {-1, 1}},   {D::Radial180, false, {-1, 0}}, {D::Radial180, true, {1, 0}},
  };
  for (const Case& c : cases) {
    UIGeometry g;
    g.AddFilled(kRect, kUV, c.direction, 0.25f, c.invert, kWhite);
    const Vec2 centre = Centroid(g);
    for (int axis = 0; axis < 2; ++axis) {
      if (c.centroidSide[axis] > 0) {
        EXPECT_GT(centre[axis], 1) << static_cast<int>(c.direction) << c.invert;
      } else if (c.centroidSide[axis] < 0) {
        EXPECT_LT(centre[axis], -1) << static_cast<int>(c.direction) << c.invert;
      }
    }
  }
}

TEST(UIGeometryTest, SlicedCornersKeepTheirBordersAndShrinkWhenTheRectangleIsSmaller) {
  const Vec2 spriteSize(20, 20);
  const Vec4 border(4, 6, 8, 2);  // left, bottom, right, top
  UIGeometry g;
  g.AddSliced(kRect, kUV, spriteSize, border, true, kWhite);
  ASSERT_EQ(g.vertices.size(), 9u * 4);
  EXPECT_NEAR(g.Area(), 4000, 0.01f);
  // The bottom-left corner quad: 4 x 6 units showing the sprite's first 4 x 6 pixels.
  EXPECT_EQ(g.vertices[0].position, kRect.min);
  EXPECT_EQ(g.vertices[2].position, kRect.min + Vec2(4, 6));
  EXPECT_NEAR(g.vertices[2].uv.x, 0.25f + 0.5f * 4 / 20, 1e-6f);
  EXPECT_NEAR(g.vertices[2].uv.y, 0.5f + 0.5f * 6 / 20, 1e-6f);

  UIGeometry small;
  small.AddSliced({Vec2(0), Vec2(6, 4)}, kUV, spriteSize, border, true, kWhite);
  EXPECT_NEAR(small.Area(), 24, 0.01f);
  for (const UIVertex& v : small.vertices) {
    EXPECT_GE(v.position.x, 0);
    EXPECT_LE(v.position.x, 6);
  }
  UIGeometry frame;
  frame.AddSliced(kRect, kUV, spriteSize, border, false, kWhite);
  EXPECT_EQ(frame.vertices.size(), 8u * 4);
  EXPECT_NEAR(frame.Area(), 4000 - (100 - 12) * (40 - 8), 0.01f);
}

// At any size a nine-slice covers its rectangle exactly once: no quad turned inside
// out, corners keeping their left/right and bottom/top proportions when the
// rectangle is smaller than its borders, and each showing its whole corner of the sprite.
TEST(UIGeometryTest, SlicedSpritesCoverTheirRectangleOnceAtAnySize) {
  const Vec2 spriteSize(20, 20);
  const Vec4 border(4, 6, 8, 2);  // left, bottom, right, top
  const Vec2 sizes[] = {{100, 40}, {12, 8}, {6, 40}, {100, 3}, {6, 4}, {1, 1}, {0, 10}, {12.5f, 8.25f}};
  for (const Vec2& size : sizes) {
    UIGeometry g;
    const UIGeometry::Rect rect{Vec2(-3, 5), Vec2(-3, 5) + size};
    g.AddSliced(rect, kUV, spriteSize, border, true, kWhite);
    EXPECT_NEAR(g.Area(), size.x * size.y, 1e-3f) << size.x << " x " << size.y;
    for (size_t q = 0; q + 4 <= g.vertices.size(); q += 4) {
      // AddQuad's corners: min, top-left, max, bottom-right.
      const Vec2 lo = g.vertices[q].position, hi = g.vertices[q + 2].position;
      EXPECT_GT(hi.x, lo.x);
      EXPECT_GT(hi.y, lo.y);
      EXPECT_GE(lo.x, rect.min.x - 1e-4f);
      EXPECT_LE(hi.x, rect.max.x + 1e-4f);
      EXPECT_GE(lo.y, rect.min.y - 1e-4f);
      EXPECT_LE(hi.y, rect.max.y + 1e-4f);
      EXPECT_GE(g.vertices[q + 2].uv.x, g.vertices[q].uv.x);
      EXPECT_GE(g.vertices[q + 2].uv.y, g.vertices[q].uv.y);
    }
    if (size.x <= 0) {
      EXPECT_TRUE(g.empty());
      continue;
    }
    // The bottom-left corner comes first.
    ASSERT_FALSE(g.empty());
    const Vec2 corner = g.vertices[2].position - g.vertices[0].position;
    const float sx = std::min(1.0f, size.x / (border.x + border.z)), sy = std::min(1.0f, size.y / (border.y + border.w));
    EXPECT_NEAR(corner.x, border.x * sx, 1e-4f) << size.x << " x " << size.y;
    EXPECT_NEAR(corner.y, border.y * sy, 1e-4f) << size.x << " x " << size.y;
    EXPECT_NEAR(g.vertices[2].uv.x, kUV.min.x + kUV.size().x * border.x / spriteSize.x, 1e-5f);
    EXPECT_NEAR(g.vertices[2].uv.y, kUV.min.y + kUV.size().y * border.y / spriteSize.y, 1e-5f);
  }
}

TEST(UIGeometryTest, TilesRepeatTheSpriteAndCutTheLastRowAndColumn) {
  UIGeometry g;
  g.AddTiled(kRect, kUV, Vec2(30, 30), kWhite);
  ASSERT_EQ(g.vertices.size(), 4u * 2 * 4);  // 4 columns, 2 rows
  EXPECT_NEAR(g.Area(), 4000, 0.01f);
  // The last column is 10 of 30 units wide and shows a third of the sprite.
  const UIVertex& corner = g.vertices.back();  // last quad's bottom-right
  EXPECT_EQ(corner.position.x, 50);
  EXPECT_NEAR(corner.uv.x, 0.25f + 0.5f / 3, 1e-5f);
  UIGeometry many;
  many.AddTiled(kRect, kUV, Vec2(0.5f, 0.5f), kWhite);
  EXPECT_EQ(many.vertices.size(), 4u);  // beyond MAX_TILES: one stretched quad
}

}  // namespace
