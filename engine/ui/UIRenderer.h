// Draws the UI on top of each camera that carries a UICamera, through the renderer's
// camera pass: the widgets on that camera's layers (see UIDrawBuilder), one draw call
// per run of widgets sharing a texture, a clip and a shader, with that shader's
// program for no clip, a hard clip or a soft one (UIShader::ProgramName). Give the
// renderer one for its lifetime; without a GL context the renderer never calls it,
// so headless runs draw nothing.
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UIDrawBuilder.h"
#include "engine/ui/UIDrawList.h"

namespace eng {

class Camera;
class Material;
class Mesh;
class Renderer;

class UIRenderer {
 public:
  struct Stats {
    int cameras = 0;
    int widgets = 0;
    int drawCalls = 0;
    int vertices = 0;
  };

  explicit UIRenderer(Renderer& renderer);
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // The camera draws the UI: an enabled UICamera sits on its node.
  static bool DrawsUI(const Camera& camera);
  // What `camera` would draw now (no GL needed).
  static UIDrawSettings SettingsFor(const Camera& camera);

  // Figures of the UI drawn in the renderer's last frame, over every UI camera.
  const Stats& stats() const { return mStats; }

 private:
  void DrawCamera(Camera& camera);

  Renderer& mRenderer;
  int mPass = 0;
  unsigned mFrameSeen = 0;
  Stats mStats;
  // Reused from camera to camera; emptied after each, so that it keeps no texture alive.
  UIDrawList mList;
  std::vector<std::unique_ptr<Mesh>> mMeshes;
  std::vector<std::unique_ptr<Material>> mMaterials;
};

}  // namespace eng
