// Null-safe one-line steps on nodes the screens hold by reference: shown or hidden,
// moved along one axis, scaled. A missing node (a layout without it) is passed over.
#pragma once
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace game {

inline void SetActive(eng::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// A component's node.
template <class C>
void SetActive(C* c, bool on) {
  if (c) c->node()->SetActive(on);
}

template <class T>
void SetActive(const eng::Ref<T>& r, bool on) {
  SetActive(r.get(), on);
}

inline void SetLocalX(eng::Node* n, float x) {
  if (!n) return;
  eng::Vec3 p = n->transform()->localPosition();
  p.x = x;
  n->transform()->SetLocalPosition(p);
}

inline void SetLocalY(eng::Node* n, float y) {
  if (!n) return;
  eng::Vec3 p = n->transform()->localPosition();
  p.y = y;
  n->transform()->SetLocalPosition(p);
}

inline void SetScale(eng::Node* n, float s) {
  if (n) n->transform()->SetLocalScale(eng::Vec3(s));
}

}  // namespace game
