// The GL ES context the renderer draws with and a cache of its state. GPU objects
// remember the context generation they were made in: after a context is lost they
// are simply made again, never deleted through the wrong context. Every GL call of
// the engine goes through engine/render; without a context nothing is drawn.
// The state is the current engine's (each engine has a device of its own); with no
// engine alive the device reads as one without a context and ignores what it is told.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"

namespace eng {

class Engine;
class Mesh;
class Material;
class Shader;
class RenderTexture;
struct ShaderPass;

// Per-camera values that every shader may read (uViewProj, uLightDir, ...).
struct FrameUniforms {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 cameraPosition{0};
  Vec3 lightDirection{0, 1, 0};  // towards the light
  Color lightColor = Color::White();
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  Vec4 time{0};                  // t / 20, t, 2t, 3t
  Vec4 screen{1, 1, 1, 1};       // width, height, 1 / width, 1 / height
  Mat4 projector{1};             // world to projector texture space (0..1)
  Vec3 projectorDirection{0, 0, 1};
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int renderTargetSwitches = 0;
  // Depth clears that reached the driver (a requested one waits for a draw that uses depth).
  int depthClears = 0;
};

// What the driver spent on the draws (or clears) that share a label, while draw timing
// is on.
struct DrawCost {
  std::string label;  // "shader | mesh", "clear colour depth"; " (texture)" when into a render texture
  double ms = 0;
  long count = 0;
  long triangles = 0;
};

class GraphicsDevice {
 public:
  // Called by the app right after it made a context current, and before destroying it.
  // An engine's device made while a context is current takes it over by itself.
  static void ContextCreated();
  static void ContextLost();
  static bool available();
  static unsigned generation();
  // The GL_RENDERER string of the context ("" without one).
  static std::string rendererName();
  // How many draws go to the driver between flushes (0: no flushes of our own): a
  // few for software rasterisers, none for GPUs.
  static int FlushIntervalFor(const std::string& renderer);
  // Full-screen image effects and render-texture targets: every GL ES 3.0 device
  // has both, so these hold with or without a context (headless runs keep the same
  // components enabled as a device would).
  static bool supportsImageEffects() { return true; }
  static bool supportsRenderTextures() { return true; }

  // The framebuffer that "no render texture" means (the window's, or a capture target).
  static void SetDefaultFramebuffer(unsigned fbo, int width, int height);
  static int defaultWidth();
  static int defaultHeight();
  // Binds a render texture (null: the default framebuffer) and sets the viewport.
  static void SetRenderTarget(RenderTexture* target);
  static void SetRenderTarget(RenderTexture* target, int x, int y, int width, int height);
  static RenderTexture* renderTarget();
  // Limits drawing to a rectangle of the current viewport given in normalised device
  // coordinates (-1..1); ClearScissor draws to the whole target again.
  static void SetScissorNdc(const Vec2& min, const Vec2& max);
  static void ClearScissor();
  // A depth clear is held back until a draw into the same target tests or writes depth:
  // a camera that only draws overlays (the UI) then costs no pass over the depth buffer.
  // Nothing reads a depth buffer but such draws, so what they see is unchanged.
  static void Clear(bool color, bool depth, const Color& c);
  // Copies the colour of all of `source` into the rectangle (x, y, width, height) of
  // `target` (null: the default framebuffer), pixel for pixel when the sizes match: a
  // copy, no draw, so it costs a software rasteriser a fraction of a textured quad.
  // Leaves `target` bound with that rectangle as the viewport; false when the driver
  // refused (the caller then draws the picture instead).
  static bool CopyColor(RenderTexture& source, RenderTexture* target, int x, int y, int width, int height);

  // Profiling: with draw timing on, every draw and clear is finished on its own and its
  // time added to its label, so that a software rasteriser's work (which otherwise lands
  // at whichever call flushes) is laid at each draw's door. It slows rendering down.
  static void SetDrawTiming(bool on);
  // The costs since timing was switched on, the most expensive first.
  static std::vector<DrawCost> DrawCosts();

  static void SetFrame(const FrameUniforms& frame);
  static const FrameUniforms& frame();
  // Draws `mesh` with one pass of `shader`, reading properties from `properties`.
  static bool DrawMesh(Mesh& mesh, const Mat4& model, const Material& properties, const Shader& shader, int pass);
  // Whether `a` and `b` give `shader`'s pass every uniform and texture alike, so that
  // geometry drawn with one may be drawn with the other.
  static bool DrawAlike(const Material& a, const Material& b, const Shader& shader, int pass);

  // Front faces flip (mirrored projections).
  static void SetInvertCulling(bool invert);
  static bool invertCulling();

  // Waits until the GPU has done all queued work (timing).
  static void Finish();

  static RenderStats stats();
  static void ResetStats();
  static void CountCamera();
  // A new version for a changed property sheet, unique within the engine (0 without one).
  static unsigned NextPropertyVersion();
  // Makes `engine`'s device now: render state made after it is destroyed before it,
  // while the device still knows the context its GPU objects live in.
  static void MakeDevice(Engine& engine);
  // Forgets cached bindings (after GL work done outside the cache).
  static void InvalidateState();
};

}  // namespace eng
