#include "engine/render/Graphics.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {
namespace {

struct ScreenTarget {
  RenderTexture* target = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
};

void MakeBlitQuad(Mesh& m) {
  m.name = "Blit";
  m.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  m.normals.assign(4, Vec3(0, 0, -1));
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.indices = {0, 2, 1, 0, 3, 2};  // facing the viewer, like Mesh::Quad
  m.RecalculateBounds();
}

// The engine's blit quad and copy material, and where "the screen" is while a camera draws.
struct GraphicsState {
  GraphicsState() { MakeBlitQuad(quad); }
  ScreenTarget screen;
  bool invert = false;
  bool cameraInvert = false;
  Mesh quad;
  std::unique_ptr<Material> copy;  // made on the first blit
};

GraphicsState* State() { return RenderLocal<GraphicsState>(); }

}  // namespace

void Graphics::SetScreenTarget(RenderTexture* target, int x, int y, int width, int height) {
  if (GraphicsState* s = State()) s->screen = {target, x, y, width, height};
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
  GraphicsState* s = State();
  if (!s || !GraphicsDevice::available()) return;
  const ScreenTarget& screen = s->screen;
  if (destination) {
    GraphicsDevice::SetRenderTarget(destination);
  } else if (screen.width > 0) {
    GraphicsDevice::SetRenderTarget(screen.target, screen.x, screen.y, screen.width, screen.height);
  } else {
    GraphicsDevice::SetRenderTarget(nullptr);
  }
  // A private copy carries the source, so the caller's material never keeps a
  // pointer to a texture it does not own.
  if (!material && !s->copy) s->copy = std::make_unique<Material>(ShaderLibrary::BLIT_COPY);
  Material m(material ? *material : *s->copy);
  m.SetTexture("_MainTex", std::shared_ptr<Texture>(std::shared_ptr<Texture>(), source));
  const Shader& shader = *m.shader();
  const int first = pass < 0 ? 0 : pass;
  const int last = pass < 0 ? shader.passCount() - 1 : pass;
  const bool invert = GraphicsDevice::invertCulling();
  GraphicsDevice::SetInvertCulling(false);
  // Identity matrices: any shader, not only full-screen ones, covers the target.
  const FrameUniforms saved = GraphicsDevice::frame();
  FrameUniforms identity = saved;
  identity.view = identity.projection = identity.viewProjection = Mat4(1);
  GraphicsDevice::SetFrame(identity);
  for (int p = first; p <= last; ++p) GraphicsDevice::DrawMesh(s->quad, Mat4(1), m, shader, p);
  GraphicsDevice::SetFrame(saved);
  GraphicsDevice::SetInvertCulling(invert);
  // The copy dies here: forget that it was bound.
  GraphicsDevice::InvalidateState();
}

void Graphics::DrawMeshNow(Mesh& mesh, const Mat4& matrix, Material& material, int pass) {
  GraphicsDevice::DrawMesh(mesh, matrix, material, *material.shader(), pass);
}

void Graphics::SetInvertCulling(bool invert) {
  GraphicsState* s = State();
  if (!s) return;
  s->invert = invert;
  GraphicsDevice::SetInvertCulling(s->invert != s->cameraInvert);
}

bool Graphics::invertCulling() {
  GraphicsState* s = State();
  return s && s->invert;
}

void Graphics::SetCameraInvertCulling(bool invert) {
  GraphicsState* s = State();
  if (!s) return;
  s->cameraInvert = invert;
  GraphicsDevice::SetInvertCulling(s->invert != s->cameraInvert);
}

}  // namespace eng
