/*
 * Keeps the list of enabled cameras and turns each camera's fields into matrices, pixel sizes and
 * point conversions. The list, the current camera and the frame's size live in one shared render
 * state, and the static calls cope with its absence. Projection and view come from the fields and
 * the node unless an override is set, and the conversions all go through those two, so they follow
 * overrides as well. Sizes come from the target texture or else the screen, and feed the automatic
 * aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <cmath>
#include <map>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace eng {
namespace {

// The engine's cameras, the one drawing now and the size of the frame being drawn.
struct CameraState {
  // Plain pointers that own nothing: OnEnable adds a camera, OnDisable and the destructor take it
  // out.
  std::vector<Camera*> all;
  Camera* current = nullptr;
  // Zero means no frame size is set, and the engine's screen size is used instead.
  int renderWidth = 0, renderHeight = 0;
};

CameraState* State() { return RenderLocal<CameraState>(); }

const std::vector<Camera*>& All() {
  static const std::vector<Camera*> none;
  CameraState* s = State();
  return s ? s->all : none;
}

// Runs on disable and again on destruction, so a camera that is no longer listed must be harmless
// here. Dropping `current` as well keeps it from pointing at a destroyed camera.
void Remove(Camera* c) {
  CameraState* s = FindRenderLocal<CameraState>();
  if (!s) return;
  s->all.erase(std::remove(s->all.begin(), s->all.end(), c), s->all.end());
  if (s->current == c) s->current = nullptr;
}

int ScreenWidth() {
  CameraState* s = State();
  if (s && s->renderWidth > 0) return s->renderWidth;
  Engine* e = Engine::Current();
  return e ? e->screen().width : 1280;
}
int ScreenHeight() {
  CameraState* s = State();
  if (s && s->renderHeight > 0) return s->renderHeight;
  Engine* e = Engine::Current();
  return e ? e->screen().height : 720;
}

}  // namespace

ENG_REGISTER(Camera)

void Codec<CameraClearFlags>::Read(const Json& j, CameraClearFlags& v, ReadContext& ctx) {
  static const std::map<std::string, int> names = {{"skybox", 1}, {"color", 2}, {"solidColor", 2}, {"depth", 3},
                                                   {"nothing", 4}};
  int value = 0;
  // The range is checked before the cast, so a number such as 7 is reported and `v` keeps the
  // value it had.
  if (ReadEnumName(j, names, value) && value >= 1 && value <= 4) {
    v = static_cast<CameraClearFlags>(value);
  } else {
    ctx.Expected("camera clear flags (1 to 4, \"skybox\", \"color\", \"depth\" or \"nothing\")", j);
  }
}

void Codec<CameraClearFlags>::Write(Json& j, const CameraClearFlags& v, WriteContext&) { j = static_cast<int>(v); }

Camera::~Camera() { Remove(this); }

void Camera::Describe(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  // The raw field is described, not aspect(), so 0 stays 0 and the camera goes on following its
  // target.
  v.Field("aspect", mAspect);
  v.Field("depth", depth);
  v.Field("cullingMask", cullingMask);
  v.Field("clearFlags", clearFlags);
  v.Field("backgroundColor", backgroundColor);
  v.Field("rect", rect);
  v.Field("invertCulling", invertCulling);
  v.Field("depthTextureMode", depthTextureMode);
  v.Field("targetTexture", mTarget);
}

void Camera::OnEnable() {
  CameraState* s = State();
  // The search keeps a camera that is enabled twice from being listed twice.
  if (s && std::find(s->all.begin(), s->all.end(), this) == s->all.end()) s->all.push_back(this);
}

void Camera::OnDisable() {
  Remove(this);
  // What the camera sees may change while it is off.
  mHeld.reset();
}

void Camera::HoldPicture(bool hold) {
  mHold = hold;
  if (!hold) mHeld.reset();
}

const std::vector<Camera*>& Camera::allCameras() { return All(); }

Camera* Camera::main() {
  for (Camera* c : All()) {
    if (c->node()->CompareTag("MainCamera")) return c;
  }
  return All().empty() ? nullptr : All().front();
}

Camera* Camera::current() {
  CameraState* s = State();
  return s ? s->current : nullptr;
}
void Camera::SetCurrent(Camera* camera) {
  if (CameraState* s = State()) s->current = camera;
}

void Camera::SetRenderSize(int width, int height) {
  if (CameraState* s = State()) {
    s->renderWidth = width;
    s->renderHeight = height;
  }
}

void Camera::ClearRenderSize() { SetRenderSize(0, 0); }

int Camera::pixelWidth() const {
  const int w = mTarget ? mTarget->width() : ScreenWidth();
  // Rounds to the nearest pixel: 1281 wide with a rect width of 0.5 gives 641. The minimum of 1
  // keeps aspect() and ScreenToViewportPoint from dividing by zero.
  return std::max(1, static_cast<int>(w * rect.z + 0.5f));
}

int Camera::pixelHeight() const {
  const int h = mTarget ? mTarget->height() : ScreenHeight();
  return std::max(1, static_cast<int>(h * rect.w + 0.5f));
}

float Camera::aspect() const {
  if (mAspect > 0) return mAspect;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, const std::string& tag) {
  (void)tag;  // every renderer is replaced; shaders carry no tags to select by
  mReplacement = std::move(shader);
}

Mat4 Camera::CalculateProjection(float a) const {
  // A far plane at or before the near one is moved just past it, since both projections divide by
  // their distance.
  const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-4f);
  if (orthographic) {
    // Size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
    const float h = orthographicSize, w = orthographicSize * a;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  // Perspective needs a near plane above zero, or every depth would map to the same value. The
  // orthographic branch takes the near plane as given.
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, a, std::max(n, 1e-4f), f);
}

Mat4 Camera::projectionMatrix() const { return mProjectionOverride ? mProjection : CalculateProjection(aspect()); }

void Camera::SetProjectionMatrix(const Mat4& m) {
  mProjection = m;
  mProjectionOverride = true;
}

Mat4 Camera::worldToCameraMatrix() const {
  if (mViewOverride) return mView;
  const Transform* t = transform();
  // Only position and rotation go in, so scaling the camera's node does not stretch the view.
  const Mat4 world = glm::translate(Mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(world);
}

void Camera::SetWorldToCameraMatrix(const Mat4& m) {
  mView = m;
  mViewOverride = true;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1);
  // A point level with the camera has a clip w near 0; the substitute keeps the division finite.
  const float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  const Vec3 ndc = Vec3(clip) / w;
  // Depth is taken in view space, in world units along forward, because clip depth is not linear
  // in perspective. It is negative for a point behind the camera.
  const float z = (worldToCameraMatrix() * Vec4(world, 1)).z;
  return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return Vec3(v.x * pixelWidth(), v.y * pixelHeight(), v.z);
}

// Unprojects the viewport position onto the near and far planes, then walks between the two points
// to the wanted depth. View depth changes evenly along that line, so a plain ratio finds the spot:
// with planes at 0.3 and 1000, depth 10 gives t = 9.7 / 999.7, about 0.0097.
Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Mat4 inv = glm::inverse(viewProjectionMatrix());
  const Vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
  Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
  const Vec3 nearPt = Vec3(a) / a.w, farPt = Vec3(b) / b.w;
  const Mat4 view = worldToCameraMatrix();
  const float nz = (view * Vec4(nearPt, 1)).z, fz = (view * Vec4(farPt, 1)).z;
  // If both ends lie at the same depth the ratio has no meaning, and the near point is returned.
  const float t = std::fabs(fz - nz) > 1e-8f ? (viewport.z - nz) / (fz - nz) : 0.0f;
  return nearPt + (farPt - nearPt) * t;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  return Vec3(screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  const Mat4 inv = glm::inverse(viewProjectionMatrix());
  const Vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
  Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
  Ray r;
  // The ray starts on the near plane, not at the camera, so distances along it count from there.
  // In an orthographic view this gives parallel rays with different origins.
  r.origin = Vec3(a) / a.w;
  r.direction = math::SafeNormalize(Vec3(b) / b.w - r.origin);
  return r;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  return ViewportPointToRay(Vec2(screen.x / pixelWidth(), screen.y / pixelHeight()));
}

}  // namespace eng
