// What the UI draws for one camera in one frame, built without GL: vertices in screen
// pixels (origin bottom-left) and, in drawing order, the runs of them that share a
// texture, a clipping rectangle, a shader and whether they need blending (large
// fully opaque areas are drawn without); each run is one draw call.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIShader.h"

namespace eng {

class Texture;

struct UIClip {
  // min x, min y, max x, max y in screen pixels; none when z <= x.
  Vec4 rect{0};
  // Pixels faded at each edge (soft clipping); 0 is a hard edge.
  Vec2 softness{0};

  bool active() const { return rect.z > rect.x; }
  bool operator==(const UIClip& o) const { return rect == o.rect && softness == o.softness; }
  bool operator!=(const UIClip& o) const { return !(*this == o); }
};

struct UIDrawBatch {
  std::shared_ptr<Texture> texture;
  UIClip clip;
  UIShader::Kind shader = UIShader::Kind::Default;
  bool opaque = false;  // every pixel it draws has full alpha: no blending
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;
};

class UIDrawList {
 public:
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;  // into `vertices`
  std::vector<UIDrawBatch> batches;
  int widgets = 0;  // widgets that added triangles
  int culled = 0;   // widgets left out unbuilt: wholly off the screen or outside their clip

  void Clear();
  // Adds `local` moved to the screen by `toScreen` (then by `offset` pixels), joining
  // the last batch when texture, clip, shader and opacity match. Geometry that lies
  // wholly outside `visible` (min x, min y, max x, max y) is dropped; false then.
  bool Append(const std::shared_ptr<Texture>& texture, const UIClip& clip, UIShader::Kind shader, bool opaque,
              const UIGeometry& local, const Mat4& toScreen, const Vec2& offset, const Vec4& visible);
};

}  // namespace eng
