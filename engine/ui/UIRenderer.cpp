/*
 * Turns the widgets a camera sees into GL draw calls. The constructor registers DrawCamera as a
 * camera pass; for a camera with an enabled UICamera it has UIDrawBuilder fill mList, copies each
 * batch into the mesh and material slot of the same index, and draws it under an orthographic
 * projection in screen pixels. Slots stay allocated between calls, while the list and the texture
 * references are let go at the end of each draw. The device's frame uniforms and culling flag are
 * replaced while drawing and put back afterwards.
 */
#include "engine/ui/UIRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/UICamera.h"

namespace eng {

UIRenderer::UIRenderer(Renderer& renderer) : mRenderer(renderer) {
  mPass = mRenderer.AddCameraPass([this](Camera& camera) { DrawCamera(camera); });
}

UIRenderer::~UIRenderer() { mRenderer.RemoveCameraPass(mPass); }

bool UIRenderer::DrawsUI(const Camera& camera) {
  auto* ui = camera.node()->GetComponent<UICamera>();
  return ui && ui->enabled();
}

UIDrawSettings UIRenderer::SettingsFor(const Camera& camera) {
  UIDrawSettings s;
  s.layers = camera.cullingMask;
  if (Engine* e = Engine::Current()) {
    s.screen = Vec2(std::max(1, e->screen().width), std::max(1, e->screen().height));
  }
  // Target pixels per screen pixel, by height: a camera 360 pixels high on a 720 pixel screen gets
  // 0.5. The negated test below also catches NaN.
  s.outputScale = static_cast<float>(camera.pixelHeight()) / s.screen.y;
  if (!(s.outputScale > 0)) s.outputScale = 1;
  return s;
}

void UIRenderer::DrawCamera(Camera& camera) {
  // The device counts cameras from 1 each frame: a count that does not grow means
  // a new frame.
  const unsigned cameraIndex = static_cast<unsigned>(GraphicsDevice::stats().cameras);
  // Runs before the DrawsUI test, so that a frame whose cameras draw no UI still clears the old
  // figures.
  if (cameraIndex <= mFrameSeen) mStats = Stats();
  mFrameSeen = cameraIndex;
  if (!DrawsUI(camera)) return;

  const UIDrawSettings settings = SettingsFor(camera);
  UIDrawBuilder::Build(settings, mList);
  ++mStats.cameras;
  mStats.widgets += mList.widgets;
  mStats.vertices += static_cast<int>(mList.vertices.size());
  if (mList.batches.empty()) {
    mList.Clear();
    return;
  }

  // No return lies between here and the two restores at the end; the exit for an empty list comes
  // before any device state is touched.
  const FrameUniforms saved = GraphicsDevice::frame();
  FrameUniforms f = saved;
  f.view = Mat4(1);
  f.projection = f.viewProjection = glm::ortho(0.0f, settings.screen.x, 0.0f, settings.screen.y, -1.0f, 1.0f);
  GraphicsDevice::SetFrame(f);
  const bool invert = GraphicsDevice::invertCulling();
  GraphicsDevice::SetInvertCulling(false);

  // The program of each shader kind and clip, looked up once a frame.
  std::shared_ptr<Shader> programs[2][3][3];
  const auto program = [&programs](UIShader::Kind kind, UIShader::Clip clip,
                                   bool opaque) -> const std::shared_ptr<Shader>& {
    std::shared_ptr<Shader>& p = programs[opaque ? 1 : 0][static_cast<int>(kind)][static_cast<int>(clip)];
    if (!p) p = Shader::Find(UIShader::ProgramName(kind, clip, opaque));
    return p;
  };
  for (size_t i = 0; i < mList.batches.size(); ++i) {
    const UIDrawBatch& b = mList.batches[i];
    // Meshes and materials grow together, so one index serves both. Slots beyond the current batch
    // count stay for later draws.
    if (i >= mMeshes.size()) {
      mMeshes.push_back(std::make_unique<Mesh>());
      mMeshes.back()->name = "UI batch";
      mMeshes.back()->dynamic = true;
      mMaterials.push_back(std::make_unique<Material>(program(UIShader::Kind::Default, UIShader::Clip::Hard, false)));
    }
    Mesh& mesh = *mMeshes[i];
    mesh.vertices.resize(b.vertexCount);
    mesh.uv.resize(b.vertexCount);
    mesh.colors.resize(b.vertexCount);
    for (uint32_t v = 0; v < b.vertexCount; ++v) {
      const UIVertex& src = mList.vertices[b.firstVertex + v];
      mesh.vertices[v] = Vec3(src.position, 0);
      mesh.uv[v] = src.uv;
      mesh.colors[v] = src.color;
    }
    mesh.indices.resize(b.indexCount);
    // List indices count from the start of the shared vertex array, but the mesh holds this
    // batch's vertices alone: with firstVertex 40, index 42 becomes 2.
    for (uint32_t k = 0; k < b.indexCount; ++k) mesh.indices[k] = mList.indices[b.firstIndex + k] - b.firstVertex;
    mesh.MarkModified();

    Material& m = *mMaterials[i];
    const bool softEdge = b.clip.active() && (b.clip.softness.x > 0 || b.clip.softness.y > 0);
    const UIShader::Clip clip = softEdge ? UIShader::Clip::Soft : b.clip.active() ? UIShader::Clip::Hard : UIShader::Clip::None;
    const std::shared_ptr<Shader>& shader = program(b.shader, clip, b.opaque);
    if (!shader) continue;  // reported by the lookup
    if (m.shader() != shader) m.SetShader(shader);
    m.SetTexture("_MainTex", b.texture);
    // Set even without a clip, so that a reused slot does not keep the rectangle of an earlier
    // batch.
    m.SetVector("_ClipRect", b.clip.active() ? b.clip.rect : Vec4(0));
    if (softEdge) m.SetVector("_ClipSoftness", Vec4(b.clip.softness, 0, 0));
    if (GraphicsDevice::DrawMesh(mesh, Mat4(1), m, *m.shader(), 0)) ++mStats.drawCalls;
  }
  // Drop the textures, so that none is kept alive by a batch slot or the list.
  for (size_t i = 0; i < mList.batches.size(); ++i) mMaterials[i]->SetTexture("_MainTex", nullptr);
  mList.Clear();

  GraphicsDevice::SetInvertCulling(invert);
  GraphicsDevice::SetFrame(saved);
}

}  // namespace eng
