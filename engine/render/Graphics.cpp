#include "engine/render/Graphics.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {
namespace {

struct ScreenTarget {
  RenderTexture* target = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
};
ScreenTarget gScreen;
bool gInvert = false;
bool gCameraInvert = false;

Mesh& BlitQuad() {
  static std::shared_ptr<Mesh> quad = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Blit";
    m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 2, 1, 0, 3, 2};  // facing the viewer, like Mesh::Quad
    m->RecalculateBounds();
    return m;
  }();
  return *quad;
}

}  // namespace

void Graphics::SetScreenTarget(RenderTexture* target, int x, int y, int width, int height) {
  gScreen = {target, x, y, width, height};
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
  if (!GraphicsDevice::available()) return;
  if (destination) {
    GraphicsDevice::SetRenderTarget(destination);
  } else if (gScreen.width > 0) {
    GraphicsDevice::SetRenderTarget(gScreen.target, gScreen.x, gScreen.y, gScreen.width, gScreen.height);
  } else {
    GraphicsDevice::SetRenderTarget(nullptr);
  }
  static Material copy(ShaderLibrary::BLIT_COPY);
  // A private copy carries the source, so the caller's material never keeps a
  // pointer to a texture it does not own.
  Material m(material ? *material : copy);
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
  for (int p = first; p <= last; ++p) GraphicsDevice::DrawMesh(BlitQuad(), Mat4(1), m, shader, p);
  GraphicsDevice::SetFrame(saved);
  GraphicsDevice::SetInvertCulling(invert);
  // The copy dies here: forget that it was bound.
  GraphicsDevice::InvalidateState();
}

void Graphics::DrawMeshNow(Mesh& mesh, const Mat4& matrix, Material& material, int pass) {
  GraphicsDevice::DrawMesh(mesh, matrix, material, *material.shader(), pass);
}

void Graphics::SetInvertCulling(bool invert) {
  gInvert = invert;
  GraphicsDevice::SetInvertCulling(gInvert != gCameraInvert);
}

bool Graphics::invertCulling() { return gInvert; }

void Graphics::SetCameraInvertCulling(bool invert) {
  gCameraInvert = invert;
  GraphicsDevice::SetInvertCulling(gInvert != gCameraInvert);
}

}  // namespace eng
