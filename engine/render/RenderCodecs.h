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

#include "engine/core/Fields.h"

namespace eng {

class Material;
class Texture;
class RenderTexture;
class Shader;

// Numbers standing for live assets inside one run.
template <class T>
class AssetHandles {
 public:
  static int Of(const std::shared_ptr<T>& asset) {
    if (!asset) return 0;
    auto& ids = Ids();
    auto it = ids.find(asset.get());
    if (it != ids.end()) {
      auto live = Assets()[it->second].lock();
      if (live == asset) return it->second;
    }
    if (Assets().size() > 256 && Assets().size() > 2 * ids.size()) Prune();
    const int id = ++Next();
    Assets()[id] = asset;
    ids[asset.get()] = id;
    return id;
  }
  static std::shared_ptr<T> Get(int id) {
    auto it = Assets().find(id);
    return it == Assets().end() ? nullptr : it->second.lock();
  }

 private:
  static std::map<int, std::weak_ptr<T>>& Assets() {
    static std::map<int, std::weak_ptr<T>> assets;
    return assets;
  }
  static std::map<const T*, int>& Ids() {
    static std::map<const T*, int> ids;
    return ids;
  }
  static int& Next() {
    static int next = 0;
    return next;
  }
  static void Prune() {
    for (auto it = Assets().begin(); it != Assets().end();) {
      if (it->second.expired()) it = Assets().erase(it);
      else ++it;
    }
    for (auto it = Ids().begin(); it != Ids().end();) {
      if (!Assets().count(it->second)) it = Ids().erase(it);
      else ++it;
    }
  }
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
