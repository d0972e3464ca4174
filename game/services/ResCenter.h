// The game's cached resource loader: each resource path is loaded once and kept,
// including paths where nothing was found, until Clear. The kinds it loads are
// node templates, texts and audio clips. The cache belongs to the running engine;
// with no engine nothing loads (an error in the log) and nothing is cached.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace eng {
class Node;
}

namespace game {

// How one kind of resource is loaded and handed out.
template <class T>
struct ResKind;

template <>
struct ResKind<eng::Template> {
  using Ptr = std::shared_ptr<const eng::Template>;
  static Ptr Load(const std::string& path);
};

// A text resource (.csv, .txt, .json, .bytes).
template <>
struct ResKind<std::string> {
  using Ptr = std::shared_ptr<const std::string>;
  static Ptr Load(const std::string& path);
};

template <>
struct ResKind<eng::AudioClip> {
  using Ptr = std::shared_ptr<eng::AudioClip>;
  static Ptr Load(const std::string& path);
};

class ResCenter {
 public:
  // The cached resource of that kind, loading it on the first request; null when
  // nothing was found, or when the path was first loaded as another kind.
  template <class T>
  static typename ResKind<T>::Ptr LoadRes(const std::string& path) {
    Entries* cache = Cache(true);
    if (!cache) {
      NoEngine(path);
      return nullptr;
    }
    auto it = cache->find(path);
    if (it == cache->end()) {
      typename ResKind<T>::Ptr loaded = ResKind<T>::Load(path);
      it = cache->emplace(path, Entry{std::type_index(typeid(T)), loaded}).first;
    }
    if (it->second.kind != std::type_index(typeid(T)) || !it->second.value) return nullptr;
    using Element = typename ResKind<T>::Ptr::element_type;
    return std::const_pointer_cast<Element>(std::static_pointer_cast<const Element>(it->second.value));
  }
  static std::shared_ptr<const eng::Template> LoadTemplate(const std::string& path) {
    return LoadRes<eng::Template>(path);
  }
  // Builds the cached template as a root of the active scene; null (and an error in
  // the log) when the template is missing.
  static eng::Node* InstantiateRes(const std::string& path);
  static void Clear();
  static bool IsCached(const std::string& path);

 private:
  struct Entry {
    std::type_index kind;
    std::shared_ptr<const void> value;
  };
  using Entries = std::map<std::string, Entry>;
  // This run's cache: made on first use, or only found when `make` is false; null
  // with no engine.
  static Entries* Cache(bool make);
  static void NoEngine(const std::string& path);
};

}  // namespace game
