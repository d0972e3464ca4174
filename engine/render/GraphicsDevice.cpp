#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

// One engine's device. Made with the engine's first render state (see RenderLocal.h),
// so it outlives every GPU object that state holds; it takes over the GL context that
// is current when it is made, as the app makes its context before its engine.
struct DeviceState {
  DeviceState();
  bool available = false;
  unsigned generation = 0;
  unsigned defaultFbo = 0;
  int defaultWidth = 1, defaultHeight = 1;
  RenderTexture* target = nullptr;
  unsigned fbo = 0;  // bound for `target`
  // Framebuffers whose depth is to be cleared before the next draw that uses it.
  std::set<unsigned> depthClearPending;
  bool scissor = false;
  bool drawTiming = false;
  std::map<std::string, DrawCost> drawCosts;
  int viewport[4] = {0, 0, 1, 1};
  FrameUniforms frame;
  unsigned frameStamp = 1;
  bool invertCulling = false;
  // The model matrix of the draw being set up mirrors (negative determinant).
  bool modelMirrored = false;
  RenderStats stats;
  // Draws between flushes of the command stream; 0: the driver decides.
  int flushEvery = 0;
  int drawsSinceFlush = 0;
  // What GL holds now; -1: unknown.
  unsigned program = 0;
  const Material* material = nullptr;
  unsigned materialVersion = 0, globalsVersion = 0;
  int blend = -1, zWrite = -1, zTest = -1, cull = -1, offset = -1, frontFace = -1;
  // Texture bound to each unit (0: unknown); rebinding costs drivers a revalidation.
  unsigned boundTexture[16] = {};
  // The last version handed to a property sheet (PropertySheet::Bump).
  unsigned propertyVersion = 1;
};

// The current engine's device; null while no engine is alive, when there is nothing
// to draw and the device answers as one without a context.
DeviceState* D() { return Engine::CurrentLocal<DeviceState>(); }

// What a device without a context and without an engine reads as.
const DeviceState& Detached() {
  static const DeviceState none;
  return none;
}

const DeviceState& R() {
  const DeviceState* s = D();
  return s ? *s : Detached();
}

void UploadFrame(const ShaderProgram& prog, const FrameUniforms& f) {
  for (const UniformSlot& u : prog.uniforms) {
    switch (u.builtin) {
      case BuiltinUniform::View:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.view));
        break;
      case BuiltinUniform::Projection:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.projection));
        break;
      case BuiltinUniform::ViewProjection:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
        break;
      case BuiltinUniform::CameraPosition:
        glUniform3fv(u.location, 1, glm::value_ptr(f.cameraPosition));
        break;
      case BuiltinUniform::LightDirection:
        glUniform3fv(u.location, 1, glm::value_ptr(f.lightDirection));
        break;
      case BuiltinUniform::LightColor:
        glUniform4f(u.location, f.lightColor.r, f.lightColor.g, f.lightColor.b, f.lightColor.a);
        break;
      case BuiltinUniform::Ambient:
        glUniform4f(u.location, f.ambient.r, f.ambient.g, f.ambient.b, f.ambient.a);
        break;
      case BuiltinUniform::Time:
        glUniform4fv(u.location, 1, glm::value_ptr(f.time));
        break;
      case BuiltinUniform::Screen:
        glUniform4fv(u.location, 1, glm::value_ptr(f.screen));
        break;
      case BuiltinUniform::Projector:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(f.projector));
        break;
      case BuiltinUniform::ProjectorDirection:
        glUniform3fv(u.location, 1, glm::value_ptr(f.projectorDirection));
        break;
      default:
        break;
    }
  }
}

// Material first, then the globals; null when neither has it.
const PropertyValue* Lookup(const Material& m, const std::string& name) {
  if (const PropertyValue* v = m.properties().Find(name)) return v;
  return Shader::globals().Find(name);
}

std::shared_ptr<Texture> TextureFor(const Material& m, const Shader& shader, const std::string& name) {
  const PropertyValue* v = Lookup(m, name);
  if (v && v->type == PropertyType::Texture && v->texture) return v->texture;
  const ShaderProperty* p = shader.FindProperty(name);
  auto builtIn = Texture2D::BuiltIn(p && !p->texture.empty() ? p->texture : "white");
  return builtIn ? builtIn : Texture2D::White();
}

bool SameValue(const PropertyValue* a, const PropertyValue* b, bool tilingOffset) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (tilingOffset) return a->textureST == b->textureST;
  return a->vector == b->vector && a->matrix == b->matrix;
}

void UploadProperties(const ShaderProgram& prog, const Material& m, const Shader& shader, unsigned* bound) {
  for (const UniformSlot& u : prog.uniforms) {
    if (u.builtin != BuiltinUniform::None) continue;
    if (u.textureUnit >= 0) {
      auto tex = TextureFor(m, shader, u.name);
      // The unit first: a texture uploading itself binds on the active unit.
      glActiveTexture(GL_TEXTURE0 + u.textureUnit);
      const unsigned before = u.textureUnit < 16 ? bound[u.textureUnit] : 0;
      const unsigned handle = tex->Handle();
      if (handle != before || before == 0 || u.textureUnit >= 16) {
        glBindTexture(GL_TEXTURE_2D, handle);
        if (u.textureUnit < 16) bound[u.textureUnit] = handle;
      }
      continue;
    }
    Vec4 v(0);
    Mat4 mat(1);
    if (u.derived == UniformSlot::Derived::TilingOffset) {
      const PropertyValue* pv = Lookup(m, u.base);
      v = pv ? pv->textureST : Vec4(1, 1, 0, 0);
    } else if (u.derived == UniformSlot::Derived::TexelSize) {
      auto tex = TextureFor(m, shader, u.base);
      v = Vec4(1.0f / tex->width(), 1.0f / tex->height(), tex->width(), tex->height());
    } else if (const PropertyValue* pv = Lookup(m, u.name)) {
      v = pv->vector;
      mat = pv->matrix;
    } else if (const ShaderProperty* p = shader.FindProperty(u.name)) {
      v = p->value;
    }
    switch (u.glType) {
      case GL_FLOAT:
        glUniform1f(u.location, v.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(u.location, v.x, v.y);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(u.location, v.x, v.y, v.z);
        break;
      case GL_FLOAT_VEC4:
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      case GL_INT:
      case GL_BOOL:
        glUniform1i(u.location, static_cast<int>(v.x));
        break;
      case GL_FLOAT_MAT4:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(mat));
        break;
      case GL_FLOAT_MAT3: {
        const Mat3 m3(mat);
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(m3));
        break;
      }
      default:
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
namespace {
// The GL driver is unloaded before the leak check runs, so the check cannot name the
// driver's own one-off allocations and its suppressions cannot match them. Keeping the
// driver's modules loaded to the end lets them be named and suppressed.
int PinDriverModule(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name && *name && (std::strstr(name, "_dri") || std::strstr(name, "gallium") || std::strstr(name, "EGL_mesa") ||
                        std::strstr(name, "GLX_mesa"))) {
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}
}  // namespace
#endif

namespace {
void PinDriver() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(PinDriverModule, nullptr);
#endif
}

void Adopt(DeviceState& s) {
  PinDriver();
  s.available = true;
  ++s.generation;
  s.target = nullptr;
  s.fbo = s.defaultFbo;
  s.depthClearPending.clear();
  s.scissor = false;
  const GLubyte* renderer = glGetString(GL_RENDERER);
  s.flushEvery = GraphicsDevice::FlushIntervalFor(renderer ? reinterpret_cast<const char*>(renderer) : "");
  s.drawsSinceFlush = 0;
  s.program = 0;
  s.material = nullptr;
  s.blend = s.zWrite = s.zTest = s.cull = s.offset = s.frontFace = -1;
  for (unsigned& t : s.boundTexture) t = 0;
}
}  // namespace

DeviceState::DeviceState() {
  // Only a device made with an engine looks for a context (the detached one never has one).
  if (Engine::Current() && SDL_GL_GetCurrentContext()) Adopt(*this);
}

void GraphicsDevice::ContextCreated() {
  // The driver is loaded now, whether or not an engine ever draws with it.
  PinDriver();
  // With no engine alive there is no device yet: the engine's, when it is made, takes
  // over this context.
  if (DeviceState* s = D()) Adopt(*s);
}

void GraphicsDevice::MakeDevice(Engine& engine) { engine.local<DeviceState>(); }

int GraphicsDevice::FlushIntervalFor(const std::string& renderer) {
  // A software rasteriser bins every draw on the calling thread and rasterises on its
  // own threads only once the commands are flushed; left alone that is at the end of
  // the frame, so the raster threads idle while the frame is submitted and then the
  // submitting thread idles while they work. Flushing every few draws lets the two
  // overlap. A tiling GPU must not be flushed mid-frame (each flush can cost it a
  // store and reload of the whole framebuffer), so everything else is left alone.
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (renderer.find(software) != std::string::npos) return 16;
  }
  return 0;
}

void GraphicsDevice::ContextLost() {
  DeviceState* d = D();
  if (!d) return;
  DeviceState& s = *d;
  s.available = false;
  s.target = nullptr;
  s.depthClearPending.clear();
  ++s.generation;
}

bool GraphicsDevice::available() { return R().available; }
unsigned GraphicsDevice::generation() { return R().generation; }

std::string GraphicsDevice::rendererName() {
  if (!available()) return std::string();
  const GLubyte* r = glGetString(GL_RENDERER);
  return r ? reinterpret_cast<const char*>(r) : std::string();
}

void GraphicsDevice::SetDefaultFramebuffer(unsigned fbo, int width, int height) {
  DeviceState* d = D();
  if (!d) return;
  DeviceState& s = *d;
  s.defaultFbo = fbo;
  s.defaultWidth = std::max(1, width);
  s.defaultHeight = std::max(1, height);
}

int GraphicsDevice::defaultWidth() { return R().defaultWidth; }
int GraphicsDevice::defaultHeight() { return R().defaultHeight; }

void GraphicsDevice::SetRenderTarget(RenderTexture* target) {
  const int w = target ? target->width() : R().defaultWidth;
  const int h = target ? target->height() : R().defaultHeight;
  SetRenderTarget(target, 0, 0, w, h);
}

void GraphicsDevice::SetRenderTarget(RenderTexture* target, int x, int y, int width, int height) {
  DeviceState* d = D();
  if (!d || !d->available) return;
  DeviceState& s = *d;
  const unsigned fbo = target ? target->Framebuffer() : s.defaultFbo;
  if (target && !fbo) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  s.fbo = fbo;
  glViewport(x, y, std::max(1, width), std::max(1, height));
  s.viewport[0] = x;
  s.viewport[1] = y;
  s.viewport[2] = std::max(1, width);
  s.viewport[3] = std::max(1, height);
  s.target = target;
  ++s.stats.renderTargetSwitches;
}

RenderTexture* GraphicsDevice::renderTarget() { return R().target; }

void GraphicsDevice::SetScissorNdc(const Vec2& min, const Vec2& max) {
  DeviceState* d = D();
  if (!d || !d->available) return;
  DeviceState& s = *d;
  const int* v = s.viewport;
  const auto px = [](float ndc, int origin, int size) {
    return origin + static_cast<int>(std::floor((std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * size));
  };
  const int x0 = px(min.x, v[0], v[2]), y0 = px(min.y, v[1], v[3]);
  const int x1 = px(max.x, v[0], v[2]) + 1, y1 = px(max.y, v[1], v[3]) + 1;
  glEnable(GL_SCISSOR_TEST);
  s.scissor = true;
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GraphicsDevice::ClearScissor() {
  DeviceState* d = D();
  if (!d || !d->available) return;
  DeviceState& s = *d;
  glDisable(GL_SCISSOR_TEST);
  s.scissor = false;
}

namespace {
// Times one driver call while draw timing is on: the work queued before it is finished
// first, and its own work before the time is taken.
class DrawTimer {
 public:
  explicit DrawTimer(DeviceState& s) : mS(s), mOn(s.drawTiming) {
    if (!mOn) return;
    glFinish();
    mStart = std::chrono::steady_clock::now();
  }
  void Add(const std::string& label, long triangles) {
    if (!mOn) return;
    glFinish();
    DeviceState& s = mS;
    DrawCost& c = s.drawCosts[s.target ? label + " (texture)" : label];
    c.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStart).count();
    ++c.count;
    c.triangles += triangles;
  }

 private:
  DeviceState& mS;
  bool mOn;
  std::chrono::steady_clock::time_point mStart;
};

// Clears what is asked of the bound framebuffer, whole (the scissor is lifted for it).
void ClearNow(DeviceState& s, bool color, bool depth, const Color& c) {
  GLbitfield bits = 0;
  if (color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    s.zWrite = 1;
    glClearDepthf(1.0f);
    bits |= GL_DEPTH_BUFFER_BIT;
    ++s.stats.depthClears;
  }
  if (!bits) return;
  if (s.scissor) glDisable(GL_SCISSOR_TEST);
  DrawTimer timer(s);
  glClear(bits);
  timer.Add(std::string("clear") + (color ? " colour" : "") + (depth ? " depth" : ""), 0);
  if (s.scissor) glEnable(GL_SCISSOR_TEST);
}
}  // namespace

void GraphicsDevice::Clear(bool color, bool depth, const Color& c) {
  DeviceState* d = D();
  if (!d || !d->available || (!color && !depth)) return;
  DeviceState& s = *d;
  // A caller's clear ends any scissor it had set.
  if (s.scissor) {
    glDisable(GL_SCISSOR_TEST);
    s.scissor = false;
  }
  if (depth) s.depthClearPending.insert(s.fbo);
  ClearNow(s, color, false, c);
}

bool GraphicsDevice::CopyColor(RenderTexture& source, RenderTexture* target, int x, int y, int width, int height) {
  DeviceState* d = D();
  if (!d || !d->available) return false;
  DeviceState& s = *d;
  const unsigned from = source.Framebuffer();
  const unsigned to = target ? target->Framebuffer() : s.defaultFbo;
  if (!from || (target && !to)) return false;
  DrawTimer timer(s);
  // The copy honours the scissor; errors left by earlier calls are not this copy's.
  if (s.scissor) {
    glDisable(GL_SCISSOR_TEST);
    s.scissor = false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const GLenum filter = source.width() == width && source.height() == height ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, source.width(), source.height(), x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, filter);
  const bool ok = glGetError() == GL_NO_ERROR;
  SetRenderTarget(target, x, y, width, height);
  timer.Add("copy colour", 0);
  return ok;
}

void GraphicsDevice::SetDrawTiming(bool on) {
  DeviceState* d = D();
  if (!d) return;
  DeviceState& s = *d;
  if (on && !s.drawTiming) s.drawCosts.clear();
  s.drawTiming = on;
}

std::vector<DrawCost> GraphicsDevice::DrawCosts() {
  std::vector<DrawCost> out;
  for (const auto& [label, cost] : R().drawCosts) {
    out.push_back(cost);
    out.back().label = label;
  }
  std::stable_sort(out.begin(), out.end(), [](const DrawCost& a, const DrawCost& b) { return a.ms > b.ms; });
  return out;
}

void GraphicsDevice::SetFrame(const FrameUniforms& frame) {
  DeviceState* d = D();
  if (!d) return;
  DeviceState& s = *d;
  s.frame = frame;
  ++s.frameStamp;
}

const FrameUniforms& GraphicsDevice::frame() { return R().frame; }

void GraphicsDevice::SetInvertCulling(bool invert) {
  if (DeviceState* s = D()) s->invertCulling = invert;
}
bool GraphicsDevice::invertCulling() { return R().invertCulling; }

RenderStats GraphicsDevice::stats() { return R().stats; }

void GraphicsDevice::ResetStats() {
  if (DeviceState* s = D()) s->stats = RenderStats();
}

void GraphicsDevice::CountCamera() {
  if (DeviceState* s = D()) ++s->stats.cameras;
}

unsigned GraphicsDevice::NextPropertyVersion() {
  DeviceState* s = D();
  return s ? ++s->propertyVersion : 0;
}

void GraphicsDevice::Finish() {
  if (R().available) glFinish();
}

void GraphicsDevice::InvalidateState() {
  DeviceState* d = D();
  if (!d) return;
  DeviceState& s = *d;
  s.program = 0;
  s.material = nullptr;
  s.blend = s.zWrite = s.zTest = s.cull = s.offset = s.frontFace = -1;
  for (unsigned& t : s.boundTexture) t = 0;
}

namespace {
void ApplyPassState(DeviceState& s, const ShaderPass& p) {
  const int blend = static_cast<int>(p.blend);
  if (blend != s.blend) {
    s.blend = blend;
    switch (p.blend) {
      case BlendMode::Off:
        glDisable(GL_BLEND);
        break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
      case BlendMode::Multiply:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        break;
      case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
  }
  const int zWrite = p.zWrite ? 1 : 0;
  if (zWrite != s.zWrite) {
    s.zWrite = zWrite;
    glDepthMask(p.zWrite ? GL_TRUE : GL_FALSE);
  }
  // With the depth test off, GL writes no depth either: a pass that tests nothing but
  // writes depth keeps the test on and lets every fragment through.
  const bool depthOff = p.zTest == ZTest::Always && !p.zWrite;
  const int zTest = depthOff ? -2 : static_cast<int>(p.zTest);
  if (zTest != s.zTest) {
    s.zTest = zTest;
    if (depthOff) {
      glDisable(GL_DEPTH_TEST);
    } else {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(p.zTest == ZTest::Always ? GL_ALWAYS : p.zTest == ZTest::Less ? GL_LESS : GL_LEQUAL);
    }
  }
  const int cull = static_cast<int>(p.cull);
  if (cull != s.cull) {
    s.cull = cull;
    if (p.cull == CullMode::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(p.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
  }
  // Meshes are wound clockwise as seen from the front in this left-handed world; a
  // mirrored projection or a mirroring model matrix turns that around (both: back again).
  const bool flipped = s.invertCulling != s.modelMirrored;
  const int front = flipped ? 1 : 0;
  if (front != s.frontFace) {
    s.frontFace = front;
    glFrontFace(flipped ? GL_CCW : GL_CW);
  }
  const int offset = p.polygonOffset ? 1 : 0;
  if (offset != s.offset) {
    s.offset = offset;
    if (p.polygonOffset) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -1.0f);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
  }
}
}  // namespace

bool GraphicsDevice::DrawAlike(const Material& a, const Material& b, const Shader& shader, int pass) {
  if (&a == &b) return true;
  const ShaderProgram* prog = pass >= 0 && pass < shader.passCount() ? shader.Program(pass) : nullptr;
  if (!prog) return false;
  for (const UniformSlot& u : prog->uniforms) {
    if (u.builtin != BuiltinUniform::None) continue;
    if (u.textureUnit >= 0 || u.derived == UniformSlot::Derived::TexelSize) {
      const std::string& name = u.textureUnit >= 0 ? u.name : u.base;
      if (TextureFor(a, shader, name) != TextureFor(b, shader, name)) return false;
      continue;
    }
    const bool st = u.derived == UniformSlot::Derived::TilingOffset;
    const std::string& name = st ? u.base : u.name;
    if (!SameValue(Lookup(a, name), Lookup(b, name), st)) return false;
  }
  return true;
}

bool GraphicsDevice::DrawMesh(Mesh& mesh, const Mat4& model, const Material& material, const Shader& shader, int pass) {
  DeviceState* d = D();
  if (!d || !d->available || mesh.indices.empty()) return false;
  DeviceState& s = *d;
  const Shader* drawShader = &shader;
  ShaderProgram* prog = pass >= 0 && pass < shader.passCount() ? shader.Program(pass) : nullptr;
  if (!prog) {
    drawShader = Shader::Error().get();
    pass = 0;
    prog = drawShader->Program(0);
    if (!prog) return false;
  }
  if (!mesh.Bind()) return false;
  const ShaderPass& passState = drawShader->pass(pass);
  if ((passState.zTest != ZTest::Always || passState.zWrite) && !s.depthClearPending.empty() &&
      s.depthClearPending.erase(s.fbo)) {
    ClearNow(s, false, true, Color::Clear());
  }
  s.modelMirrored = glm::determinant(Mat3(model)) < 0;
  ApplyPassState(s, passState);
  s.modelMirrored = false;
  if (prog->program != s.program) {
    glUseProgram(prog->program);
    s.program = prog->program;
    s.material = nullptr;
  }
  if (prog->frameStamp != s.frameStamp) {
    UploadFrame(*prog, s.frame);
    prog->frameStamp = s.frameStamp;
  }
  const unsigned globals = Shader::globals().version();
  if (s.material != &material || s.materialVersion != material.properties().version() || s.globalsVersion != globals) {
    UploadProperties(*prog, material, *drawShader, s.boundTexture);
    s.material = &material;
    s.materialVersion = material.properties().version();
    s.globalsVersion = globals;
  }
  if (prog->modelLocation >= 0) glUniformMatrix4fv(prog->modelLocation, 1, GL_FALSE, glm::value_ptr(model));
  if (prog->normalMatrixLocation >= 0) {
    const Mat3 normal = glm::transpose(glm::inverse(Mat3(model)));
    glUniformMatrix3fv(prog->normalMatrixLocation, 1, GL_FALSE, glm::value_ptr(normal));
  }
  DrawTimer timer(s);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  timer.Add(drawShader->name() + " | " + mesh.name, mesh.triangleCount());
  ++s.stats.drawCalls;
  s.stats.triangles += mesh.triangleCount();
  if (s.flushEvery > 0 && ++s.drawsSinceFlush >= s.flushEvery) {
    glFlush();
    s.drawsSinceFlush = 0;
  }
  return true;
}

}  // namespace eng
