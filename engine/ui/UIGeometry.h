// Triangles of UI widgets in a widget's local units, each vertex with its texture
// coordinate and colour: plain quads, the four sprite kinds (simple, nine-sliced,
// tiled, filled) over a rectangle of a texture, and their total area (for checks).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Sprite.h"

namespace eng {

struct UIVertex {
  Vec2 position{0};
  Vec2 uv{0};
  Color color;
};

class UIGeometry {
 public:
  struct Rect {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
  };
  // Tiled sprites fall back to one stretched quad beyond this many tiles.
  static constexpr int MAX_TILES = 4096;

  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }

  void AddQuad(const Rect& pos, const Rect& uv, const Color& c);
  // Corners keep `border` (left, bottom, right, top, in the sprite's units) unscaled,
  // edges stretch along one axis, the middle along both; borders wider than the
  // rectangle shrink in proportion.
  void AddSliced(const Rect& pos, const Rect& uv, const Vec2& spriteSize, const Vec4& border, bool fillCenter,
                 const Color& c);
  // The middle part of such a nine-slice, where it lies and what of the sprite it shows.
  static void SlicedCentre(const Rect& pos, const Rect& uv, const Vec2& spriteSize, const Vec4& border, Rect& centre,
                           Rect& centreUV);
  // Copies of the sprite at `tileSize` from the bottom-left, the last row and column cut.
  void AddTiled(const Rect& pos, const Rect& uv, const Vec2& tileSize, const Color& c);
  // The part `amount` (0..1) of the rectangle that the direction reveals.
  void AddFilled(const Rect& pos, const Rect& uv, Sprite::FillDirection direction, float amount, bool invert,
                 const Color& c);

  float Area() const;

 private:
  // A fan around `centre` through `points`, texture coordinates following positions.
  void AddFan(const Vec2& centre, const std::vector<Vec2>& points, const Rect& pos, const Rect& uv, const Color& c);
};

}  // namespace eng
