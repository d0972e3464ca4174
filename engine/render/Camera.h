// A camera component: perspective or orthographic projection, the layers it draws,
// how it clears, its render order (depth), an optional render-texture target, a
// replacement shader, and matrix overrides. Camera space looks along +z (the engine's
// forward); clip depth runs from -w to w.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderCodecs.h"

namespace eng {

class RenderTexture;
class Shader;

// Skybox draws as a solid colour (there is no sky).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <>
struct Codec<CameraClearFlags> {
  // A number or "skybox", "color", "depth", "nothing".
  static void Read(const Json& j, CameraClearFlags& v, ReadContext& ctx);
  static void Write(Json& j, const CameraClearFlags& v, WriteContext&);
};

// Flags: what extra depth textures a camera is asked to produce.
enum DepthTextureMode : int { DEPTH_TEXTURE_NONE = 0, DEPTH_TEXTURE_DEPTH = 1, DEPTH_TEXTURE_DEPTH_NORMALS = 2 };

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  ~Camera() override;
  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Authored fields.
  float fieldOfView = 60;      // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;             // cameras render in increasing depth
  LayerMask cullingMask{0xFFFFFFFFu};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  Vec4 rect{0, 0, 1, 1};       // viewport x, y, width, height in 0..1
  bool invertCulling = false;  // for mirrored views
  int depthTextureMode = DEPTH_TEXTURE_NONE;

  // Width over height; follows the target unless set.
  float aspect() const;
  void SetAspect(float aspect) { mAspect = aspect; }
  void ResetAspect() { mAspect = 0; }

  std::shared_ptr<RenderTexture> targetTexture() const { return mTarget; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }
  // Pixel size of the area drawn (the target's, else the screen's, times rect).
  int pixelWidth() const;
  int pixelHeight() const;

  // While held, the camera draws its scene once into a picture of its own and then
  // shows that picture each frame instead of drawing the scene again: for a world that
  // stands still behind a screen laid over it. The picture is taken again when the
  // camera's area changes size or the camera was off; letting go frees it.
  void HoldPicture(bool hold);
  bool holdsPicture() const { return mHold; }
  // Renderer internals: the held picture (null until taken).
  const std::shared_ptr<RenderTexture>& heldPicture() const { return mHeld; }
  void SetHeldPicture(std::shared_ptr<RenderTexture> picture) { mHeld = std::move(picture); }

  // Every renderer is drawn with `shader` (properties still come from its material).
  void SetReplacementShader(std::shared_ptr<Shader> shader, const std::string& tag = "");
  void ResetReplacementShader() { mReplacement.reset(); }
  const std::shared_ptr<Shader>& replacementShader() const { return mReplacement; }

  Mat4 projectionMatrix() const;
  void SetProjectionMatrix(const Mat4& m);
  void ResetProjectionMatrix() { mProjectionOverride = false; }
  Mat4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Mat4& m);
  void ResetWorldToCameraMatrix() { mViewOverride = false; }
  Mat4 cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // The projection of `fieldOfView`/`orthographicSize` for this aspect, ignoring overrides.
  Mat4 CalculateProjection(float aspect) const;

  // Points: viewport (0..1, z = distance along forward), screen (pixels, origin
  // bottom left, z = distance).
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  // Every enabled camera in an active node, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  // The camera being drawn now (null outside rendering).
  static Camera* current();
  static void SetCurrent(Camera* camera);
  // Renderer internals: while a frame is drawn, "the screen" is its real output size
  // (the window's drawable, a capture target) rather than the engine's screen metrics.
  static void SetRenderSize(int width, int height);
  static void ClearRenderSize();

 private:
  float mAspect = 0;
  std::shared_ptr<RenderTexture> mTarget;
  std::shared_ptr<Shader> mReplacement;
  bool mHold = false;
  std::shared_ptr<RenderTexture> mHeld;
  bool mProjectionOverride = false;
  bool mViewOverride = false;
  Mat4 mProjection{1};
  Mat4 mView{1};
};

}  // namespace eng
