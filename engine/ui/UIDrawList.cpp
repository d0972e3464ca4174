/*
 * Collects widget geometry into one shared vertex and index array, split into batches in the order
 * of the Append calls. Only the last batch can grow, which keeps the drawing order and leaves each
 * batch a contiguous run of both arrays.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <limits>

namespace eng {

void UIDrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  widgets = 0;
  culled = 0;
}

bool UIDrawList::Append(const std::shared_ptr<Texture>& texture, const UIClip& clip, UIShader::Kind shader,
                        bool opaque, const UIGeometry& local, const Mat4& toScreen, const Vec2& offset, const Vec4& visible) {
  if (local.empty()) return false;
  const size_t start = vertices.size();
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const UIVertex& v : local.vertices) {
    const Vec4 p = toScreen * Vec4(v.position, 0, 1);
    const Vec2 s = Vec2(p) + offset;
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
    vertices.push_back({s, v.uv, v.color});
  }
  if (hi.x < visible.x || hi.y < visible.y || lo.x > visible.z || lo.y > visible.w) {
    // Up to here only vertices were added, so cutting back to `start` undoes the call; indices and
    // batches must stay untouched until this test has passed.
    vertices.resize(start);
    return false;
  }
  UIDrawBatch* batch = batches.empty() ? nullptr : &batches.back();
  if (!batch || batch->texture != texture || batch->clip != clip || batch->shader != shader || batch->opaque != opaque) {
    UIDrawBatch b;
    b.texture = texture;
    b.clip = clip;
    b.shader = shader;
    b.opaque = opaque;
    b.firstVertex = static_cast<uint32_t>(start);
    b.firstIndex = static_cast<uint32_t>(indices.size());
    batches.push_back(b);
    batch = &batches.back();
  }
  const auto base = static_cast<uint32_t>(start);
  // Indices count from the start of the whole array, not of the batch: with 8 vertices stored, 0,
  // 1, 2 become 8, 9, 10.
  for (uint32_t i : local.indices) indices.push_back(base + i);
  batch->vertexCount = static_cast<uint32_t>(vertices.size()) - batch->firstVertex;
  batch->indexCount = static_cast<uint32_t>(indices.size()) - batch->firstIndex;
  ++widgets;
  return true;
}

}  // namespace eng
