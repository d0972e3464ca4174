// Projects its material onto every renderer in view whose layer it does not ignore
// (and that receives shadows), along its node's forward axis: a blob shadow, a decal.
// Shaders read the projection as uProjector (world to projector space, 0..1 in its
// box) and uProjectorDir.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderCodecs.h"

namespace eng {

class Material;

class Projector : public Component {
  ENG_COMPONENT(Projector)
 public:
  ~Projector() override;
  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  bool orthographic = false;
  float orthographicSize = 10;
  float fieldOfView = 60;
  float aspectRatio = 1;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  LayerMask ignoreLayers{0};
  std::shared_ptr<Material> material;
  // The part of the projected image (x and y across the projector, -1..1) outside which
  // the image is known to leave the receivers as they are (white under a multiply, clear
  // under a blend): the renderer draws the projection only where that part falls. The
  // whole image by default; an empty part (min above max) draws nothing. Not saved.
  Vec2 contentMin{-1, -1};
  Vec2 contentMax{1, 1};
  bool hasContent() const { return contentMin.x <= contentMax.x && contentMin.y <= contentMax.y; }

  Mat4 projectionMatrix() const;
  Mat4 worldToProjectorMatrix() const;
  // World to 0..1 in x, y and depth inside the projector's box.
  Mat4 textureMatrix() const;
  Frustum frustum() const;
  // World to clip space of the content part only (its box is -1..1 in x, y and depth).
  Mat4 contentMatrix() const;
  // Whether the projector falls on a renderer of `layer`.
  bool Affects(int layer) const { return !ignoreLayers.Contains(layer); }

  static const std::vector<Projector*>& allProjectors();
};

}  // namespace eng
