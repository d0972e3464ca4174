/*
 * Holds a shader together with the property values set for it, and converts both to and from JSON.
 * A missing shader is replaced by Shader::Error(), so the methods use mShader without a check.
 * Load goes from path to file to a version key in the engine's cache; on a miss FromJson builds
 * the material and hands each property to ReadProperty, which picks its type from the shape of the
 * JSON value.
 */
#include "engine/render/Material.h"

#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

// The engine's loaded materials, keyed by file and modification time (an edited file
// is read again).
struct MaterialCache {
  // Shared ownership keeps a material loaded after its last user lets go; an edited file adds an
  // entry under a new key beside the old one.
  std::map<std::string, std::shared_ptr<Material>> loaded;
};

std::shared_ptr<Shader> ShaderOrFallback(const std::string& name) {
  if (auto s = Shader::Find(name)) return s;
  Log::Error("Material uses missing shader " + name + "; drawing it with the fallback");
  return Shader::Error();
}

std::shared_ptr<Texture> TextureByName(const std::string& name) {
  // Built-in names win over files of the same name.
  if (auto t = Texture2D::BuiltIn(name)) return t;
  return Texture2D::Load(name);
}

// The elements of a list of 2 to 4 or of 16 numbers that fit a float.
bool ReadNumbers(const nlohmann::json& j, float* out) {
  // `out` must have room for 16 floats; on failure the elements before the bad one have already
  // been written.
  if (!j.is_array() || !((j.size() >= 2 && j.size() <= 4) || j.size() == 16)) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!JsonToNumber(j[i], out[i])) return false;
  }
  return true;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) {
  mShader = shader ? std::move(shader) : Shader::Error();
  mShaderName = mShader->name();
}

// mShaderName keeps the name asked for even when the fallback is drawn, so ToJson writes that name
// and not the fallback's.
Material::Material(const std::string& shaderName) : mShader(ShaderOrFallback(shaderName)), mShaderName(shaderName) {}

// The shader is shared, the property values are copied. mResourcePath is not carried over, so a
// copy does not claim to be the loaded file's material.
Material::Material(const Material& other)
    : name(other.name),
      mShader(other.mShader),
      mShaderName(other.mShaderName),
      mRenderQueue(other.mRenderQueue),
      mProps(other.mProps) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  mShader = shader ? std::move(shader) : Shader::Error();
  mShaderName = mShader->name();
}

void Material::SetShader(const std::string& shaderName) {
  mShader = ShaderOrFallback(shaderName);
  mShaderName = shaderName;
}

// A negative mRenderQueue means the material has no queue of its own; 0 already overrides the
// shader's.
int Material::renderQueue() const { return mRenderQueue >= 0 ? mRenderQueue : mShader->renderQueue(); }

int Material::passCount() const { return mShader->passCount(); }

Vec4 Material::GetVector(const std::string& n) const {
  if (const PropertyValue* v = mProps.Find(n)) return v->vector;
  if (const ShaderProperty* p = mShader->FindProperty(n)) return p->value;
  return Vec4(0);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  if (const PropertyValue* v = mProps.Find(n)) return v->texture;
  return nullptr;
}

Vec2 Material::GetTextureScale(const std::string& n) const {
  const PropertyValue* v = mProps.Find(n);
  return v ? Vec2(v->textureST.x, v->textureST.y) : Vec2(1);
}

Vec2 Material::GetTextureOffset(const std::string& n) const {
  const PropertyValue* v = mProps.Find(n);
  return v ? Vec2(v->textureST.z, v->textureST.w) : Vec2(0);
}

Mat4 Material::GetMatrix(const std::string& n) const {
  const PropertyValue* v = mProps.Find(n);
  return v ? v->matrix : Mat4(1);
}

bool Material::HasProperty(const std::string& n) const { return mProps.Has(n) || mShader->FindProperty(n) != nullptr; }

// Replaces the whole sheet, so properties set only here are dropped; shader, name and queue stay.
void Material::CopyPropertiesFrom(const Material& other) { mProps = other.mProps; }

void Material::ReadProperty(const std::string& key, const nlohmann::json& v, const std::string& doc) {
  float number = 0;
  float numbers[16] = {};
  if (JsonToNumber(v, number)) {
    SetFloat(key, number);
  } else if (v.is_string()) {
    const std::string s = v.get<std::string>();
    Color c;
    // A leading '#' marks a colour, any other string names a texture. When either cannot be read,
    // the property is not set.
    if (!s.empty() && s[0] == '#') {
      if (ParseColor(v, c)) SetColor(key, c);
      else Log::Error("Bad colour " + s + " for " + key + " in " + doc);
    } else if (auto t = TextureByName(s)) {
      SetTexture(key, t);
    }
  } else if (ReadNumbers(v, numbers) && v.size() == 16) {
    Mat4 m(1);
    // The first four numbers fill m[0], the next four m[1], so index 12 lands in m[3][0]; ToJson
    // writes the same order.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = numbers[i];
    SetMatrix(key, m);
  } else if (v.is_array() && v.size() != 16 && ReadNumbers(v, numbers)) {
    Vec4 vec(0);
    for (size_t i = 0; i < v.size(); ++i) vec[static_cast<int>(i)] = numbers[i];
    // Three numbers under a key containing "Color" get alpha 1: [1, 0, 0] becomes (1, 0, 0, 1) for
    // "_Color", while under a key without that word w stays 0.
    if (v.size() == 3 && key.find("Color") != std::string::npos) vec.w = 1;
    SetVector(key, vec);
  } else if (v.is_object() && JsonMember(v, "texture") && v["texture"].is_string()) {
    if (auto t = TextureByName(v["texture"].get<std::string>())) SetTexture(key, t);
    Vec2 scale(1), offset(0);
    ReadContext ctx;
    ctx.documentName = doc + " " + key;
    ReadMember(v, "scale", scale, ctx);
    ReadMember(v, "offset", offset, ctx);
    SetTextureScale(key, scale);
    SetTextureOffset(key, offset);
  } else {
    Log::Error("Bad value for material property " + key + " in " + doc + ": expected a number, a colour, a list of 2 to 4 or 16 numbers or {\"texture\"}, found " +
               DescribeJson(v) + "; the shader's default is kept");
  }
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& doc, const std::string& documentName) {
  if (!doc.is_object()) {
    Log::Error("Material in " + documentName + " is not an object but " + DescribeJson(doc) + "; it is left out");
    return nullptr;
  }
  ReadContext ctx;
  ctx.documentName = documentName;
  std::string shaderName = "Standard";
  ReadMember(doc, "shader", shaderName, ctx);
  auto m = std::make_shared<Material>(shaderName);
  ReadMember(doc, "name", m->name, ctx);
  int queue = -1;
  if (ReadMember(doc, "renderQueue", queue, ctx)) m->SetRenderQueue(queue);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // At the top level the underscore tells properties from "shader", "name" and "renderQueue".
    if (!it.key().empty() && it.key()[0] == '_') m->ReadProperty(it.key(), it.value(), documentName);
  }
  // Applied after the top-level keys, so a good value here overrides the same key there; no
  // underscore is needed.
  if (doc.contains("properties") && doc["properties"].is_object()) {
    for (auto it = doc["properties"].begin(); it != doc["properties"].end(); ++it) {
      m->ReadProperty(it.key(), it.value(), documentName);
    }
  }
  return m;
}

nlohmann::json Material::ToJson() const {
  nlohmann::json j;
  j["shader"] = mShaderName;
  if (!name.empty()) j["name"] = name;
  if (mRenderQueue >= 0) j["renderQueue"] = mRenderQueue;
  for (auto& [key, v] : mProps.values()) {
    switch (v.type) {
      case PropertyType::Float:
        j[key] = v.vector.x;
        break;
      case PropertyType::Vector:
        j[key] = {v.vector.x, v.vector.y, v.vector.z, v.vector.w};
        break;
      case PropertyType::Matrix: {
        nlohmann::json m = nlohmann::json::array();
        for (int i = 0; i < 16; ++i) m.push_back(v.matrix[i / 4][i % 4]);
        j[key] = m;
        break;
      }
      case PropertyType::Texture: {
        // A built-in texture has no resource path and is written by name, but only if BuiltIn
        // returns this very object; a run-time texture that merely shares the name is left out.
        auto* t2 = dynamic_cast<Texture2D*>(v.texture.get());
        // Textures made at run time (render targets, generated pixels) have no name to write.
        std::string path = t2 ? (t2->resourcePath().empty() && Texture2D::BuiltIn(t2->name).get() == t2 ? t2->name
                                                                                                          : t2->resourcePath())
                              : std::string();
        if (path.empty()) break;
        j[key] = {{"texture", path},
                  {"scale", {v.textureST.x, v.textureST.y}},
                  {"offset", {v.textureST.z, v.textureST.w}}};
        break;
      }
    }
  }
  return j;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
  Engine* engine = Engine::Current();
  const std::string file = engine ? engine->resources().FindFile(path, {".json"}) : std::string();
  // Also the way out when there is no engine, so the code below can use `engine` unchecked.
  if (file.empty()) {
    Log::Error("Material not found: " + path);
    return nullptr;
  }
  const std::string key = Resources::VersionKey(file);
  MaterialCache& cache = *RenderLocal<MaterialCache>();
  auto it = cache.loaded.find(key);
  // Callers asking for the same unchanged file share one object, so a property set by one shows
  // for all; copy the material first to vary it.
  if (it != cache.loaded.end()) return it->second;
  auto doc = engine->resources().LoadJson(path);
  if (!doc) return nullptr;  // logged by the resource loader
  auto m = FromJson(*doc, path);
  if (!m) return nullptr;
  if (m->name.empty()) m->name = path;
  m->mResourcePath = path;
  // Stored only on success, so a failed load is tried again at the next call.
  cache.loaded[key] = m;
  return m;
}

}  // namespace eng
