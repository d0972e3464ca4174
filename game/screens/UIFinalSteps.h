// Null-safe steps on the results' nodes, widgets and tweens, shared by the files
// of the results screen.
#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweener.h"
#include "game/ui/NodeSteps.h"

namespace game::uifinal {

template <class T>
inline T* At(const std::vector<eng::Ref<T>>& v, size_t i) {
  return i < v.size() ? v[i].get() : nullptr;
}

using game::SetActive;
using game::SetLocalX;
using game::SetLocalY;
using game::SetScale;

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
