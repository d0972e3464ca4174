/*
 * Turns shader descriptions into linked GL programs and keeps the engine's named shaders and
 * global properties. Find, Error, Register and Names work on a registry seeded with the built-in
 * shaders; with no engine running, lookups hand out fresh built-in copies instead. GL work starts
 * in Program, which links every pass on first use: Link assembles each stage from prelude, defines
 * and body, then sorts the active uniforms into a table. The results, failures included, are kept
 * until the context generation changes. The global setters and getters share the registry's
 * property sheet.
 */
#include "engine/render/Shader.h"

#include "engine/render/Material.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderProgram.h"

namespace eng {
namespace {

// The engine's shaders by name (the built-in ones first), the names already reported
// missing, and the global properties every shader may read.
struct ShaderRegistry {
  ShaderRegistry() {
    for (auto& d : ShaderLibrary::BuiltIns()) shaders[d.name] = std::make_shared<Shader>(d);
  }
  std::map<std::string, std::shared_ptr<Shader>> shaders;
  std::set<std::string> reported;
  PropertySheet globals;
};

ShaderRegistry* Registry() { return RenderLocal<ShaderRegistry>(); }

// Without an engine, a built-in shader made for the caller alone.
std::shared_ptr<Shader> Detached(const std::string& name) {
  for (auto& d : ShaderLibrary::BuiltIns()) {
    if (d.name == name) return std::make_shared<Shader>(d);
  }
  return nullptr;
}

// GLSL ES wants the #version line first in the source, so this text goes in front of the defines
// and bodies.
constexpr const char* kPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "uniform mat4 uModel;\n"
    "uniform mat3 uNormalMatrix;\n"
    "uniform mat4 uView;\n"
    "uniform mat4 uProj;\n"
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uLightDir;\n"
    "uniform vec4 uLightColor;\n"
    "uniform vec4 uAmbient;\n"
    "uniform vec4 uTime;\n"
    "uniform vec4 uScreen;\n"
    "uniform mat4 uProjector;\n"
    "uniform vec3 uProjectorDir;\n";

// Fixed attribute locations let one vertex layout serve every program linked here; a change has to
// be matched by the code that sets up vertex arrays.
constexpr const char* kVertexPrelude =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUV;\n"
    "layout(location = 3) in vec4 aColor;\n";

constexpr const char* kFragmentPrelude = "out vec4 fragColor;\n";

// None marks a uniform that is looked up by name as a property. A uniform added to kPrelude needs
// an entry here too, or it would be taken for a property.
BuiltinUniform BuiltinOf(const std::string& n) {
  static const std::map<std::string, BuiltinUniform> names = {
      {"uModel", BuiltinUniform::Model},           {"uNormalMatrix", BuiltinUniform::NormalMatrix},
      {"uView", BuiltinUniform::View},             {"uProj", BuiltinUniform::Projection},
      {"uViewProj", BuiltinUniform::ViewProjection}, {"uCameraPos", BuiltinUniform::CameraPosition},
      {"uLightDir", BuiltinUniform::LightDirection}, {"uLightColor", BuiltinUniform::LightColor},
      {"uAmbient", BuiltinUniform::Ambient},       {"uTime", BuiltinUniform::Time},
      {"uScreen", BuiltinUniform::Screen},         {"uProjector", BuiltinUniform::Projector},
      {"uProjectorDir", BuiltinUniform::ProjectorDirection}};
  auto it = names.find(n);
  return it == names.end() ? BuiltinUniform::None : it->second;
}

// The strict size test refuses a name that is nothing but the suffix: "_ST" alone is no match, so
// the base cut from a match is never empty.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& what) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    Log::Error("Shader " + what + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// A stage's body: the pass's own text, or its file read through the run's resources.
bool StageBody(const std::string& body, const std::string& file, const char* extension, const std::string& what,
               std::string& out) {
  if (file.empty()) {
    out = body;
    return true;
  }
  Engine* engine = Engine::Current();
  const std::string path = engine ? engine->resources().FindFile(file, {extension}) : std::string();
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    Log::Error("Shader " + what + ": source " + file + extension + " not found; drawing it with the fallback");
    return false;
  }
  std::stringstream text;
  // After the engine's prelude, so a compile error gives the line in the file.
  text << "#line 1\n" << in.rdbuf();
  out = text.str();
  return true;
}

std::unique_ptr<ShaderProgram> Link(const ShaderPass& pass, const std::string& what) {
  std::string vertex, fragment;
  if (!StageBody(pass.vertex, pass.vertexFile, ".vert", what, vertex) ||
      !StageBody(pass.fragment, pass.fragmentFile, ".frag", what, fragment)) {
    return nullptr;
  }
  std::string defines;
  // An entry "BLUR_DIRECTION vec2(1.0, 0.0)" becomes the line "#define BLUR_DIRECTION vec2(1.0,
  // 0.0)", placed ahead of the body so that its #if tests see it.
  for (const std::string& d : pass.defines) defines += "#define " + d + "\n";
  const std::string vs = std::string(kPrelude) + defines + kVertexPrelude + vertex;
  const std::string fs = std::string(kPrelude) + defines + kFragmentPrelude + fragment;
  GLuint v = CompileStage(GL_VERTEX_SHADER, vs, what);
  GLuint f = v ? CompileStage(GL_FRAGMENT_SHADER, fs, what) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only flagged by this and go away with the program, so deleting the
  // program later frees everything.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
    Log::Error("Shader " + what + " does not link: " + log);
    glDeleteProgram(p);
    return nullptr;
  }
  auto prog = std::make_unique<ShaderProgram>();
  prog->program = p;
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  // glUniform1i below writes to the program in use, so this one has to be current before the loop.
  glUseProgram(p);
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {0};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
    UniformSlot slot;
    slot.name = name;
    slot.location = glGetUniformLocation(p, name);
    slot.glType = type;
    slot.builtin = BuiltinOf(slot.name);
    // Uniforms without a location, such as members of a uniform block, cannot be set with
    // glUniform calls and get no slot.
    if (slot.location < 0) continue;
    if (type == GL_SAMPLER_2D) {
      // Units follow the order in which GL lists the samplers: the first gets 0, the next 1. The
      // program itself stores the number, so setting it once is enough.
      slot.textureUnit = unit++;
      glUniform1i(slot.location, slot.textureUnit);
    } else if (EndsWith(slot.name, "_ST")) {
      slot.derived = UniformSlot::Derived::TilingOffset;
      // "_MainTex_ST" has 11 characters; less the 3 of the suffix, the base is "_MainTex".
      slot.base = slot.name.substr(0, slot.name.size() - 3);
    } else if (EndsWith(slot.name, "_TexelSize")) {
      slot.derived = UniformSlot::Derived::TexelSize;
      slot.base = slot.name.substr(0, slot.name.size() - 10);
    }
    // The two per-object matrices get fields of their own and stay out of the table, so they can
    // be set for each draw without a walk through it.
    if (slot.builtin == BuiltinUniform::Model) prog->modelLocation = slot.location;
    else if (slot.builtin == BuiltinUniform::NormalMatrix) prog->normalMatrixLocation = slot.location;
    else prog->uniforms.push_back(slot);
  }
  // glUseProgram was called directly above, so what the device layer remembers of the bound state
  // no longer holds.
  GraphicsDevice::InvalidateState();
  return prog;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : mDesc(std::move(desc)) {}

Shader::~Shader() {
  // Program names belong to one context. After a context change the same number may name another
  // program, so only names from the current generation are deleted.
  if (GraphicsDevice::available() && mGeneration == GraphicsDevice::generation()) {
    for (auto& p : mPrograms) {
      if (p) glDeleteProgram(p->program);
    }
  }
}

const Shader& Shader::For(const Material& material) const {
  if (mDesc.untextured.empty() || material.GetTexture(mDesc.untexturedWithout)) return *this;
  // Looked up once and then held: a later Register of that name does not reach a shader that
  // already has its variant. A variant that is not found falls back to this shader and is looked
  // up again next time.
  if (!mUntextured) mUntextured = Find(mDesc.untextured);
  return mUntextured ? *mUntextured : *this;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  ShaderRegistry* r = Registry();
  if (!r) {
    auto shader = Detached(name);
    if (!shader) Log::Warning("Shader not found: " + name);
    return shader;
  }
  auto it = r->shaders.find(name);
  if (it != r->shaders.end()) return it->second;
  // insert reports true only for a new name, which limits the warning to one per name and engine.
  if (r->reported.insert(name).second) Log::Warning("Shader not found: " + name);
  return nullptr;
}

std::shared_ptr<Shader> Shader::Error() {
  ShaderRegistry* r = Registry();
  // at() finds the entry because the registry starts with the built-ins and Register only adds or
  // replaces.
  return r ? r->shaders.at(ShaderLibrary::ERROR_SHADER) : Detached(ShaderLibrary::ERROR_SHADER);
}

void Shader::Register(ShaderDesc desc) {
  ShaderRegistry* r = Registry();
  if (!r) {
    Log::Error("Shader " + desc.name + " registered with no engine running; it is dropped");
    return;
  }
  // Copied first, because moving desc into the new shader takes its name along. Whoever already
  // holds the replaced shader keeps the old one alive.
  const std::string name = desc.name;
  r->shaders[name] = std::make_shared<Shader>(std::move(desc));
}

std::vector<std::string> Shader::Names() {
  std::vector<std::string> out;
  if (ShaderRegistry* r = Registry()) {
    for (auto& [n, s] : r->shaders) out.push_back(n);
  } else {
    for (auto& d : ShaderLibrary::BuiltIns()) out.push_back(d.name);
  }
  return out;
}

const ShaderProperty* Shader::FindProperty(const std::string& name) const {
  for (auto& p : mDesc.properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool Shader::isSupported() const {
  if (!GraphicsDevice::available()) return true;
  for (int i = 0; i < passCount(); ++i) {
    if (!Program(i)) return false;
  }
  // A shader without passes counts as unsupported once there is a context.
  return passCount() > 0;
}

ShaderProgram* Shader::Program(int pass) const {
  if (!GraphicsDevice::available() || pass < 0 || pass >= passCount()) return nullptr;
  if (mGeneration != GraphicsDevice::generation()) {
    // The old context took its programs with it.
    mPrograms.clear();
    mGeneration = GraphicsDevice::generation();
  }
  // All passes are linked together, and a failed one leaves a null entry. As the list is then no
  // longer empty, a failure is not retried on each draw but only after a context change.
  if (mPrograms.empty()) {
    mPrograms.resize(mDesc.passes.size());
    for (size_t i = 0; i < mDesc.passes.size(); ++i) {
      const std::string what = mDesc.name + (mDesc.passes.size() > 1 ? " pass " + std::to_string(i) : "");
      mPrograms[i] = Link(mDesc.passes[i], what);
    }
  }
  return mPrograms[pass].get();
}

const PropertySheet& Shader::globals() {
  // An empty sheet stands in without an engine, so the getters below return their defaults.
  static const PropertySheet none;
  ShaderRegistry* r = Registry();
  return r ? r->globals : none;
}

namespace {
// The engine's global sheet to change; with no engine the change goes nowhere.
template <class F>
void ChangeGlobals(F&& change) {
  if (ShaderRegistry* r = Registry()) change(r->globals);
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) {
  ChangeGlobals([&](PropertySheet& g) { g.SetFloat(name, value); });
}
void Shader::SetGlobalVector(const std::string& name, const Vec4& value) {
  ChangeGlobals([&](PropertySheet& g) { g.SetVector(name, value); });
}
void Shader::SetGlobalColor(const std::string& name, const Color& value) {
  ChangeGlobals([&](PropertySheet& g) { g.SetColor(name, value); });
}
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  // ChangeGlobals runs the function at most once, so the texture can be moved out of the capture.
  ChangeGlobals([&](PropertySheet& g) { g.SetTexture(name, std::move(texture)); });
}
void Shader::SetGlobalMatrix(const std::string& name, const Mat4& value) {
  ChangeGlobals([&](PropertySheet& g) { g.SetMatrix(name, value); });
}

float Shader::GetGlobalFloat(const std::string& name) {
  const PropertyValue* v = globals().Find(name);
  return v ? v->vector.x : 0.0f;
}
Vec4 Shader::GetGlobalVector(const std::string& name) {
  const PropertyValue* v = globals().Find(name);
  return v ? v->vector : Vec4(0);
}
Color Shader::GetGlobalColor(const std::string& name) { return ToColor(GetGlobalVector(name)); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name) {
  const PropertyValue* v = globals().Find(name);
  return v ? v->texture : nullptr;
}
Mat4 Shader::GetGlobalMatrix(const std::string& name) {
  const PropertyValue* v = globals().Find(name);
  return v ? v->matrix : Mat4(1);
}

}  // namespace eng
