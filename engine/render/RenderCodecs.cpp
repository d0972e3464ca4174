/*
 * Reads and writes references to materials, textures, render textures and shaders as JSON. Each
 * Read empties its target first, so input it cannot use leaves no earlier asset behind. Where a
 * "$handle" is present the live asset it names is tried first, and the path or description serves
 * when that asset is gone. Write puts the two side by side, which lets one JSON value serve both a
 * copy within the run and a later load.
 */
#include "engine/render/RenderCodecs.h"

#include <algorithm>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

// The engine's materials described inline in scene files, one per description.
struct InlineMaterials {
  // Weak, so the cache does not keep a material alive once its last user drops it.
  std::map<std::string, std::weak_ptr<Material>> byDescription;
};

const std::map<std::string, int>& FormatNames() {
  static const std::map<std::string, int> names = {
      {"ARGB32", 0}, {"RGBA32", 0}, {"Default", 0}, {"ARGB1555", 1}, {"RGB565", 2}, {"ARGB4444", 3}};
  return names;
}

const std::map<std::string, int>& FilterNames() {
  static const std::map<std::string, int> names = {{"point", 0}, {"bilinear", 1}, {"trilinear", 2}};
  return names;
}

}  // namespace

// Names are matched exactly, case included. An integer is not checked against the names, so
// callers must bound it themselves; an unknown name returns false and leaves out untouched.
bool ReadEnumName(const Json& j, const std::map<std::string, int>& names, int& out) {
  if (j.is_number_integer()) return JsonToNumber(j, out);
  if (j.is_string()) {
    auto it = names.find(j.get<std::string>());
    if (it != names.end()) {
      out = it->second;
      return true;
    }
  }
  return false;
}

void Codec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& v, ReadContext& ctx) {
  v.reset();
  if (j.is_null()) return;
  if (j.is_string()) {
    v = Material::Load(j.get<std::string>());
    return;
  }
  if (!j.is_object()) {
    ctx.Expected("a material resource path or description", j, "the material is left empty");
    return;
  }
  int handle = 0;
  if (const Json* h = JsonMember(j, "$handle"); h && JsonToNumber(*h, handle)) {
    // A handle whose asset has died yields null and falls through to the path or description.
    // Handles count up from 1, so the 0 written without an engine finds nothing.
    if ((v = AssetHandles<Material>::Get(handle))) return;
  }
  if (const Json* resource = JsonMember(j, "resource")) {
    if (resource->is_string()) v = Material::Load(resource->get<std::string>());
    else ctx.Expected("a material resource path", *resource, "the material is left empty");
    return;
  }
  Json desc = j;
  // The handle must not be part of the cache key: two copies of one description with handles 3 and
  // 7 would otherwise make two materials.
  desc.erase("$handle");
  const std::string key = desc.dump();
  InlineMaterials* cache = RenderLocal<InlineMaterials>();
  if (cache) {
    auto it = cache->byDescription.find(key);
    if (it != cache->byDescription.end()) {
      // An expired entry falls through, and the new material then replaces it under the same key.
      if ((v = it->second.lock())) return;
    }
  }
  v = Material::FromJson(desc, ctx.where());
  // A failed build is not cached, so the next read of the same description tries again.
  if (v && cache) cache->byDescription[key] = v;
}

void Codec<std::shared_ptr<Material>>::Write(Json& j, const std::shared_ptr<Material>& v, WriteContext&) {
  if (!v || v->dontSave) {
    j = nullptr;
    return;
  }
  if (!v->resourcePath().empty()) {
    // Only the path is written for a material with a resource; property values changed since
    // loading are carried by the handle alone.
    j = {{"resource", v->resourcePath()}};
  } else {
    j = v->ToJson();
  }
  j["$handle"] = AssetHandles<Material>::Of(v);
}

void Codec<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& v, ReadContext& ctx) {
  v.reset();
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    // Built-in names win over resource paths of the same name.
    if (auto b = Texture2D::BuiltIn(name)) v = b;
    else v = Texture2D::Load(name);
    return;
  }
  int handle = 0;
  if (const Json* h = JsonMember(j, "$handle"); h && JsonToNumber(*h, handle)) {
    v = AssetHandles<Texture>::Get(handle);
    const std::string path = JsonString(j, "path", std::string());
    // The path is the fallback for a dead handle. A texture written without a path cannot be
    // restored this way and reads as empty, with no message.
    if (!v && !path.empty()) v = Texture2D::Load(path);
  } else if (!j.is_null()) {
    ctx.Expected("a texture resource path", j, "the texture is left empty");
  }
}

void Codec<std::shared_ptr<Texture>>::Write(Json& j, const std::shared_ptr<Texture>& v, WriteContext&) {
  if (!v || v->dontSave) {
    j = nullptr;
    return;
  }
  j = {{"$handle", AssetHandles<Texture>::Of(v)}};
  // Only a Texture2D can have a path here; other kinds of texture are written as a bare handle.
  if (auto* t = dynamic_cast<Texture2D*>(v.get()); t && !t->resourcePath().empty()) j["path"] = t->resourcePath();
}

void Codec<std::shared_ptr<RenderTexture>>::Read(const Json& j, std::shared_ptr<RenderTexture>& v, ReadContext& ctx) {
  v.reset();
  if (j.is_null()) return;
  if (!j.is_object()) {
    ctx.Expected("a render texture description {width, height}", j, "the render texture is left empty");
    return;
  }
  int handle = 0;
  if (const Json* h = JsonMember(j, "$handle"); h && JsonToNumber(*h, handle)) {
    // Sharing the live target keeps its picture. Without it a new target is built from the
    // description, which holds no pixels.
    if ((v = AssetHandles<RenderTexture>::Get(handle))) return;
  }
  int w = 256, h = 256, depth = 24;
  // The scope adds the key to the context, so a problem with the value is reported at that member.
  // A missing key keeps the default.
  const auto readInt = [&](const char* key, int& out) {
    if (const Json* m = JsonMember(j, key)) {
      ReadContext::Scope at(ctx, key);
      Codec<int>::Read(*m, out, ctx);
    }
  };
  readInt("width", w);
  readInt("height", h);
  readInt("depth", depth);
  int format = 0, filter = 1;
  // A name that is not known is reported, and the default format 0 stays; the same goes for the
  // filter, whose default is 1.
  if (const Json* m = JsonMember(j, "format"); m && !ReadEnumName(*m, FormatNames(), format)) {
    ReadContext::Scope at(ctx, "format");
    ctx.Expected("a render texture format", *m);
  }
  if (const Json* m = JsonMember(j, "filter"); m && !ReadEnumName(*m, FilterNames(), filter)) {
    ReadContext::Scope at(ctx, "filter");
    ctx.Expected("\"point\", \"bilinear\" or \"trilinear\"", *m);
  }
  // Must come before construction, because the constructor raises a size of 0 or less to 1 and
  // would hide the bad input.
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    ctx.Problem("Render texture size out of range (1 to 8192); the render texture is left empty");
    return;
  }
  // ReadEnumName lets any integer through, so the clamp keeps the cast within the enumeration: a
  // format of 9 becomes 3.
  v = std::make_shared<RenderTexture>(w, h, depth, static_cast<RenderTextureFormat>(std::clamp(format, 0, 3)));
  v->SetFilterMode(static_cast<FilterMode>(std::clamp(filter, 0, 2)));
  v->name = JsonString(j, "name", "RenderTexture");
}

void Codec<std::shared_ptr<RenderTexture>>::Write(Json& j, const std::shared_ptr<RenderTexture>& v, WriteContext&) {
  if (!v || v->dontSave) {
    j = nullptr;
    return;
  }
  j = {{"$handle", AssetHandles<RenderTexture>::Of(v)},
       {"width", v->width()},
       {"height", v->height()},
       {"depth", v->depth()},
       {"format", static_cast<int>(v->format())},
       {"filter", static_cast<int>(v->filterMode())},
       {"name", v->name}};
}

void Codec<std::shared_ptr<Shader>>::Read(const Json& j, std::shared_ptr<Shader>& v, ReadContext& ctx) {
  v.reset();
  if (j.is_null()) return;
  if (!j.is_string()) {
    ctx.Expected("a shader name", j, "the shader is left empty");
    return;
  }
  v = Shader::Find(j.get<std::string>());
}

void Codec<std::shared_ptr<Shader>>::Write(Json& j, const std::shared_ptr<Shader>& v, WriteContext&) {
  if (v) j = v->name();
  else j = nullptr;
}

}  // namespace eng
