// Mirrors its camera's picture left to right while switched on: the projection gets a
// flip of x and the face culling is inverted around the camera's drawing to match.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/CameraCallbacks.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Camera;
}

namespace game {

class FlipCamera : public BaseComponent, public eng::CameraCallbacks {
  ENG_COMPONENT(FlipCamera)
 public:
  FlipCamera();
  void Awake() override;

  // Off restores the camera's own matrices.
  void Enable(bool enable);
  bool isEnabled() const { return mIsEnabled; }

  void OnPreCull() override;
  void OnPreRender() override;
  void OnPostRender() override;

 private:
  eng::Camera* Cam();

  eng::Ref<eng::Camera> mCam;
  eng::Mat4 mMat;
  bool mIsEnabled = false;
};

}  // namespace game
