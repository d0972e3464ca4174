// Immediate drawing for image effects and custom passes: full-screen blits between
// textures and render targets, a mesh drawn now with the current camera's matrices,
// and the back-face flip used by mirrored cameras. No-ops without a GL context.
#pragma once
#include <memory>

#include "engine/core/MathUtil.h"

namespace eng {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Draws `source` (bound as "_MainTex") over all of `destination` with `pass` of
  // `material` (-1: every pass in turn; null material: a plain copy). A null
  // destination is the current camera's final target: its render texture, or its
  // area of the screen.
  static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);
  static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                   Material* material = nullptr, int pass = -1) {
    Blit(source.get(), destination.get(), material, pass);
  }
  // Draws with the frame values of the camera being rendered.
  static void DrawMeshNow(Mesh& mesh, const Mat4& matrix, Material& material, int pass = 0);

  // Flips which faces count as front, on top of the camera's own flag.
  static void SetInvertCulling(bool invert);
  static bool invertCulling();

  // Renderer internals: where a null blit destination draws.
  static void SetScreenTarget(RenderTexture* target, int x, int y, int width, int height);
  static void SetCameraInvertCulling(bool invert);
};

}  // namespace eng
