// Null-safe steps on the results' nodes, widgets and tweens, shared by the files
// of the results screen.
#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweener.h"

namespace game::uifinal {

template <class T>
inline T* At(const std::vector<eng::Ref<T>>& v, size_t i) {
  return i < v.size() ? v[i].get() : nullptr;
}

inline void SetActive(eng::Node* n, bool on) {
  if (n) n->SetActive(on);
}

template <class C>
void SetActive(C* c, bool on) {
  if (c) c->node()->SetActive(on);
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

inline void Kill(eng::Tween& t) {
  if (t.IsActive()) t.Kill();
}

// An authored effect (glows, sparkles): shown, with its tweeners played from the start.
inline void PlayEffect(eng::Node* n) {
  if (!n) return;
  n->SetActive(true);
  for (eng::UITweener* tw : n->GetComponentsInChildren<eng::UITweener>()) {
    tw->ResetToBeginning();
    tw->PlayForward();
  }
}

// A tweener that waits for its moment: at its start value and not playing.
inline void Hold(eng::UITweener* tw) {
  if (!tw) return;
  tw->ResetToBeginning();
  tw->SetEnabled(false);
}

}  // namespace game::uifinal
