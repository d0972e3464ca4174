/*
 * Supplies the loading step of each resource kind and the cache in which LoadRes keeps the
 * results.
 */
#include "game/services/ResCenter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "game/core/CurrentLocal.h"

namespace game {

ResKind<eng::Template>::Ptr ResKind<eng::Template>::Load(const std::string& path) {
  // The engine pointer is not tested: LoadRes calls this only after Cache(true) has returned a
  // cache, which takes a running engine.
  return eng::Engine::Current()->resources().LoadTemplate(path);
}

ResKind<std::string>::Ptr ResKind<std::string>::Load(const std::string& path) {
  auto text = eng::Engine::Current()->resources().LoadText(path);
  // Shared ownership lets a caller go on using the text after Clear has dropped the cache's entry.
  return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
}

ResKind<eng::AudioClip>::Ptr ResKind<eng::AudioClip>::Load(const std::string& path) {
  return eng::Engine::Current()->audio().LoadClip(path);
}

ResCenter::Entries* ResCenter::Cache(bool make) {
  return make ? CurrentLocal<Entries>() : FindCurrentLocal<Entries>();
}

void ResCenter::NoEngine(const std::string& path) {
  eng::Log::Error("No engine is running; the resource " + path + " is not loaded.");
}

void ResCenter::Clear() {
  // Cache(false) avoids creating a cache just to empty it.
  if (Entries* cache = Cache(false)) cache->clear();
}

bool ResCenter::IsCached(const std::string& path) {
  const Entries* cache = Cache(false);
  // Also true for a path whose load found nothing, since LoadRes stores the null.
  return cache && cache->count(path) > 0;
}

eng::Node* ResCenter::InstantiateRes(const std::string& path) {
  auto t = LoadTemplate(path);
  if (!t) {
    eng::Log::Error("Cannot instantiate the missing template " + path);
    return nullptr;
  }
  return eng::SceneBuilder::Instantiate(*t, nullptr);
}

}  // namespace game
