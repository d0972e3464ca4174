// Reaches one piece of the current engine's render state (a cache, a list of live
// components), made after the engine's graphics device: the engine destroys it first,
// so the GPU objects it holds are freed while the device still knows their context.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {

// The current engine's T, or null while no engine is alive.
template <class T>
T* RenderLocal() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  if (T* found = e->findLocal<T>()) return found;
  GraphicsDevice::MakeDevice(*e);
  return &e->local<T>();
}

// The current engine's T if it was made, else null (for removals: nothing is made).
template <class T>
T* FindRenderLocal() {
  return Engine::FindCurrentLocal<T>();
}

// The current engine's enabled components of one kind (cameras, lights, ...).
template <class T>
struct LiveComponents {
  std::vector<T*> items;
};

// The list itself, null while no engine is alive (nothing is listed then).
template <class T>
std::vector<T*>* LiveList() {
  LiveComponents<T>* l = RenderLocal<LiveComponents<T>>();
  return l ? &l->items : nullptr;
}

// For reading: an empty list while no engine is alive.
template <class T>
const std::vector<T*>& LiveItems() {
  static const std::vector<T*> none;
  const std::vector<T*>* l = LiveList<T>();
  return l ? *l : none;
}

template <class T>
void AddLive(T* item) {
  std::vector<T*>* l = LiveList<T>();
  if (l && std::find(l->begin(), l->end(), item) == l->end()) l->push_back(item);
}

template <class T>
void RemoveLive(T* item) {
  if (LiveComponents<T>* found = FindRenderLocal<LiveComponents<T>>()) {
    std::vector<T*>* l = &found->items;
    l->erase(std::remove(l->begin(), l->end(), item), l->end());
  }
}

}  // namespace eng
