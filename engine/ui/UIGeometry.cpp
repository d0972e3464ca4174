/*
 * Builds the triangles for plain, nine-sliced, tiled and partly filled rectangles, appending to
 * whatever the geometry already holds. Most shapes are cut into smaller rectangles that end in
 * AddQuad, while radial fills become a fan of triangles around a centre. Positions and texture
 * coordinates are cut in the same proportion, so a partial shape shows part of the picture instead
 * of squeezing it. Sizes that can't be divided by fall back to one stretched quad.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Maps a position linearly from `pos` into `uv`; an axis of zero size yields the lower texture
// edge instead of a division by zero.
Vec2 UVAt(const Vec2& p, const UIGeometry::Rect& pos, const UIGeometry::Rect& uv) {
  const Vec2 size = pos.size();
  const Vec2 t((size.x != 0 ? (p.x - pos.min.x) / size.x : 0), (size.y != 0 ? (p.y - pos.min.y) / size.y : 0));
  return uv.min + t * uv.size();
}

// Where a ray from `c` (inside or on the rectangle) along angle `a` leaves it.
Vec2 Exit(const Vec2& c, float a, const UIGeometry::Rect& r) {
  const Vec2 d(std::cos(a), std::sin(a));
  float t = std::numeric_limits<float>::max();
  constexpr float kEps = 1e-6f;
  // Each edge the ray heads for gives a distance, and the nearest one is where it leaves. A
  // direction almost parallel to an axis skips that axis's edges, since dividing by nearly 0 would
  // be meaningless.
  if (d.x > kEps) t = std::min(t, (r.max.x - c.x) / d.x);
  if (d.x < -kEps) t = std::min(t, (r.min.x - c.x) / d.x);
  if (d.y > kEps) t = std::min(t, (r.max.y - c.y) / d.y);
  if (d.y < -kEps) t = std::min(t, (r.min.y - c.y) / d.y);
  if (t == std::numeric_limits<float>::max()) t = 0;
  const Vec2 p = c + d * std::max(0.0f, t);
  return glm::clamp(p, r.min, r.max);
}

}  // namespace

void UIGeometry::AddQuad(const Rect& pos, const Rect& uv, const Color& c) {
  // Empty or inverted rectangles add nothing, so the callers may pass cells of zero width, such as
  // those of a missing border.
  if (pos.max.x <= pos.min.x || pos.max.y <= pos.min.y) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({pos.min, uv.min, c});
  vertices.push_back({Vec2(pos.min.x, pos.max.y), Vec2(uv.min.x, uv.max.y), c});
  vertices.push_back({pos.max, uv.max, c});
  vertices.push_back({Vec2(pos.max.x, pos.min.y), Vec2(uv.max.x, uv.min.y), c});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

namespace {
// The four edges across and up of a nine-slice's cells, in position and texture.
struct SliceGrid {
  float xs[4], ys[4], us[4], vs[4];
};

SliceGrid Slice(const UIGeometry::Rect& pos, const UIGeometry::Rect& uv, const Vec2& spriteSize, const Vec4& border) {
  const Vec2 size = pos.size();
  const float l = std::max(0.0f, border.x), b = std::max(0.0f, border.y), r = std::max(0.0f, border.z),
              t = std::max(0.0f, border.w);
  // Borders too big for the rectangle shrink together: 30 + 30 in a width of 40 gives a factor of
  // 2/3, so each takes 20 and the centre vanishes. The texture edges below use the unscaled
  // borders, so the whole border picture is squeezed in rather than cropped.
  const float sx = l + r > size.x && l + r > 0 ? size.x / (l + r) : 1.0f;
  const float sy = b + t > size.y && b + t > 0 ? size.y / (b + t) : 1.0f;
  const Vec2 uvSize = uv.size();
  return {{pos.min.x, pos.min.x + l * sx, pos.max.x - r * sx, pos.max.x},
          {pos.min.y, pos.min.y + b * sy, pos.max.y - t * sy, pos.max.y},
          {uv.min.x, uv.min.x + l / spriteSize.x * uvSize.x, uv.max.x - r / spriteSize.x * uvSize.x, uv.max.x},
          {uv.min.y, uv.min.y + b / spriteSize.y * uvSize.y, uv.max.y - t / spriteSize.y * uvSize.y, uv.max.y}};
}
}  // namespace

void UIGeometry::AddSliced(const Rect& pos, const Rect& uv, const Vec2& spriteSize, const Vec4& border,
                           bool fillCenter, const Color& c) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return AddQuad(pos, uv, c);
  const SliceGrid g = Slice(pos, uv, spriteSize, border);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      AddQuad({Vec2(g.xs[x], g.ys[y]), Vec2(g.xs[x + 1], g.ys[y + 1])},
              {Vec2(g.us[x], g.vs[y]), Vec2(g.us[x + 1], g.vs[y + 1])}, c);
    }
  }
}

void UIGeometry::SlicedCentre(const Rect& pos, const Rect& uv, const Vec2& spriteSize, const Vec4& border, Rect& centre,
                              Rect& centreUV) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) {
    centre = pos;
    centreUV = uv;
    return;
  }
  // The same grid as in AddSliced, so a centre drawn separately meets the surrounding cells
  // exactly.
  const SliceGrid g = Slice(pos, uv, spriteSize, border);
  centre = {Vec2(g.xs[1], g.ys[1]), Vec2(g.xs[2], g.ys[2])};
  centreUV = {Vec2(g.us[1], g.vs[1]), Vec2(g.us[2], g.vs[2])};
}

void UIGeometry::AddTiled(const Rect& pos, const Rect& uv, const Vec2& tile, const Color& c) {
  const Vec2 size = pos.size();
  if (tile.x <= 0 || tile.y <= 0 || size.x <= 0 || size.y <= 0) return AddQuad(pos, uv, c);
  const double nx = std::ceil(size.x / tile.x), ny = std::ceil(size.y / tile.y);
  // Beyond the tile limit the picture is stretched once over the rectangle, which bounds the
  // vertices one widget can add.
  if (nx * ny > MAX_TILES) return AddQuad(pos, uv, c);
  const Vec2 uvSize = uv.size();
  // The small slack keeps rounding in the repeated additions from starting a sliver of an extra
  // tile at the far edge.
  for (float y = pos.min.y; y < pos.max.y - 1e-4f; y += tile.y) {
    const float y1 = std::min(pos.max.y, y + tile.y);
    for (float x = pos.min.x; x < pos.max.x - 1e-4f; x += tile.x) {
      const float x1 = std::min(pos.max.x, x + tile.x);
      // The last tile is cropped, not squeezed: a width of 250 with tiles of 100 ends in a piece
      // 50 wide that shows the left half of the texture.
      const Vec2 cut((x1 - x) / tile.x, (y1 - y) / tile.y);
      AddQuad({Vec2(x, y), Vec2(x1, y1)}, {uv.min, uv.min + uvSize * cut}, c);
    }
  }
}

void UIGeometry::AddFilled(const Rect& pos, const Rect& uv, Sprite::FillDirection direction, float amount,
                           bool invert, const Color& c) {
  amount = math::Clamp01(amount);
  if (amount <= 0) return;
  const Vec2 size = pos.size();
  using D = Sprite::FillDirection;
  if (direction == D::Horizontal || direction == D::Vertical) {
    Rect p = pos;
    Rect t = uv;
    const int axis = direction == D::Horizontal ? 0 : 1;
    // A width of 200 at amount 0.25 keeps 50 units: the left ones, or with `invert` those from 150
    // to 200.
    const float cut = size[axis] * amount, uvCut = uv.size()[axis] * amount;
    if (invert) {
      p.min[axis] = pos.max[axis] - cut;
      t.min[axis] = uv.max[axis] - uvCut;
    } else {
      p.max[axis] = pos.min[axis] + cut;
      t.max[axis] = uv.min[axis] + uvCut;
    }
    return AddQuad(p, t, c);
  }
  // A full radial fill is just the rectangle; leaving here also means the sweep below never closes
  // on its own starting point.
  if (amount >= 1) return AddQuad(pos, uv, c);
  // Angles are measured with the rectangle squashed to squares about the centre (each
  // half of Radial180 a square, Radial360 one square), so an eighth of a full turn
  // always ends in a corner, as a clock's hand reads on any shape.
  Vec2 centre, cells;
  float start = 0, sweep = 0;
  // Angles grow counterclockwise from the right, so -1 sweeps clockwise: Radial90 from up to
  // right, Radial180 from left over the top, Radial360 from the top. `invert` turns the sweep
  // round, and for the first two also starts it from the opposite side.
  const float dir = invert ? 1.0f : -1.0f;
  switch (direction) {
    case D::Radial90:
      centre = pos.min;
      cells = Vec2(1, 1);
      start = invert ? 0.0f : kPi / 2;
      sweep = kPi / 2;
      break;
    case D::Radial180:
      centre = Vec2((pos.min.x + pos.max.x) * 0.5f, pos.min.y);
      cells = Vec2(2, 1);
      start = invert ? 0.0f : kPi;
      sweep = kPi;
      break;
    default:
      centre = (pos.min + pos.max) * 0.5f;
      cells = Vec2(2, 2);
      start = kPi / 2;
      sweep = 2 * kPi;
      break;
  }
  // The lower bound keeps a rectangle without width or height from dividing by zero. For Radial360
  // on 200 by 100 the unit is (100, 50), and the square runs from -1 to 1 on both axes.
  const Vec2 unit = glm::max(size / cells, Vec2(1e-6f));
  const Rect square{(pos.min - centre) / unit, (pos.max - centre) / unit};
  const float end = sweep * amount;
  // The corners that the sweep passes, in sweep order.
  std::vector<std::pair<float, Vec2>> corners;
  for (const Vec2& k : {square.min, Vec2(square.min.x, square.max.y), square.max, Vec2(square.max.x, square.min.y)}) {
    if (glm::length(k) < 1e-5f) continue;
    // How far along the sweep the corner lies, wrapped into one turn. For a clockwise Radial360 at
    // amount 0.5, `end` is pi: the right corners lie at pi/4 and 3pi/4 and are kept, the left ones
    // at 5pi/4 and 7pi/4 are not. Corners at either end are skipped because Exit supplies those
    // points, and one lying on the centre has no angle.
    float t = dir * (std::atan2(k.y, k.x) - start);
    t = std::fmod(t, 2 * kPi);
    if (t < 0) t += 2 * kPi;
    if (t > 1e-5f && t < end - 1e-5f) corners.push_back({t, k});
  }
  // The loop meets corners in a fixed order, but the fan needs them in sweep order or its
  // triangles would overlap.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> points;
  points.push_back(Exit(Vec2(0), start, square));
  for (const auto& k : corners) points.push_back(k.second);
  points.push_back(Exit(Vec2(0), start + dir * end, square));
  for (Vec2& p : points) p = centre + p * unit;
  AddFan(centre, points, pos, uv, c);
}

// Joins the centre to each pair of neighbouring points, so n points give n - 1 triangles. The
// points must be ordered around the centre, and their order sets the winding: clockwise as in
// AddQuad, or counterclockwise for an inverted radial fill.
void UIGeometry::AddFan(const Vec2& centre, const std::vector<Vec2>& points, const Rect& pos, const Rect& uv,
                        const Color& c) {
  if (points.size() < 2) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({centre, UVAt(centre, pos, uv), c});
  for (const Vec2& p : points) vertices.push_back({p, UVAt(p, pos, uv), c});
  for (uint32_t i = 1; i < points.size(); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

float UIGeometry::Area() const {
  float area = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
               c = vertices[indices[i + 2]].position;
    // Half the absolute cross product, so winding doesn't matter and overlapping triangles count
    // twice; a 10 by 10 quad gives 50 + 50.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace eng
