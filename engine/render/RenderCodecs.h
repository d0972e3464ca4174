// How render assets appear in scene and template files. Materials: a resource path
// ("materials/Ring") or an inline description ({"shader": "Standard", "_Color": ...});
// equal inline descriptions share one material. Textures: a built-in name or a PNG
// resource path. Render textures: {"width", "height", "depth", "format", "filter"}.
// Shaders: their name. Assets marked dontSave are written as null.
// Written copies also carry a "$handle", so that a copied node (Instantiate) keeps
// referring to the very same asset while it is alive.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

namespace eng {

class Material;
class Texture;
class RenderTexture;
class Shader;

// Numbers standing for live assets inside one run (the current engine's; with no
// engine alive an asset has no number and a number finds nothing).
template <class T>
class AssetHandles {
 public:
  static int Of(const std::shared_ptr<T>& asset) {
    Map* m = Engine::CurrentLocal<Map>();
    if (!asset || !m) return 0;
    auto it = m->ids.find(asset.get());
    if (it != m->ids.end()) {
      auto live = m->assets[it->second].lock();
      if (live == asset) return it->second;
    }
    if (m->assets.size() > 256 && m->assets.size() > 2 * m->ids.size()) m->Prune();
    const int id = ++m->next;
    m->assets[id] = asset;
    m->ids[asset.get()] = id;
    return id;
  }
  static std::shared_ptr<T> Get(int id) {
    Map* m = Engine::Current() ? Engine::Current()->findLocal<Map>() : nullptr;
    if (!m) return nullptr;
    auto it = m->assets.find(id);
    return it == m->assets.end() ? nullptr : it->second.lock();
  }

 private:
  struct Map {
    std::map<int, std::weak_ptr<T>> assets;
    std::map<const T*, int> ids;
    int next = 0;
    void Prune() {
      for (auto it = assets.begin(); it != assets.end();) {
        if (it->second.expired()) it = assets.erase(it);
        else ++it;
      }
      for (auto it = ids.begin(); it != ids.end();) {
        if (!assets.count(it->second)) it = ids.erase(it);
        else ++it;
      }
    }
  };
};

template <>
struct Codec<std::shared_ptr<Material>> {
  static void Read(const Json& j, std::shared_ptr<Material>& v, ReadContext& ctx);
  static void Write(Json& j, const std::shared_ptr<Material>& v, WriteContext& ctx);
};

template <>
struct Codec<std::shared_ptr<Texture>> {
  static void Read(const Json& j, std::shared_ptr<Texture>& v, ReadContext& ctx);
  static void Write(Json& j, const std::shared_ptr<Texture>& v, WriteContext& ctx);
};

template <>
struct Codec<std::shared_ptr<RenderTexture>> {
  static void Read(const Json& j, std::shared_ptr<RenderTexture>& v, ReadContext& ctx);
  static void Write(Json& j, const std::shared_ptr<RenderTexture>& v, WriteContext& ctx);
};

// Shaders by name ("Custom/BlurEffect"); an unknown name reads as none, with a warning.
template <>
struct Codec<std::shared_ptr<Shader>> {
  static void Read(const Json& j, std::shared_ptr<Shader>& v, ReadContext& ctx);
  static void Write(Json& j, const std::shared_ptr<Shader>& v, WriteContext& ctx);
};

// Enumerations written as a number or one of `names` (index = value).
bool ReadEnumName(const Json& j, const std::map<std::string, int>& names, int& out);

}  // namespace eng
