#include "game/world/FlipCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace game {

ENG_REGISTER(FlipCamera)

FlipCamera::FlipCamera() : mMat(glm::scale(eng::Mat4(1), eng::Vec3(-1, 1, 1))) {}

void FlipCamera::Awake() {
  BaseComponent::Awake();
  mCam = GetComponent<eng::Camera>();
}

eng::Camera* FlipCamera::Cam() {
  if (!mCam && node()) mCam = GetComponent<eng::Camera>();
  return mCam.get();
}

void FlipCamera::Enable(bool enable) {
  mIsEnabled = enable;
  if (enable) return;
  if (eng::Camera* cam = Cam()) {
    cam->ResetWorldToCameraMatrix();
    cam->ResetProjectionMatrix();
  }
}

void FlipCamera::OnPreCull() {
  eng::Camera* cam = Cam();
  if (!mIsEnabled || !cam) return;
  // From the camera's own matrices every frame, so field of view and aspect changes
  // still show.
  cam->ResetWorldToCameraMatrix();
  cam->ResetProjectionMatrix();
  cam->SetProjectionMatrix(cam->projectionMatrix() * mMat);
}

// A mirrored projection turns every triangle's winding around.
void FlipCamera::OnPreRender() {
  if (mIsEnabled) eng::Graphics::SetInvertCulling(true);
}

void FlipCamera::OnPostRender() {
  if (mIsEnabled) eng::Graphics::SetInvertCulling(false);
}

}  // namespace game
