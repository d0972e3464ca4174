// One frame of drawing: every enabled camera in depth order (render-texture cameras
// first), each culling renderers by its layer mask and view frustum, drawing opaque
// queues front to back, then the projectors onto their receivers, then transparent
// queues and particles back to front, then the registered camera passes (the UI),
// then its image effects. Counts draw calls and triangles. Only the window app (or a test with a context) calls it;
// headless runs never do.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {

class Camera;
class Mesh;
class MeshRenderer;
class ParticleSystem;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the default framebuffer (`fbo`, 0 for the window) of `width` x `height`.
  void Render(int width, int height, unsigned fbo = 0);
  // Figures of the last Render.
  const RenderStats& stats() const { return mStats; }

  // Called for each camera after its scene geometry, before its post-render hooks.
  using CameraPass = std::function<void(Camera&)>;
  int AddCameraPass(CameraPass pass);
  void RemoveCameraPass(int id);

  // Consecutive draws of small meshes that share a shader and everything it reads are
  // merged into one (the vertices moved on the CPU).
  bool dynamicBatching = true;

  // The colour shown when no camera is enabled.
  Color emptyColor{0.93f, 0.86f, 0.72f, 1};

  // What `camera` would draw (no GL needed): enabled renderers in active nodes on its
  // layers whose bounds meet its view.
  static std::vector<MeshRenderer*> VisibleRenderers(const Camera& camera);
  // Cameras in the order they render: those with a target texture, then those that
  // draw to the screen, each by depth, then enabling order.
  static std::vector<Camera*> SortedCameras();

 private:
  struct DrawItem {
    Mesh* mesh;
    const MeshRenderer* renderer;  // null for particles
    class Material* material;
    Mat4 model;
    int queue;
    float distance;
    size_t contentKey;  // equal for materials holding the same values
  };
  void RenderCamera(Camera& camera, int width, int height);
  void DrawCameraContents(Camera& camera, const Mat4& view, const Mat4& projection, int width, int height);
  void DrawItems(const std::vector<DrawItem>& items, const class Shader* replacement);
  void DrawProjectors(const std::vector<DrawItem>& opaque);

  RenderStats mStats;
  std::map<int, CameraPass> mPasses;
  int mNextPass = 1;
  std::map<const ParticleSystem*, std::shared_ptr<Mesh>> mParticleMeshes;
  // Merged geometry of this frame's batched draws, reused from frame to frame.
  std::vector<std::unique_ptr<Mesh>> mBatchMeshes;
  size_t mBatchesUsed = 0;
};

}  // namespace eng
