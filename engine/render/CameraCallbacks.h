// Interfaces a component on a camera's node implements to take part in that camera's
// rendering: OnPreCull (before the camera works out its matrices and what it sees),
// OnPreRender / OnPostRender around its drawing, and OnRenderImage for full-screen
// effects, chained in component order from the camera's image to its target.
#pragma once

namespace eng {

class RenderTexture;

class CameraCallbacks {
 public:
  virtual ~CameraCallbacks() = default;
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
};

class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  // Draw `source` into `destination` (null: the camera's final target, the screen).
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace eng
