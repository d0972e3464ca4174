#include "engine/render/RenderCodecs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

std::map<std::string, std::weak_ptr<Material>>& InlineMaterials() {
  static std::map<std::string, std::weak_ptr<Material>> cache;
  return cache;
}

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

bool ReadEnumName(const Json& j, const std::map<std::string, int>& names, int& out) {
  if (j.is_number_integer()) {
    out = j.get<int>();
    return true;
  }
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
    Log::Error("A material must be a resource path or a description, in " + ctx.documentName);
    return;
  }
  if (j.contains("$handle") && j["$handle"].is_number_integer()) {
    if ((v = AssetHandles<Material>::Get(j["$handle"].get<int>()))) return;
  }
  if (j.contains("resource") && j["resource"].is_string()) {
    v = Material::Load(j["resource"].get<std::string>());
    return;
  }
  Json desc = j;
  desc.erase("$handle");
  const std::string key = desc.dump();
  auto& cache = InlineMaterials();
  auto it = cache.find(key);
  if (it != cache.end()) {
    if ((v = it->second.lock())) return;
  }
  v = Material::FromJson(desc, ctx.documentName);
  if (v) cache[key] = v;
}

void Codec<std::shared_ptr<Material>>::Write(Json& j, const std::shared_ptr<Material>& v, WriteContext&) {
  if (!v || v->dontSave) {
    j = nullptr;
    return;
  }
  if (!v->resourcePath().empty()) {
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
    if (auto b = Texture2D::BuiltIn(name)) v = b;
    else v = Texture2D::Load(name);
  } else if (j.is_object() && j.contains("$handle") && j["$handle"].is_number_integer()) {
    v = AssetHandles<Texture>::Get(j["$handle"].get<int>());
    if (!v && j.contains("path") && j["path"].is_string()) v = Texture2D::Load(j["path"].get<std::string>());
  } else if (!j.is_null()) {
    Log::Error("A texture must be a resource path, in " + ctx.documentName);
  }
}

void Codec<std::shared_ptr<Texture>>::Write(Json& j, const std::shared_ptr<Texture>& v, WriteContext&) {
  if (!v || v->dontSave) {
    j = nullptr;
    return;
  }
  j = {{"$handle", AssetHandles<Texture>::Of(v)}};
  if (auto* t = dynamic_cast<Texture2D*>(v.get()); t && !t->resourcePath().empty()) j["path"] = t->resourcePath();
}

void Codec<std::shared_ptr<RenderTexture>>::Read(const Json& j, std::shared_ptr<RenderTexture>& v, ReadContext& ctx) {
  v.reset();
  if (j.is_null()) return;
  if (!j.is_object()) {
    Log::Error("A render texture must be a description {width, height}, in " + ctx.documentName);
    return;
  }
  if (j.contains("$handle") && j["$handle"].is_number_integer()) {
    if ((v = AssetHandles<RenderTexture>::Get(j["$handle"].get<int>()))) return;
  }
  const int w = j.value("width", 256), h = j.value("height", 256), depth = j.value("depth", 24);
  int format = 0, filter = 1;
  if (j.contains("format") && !ReadEnumName(j["format"], FormatNames(), format)) {
    Log::Error("Unknown render texture format in " + ctx.documentName);
  }
  if (j.contains("filter")) ReadEnumName(j["filter"], FilterNames(), filter);
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    Log::Error("Render texture size out of range in " + ctx.documentName);
    return;
  }
  v = std::make_shared<RenderTexture>(w, h, depth, static_cast<RenderTextureFormat>(std::clamp(format, 0, 3)));
  v->SetFilterMode(static_cast<FilterMode>(std::clamp(filter, 0, 2)));
  v->name = j.value("name", std::string("RenderTexture"));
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
    Log::Error("A shader must be given by its name, in " + ctx.documentName);
    return;
  }
  v = Shader::Find(j.get<std::string>());
}

void Codec<std::shared_ptr<Shader>>::Write(Json& j, const std::shared_ptr<Shader>& v, WriteContext&) {
  if (v) j = v->name();
  else j = nullptr;
}

}  // namespace eng
