#include "game/services/DelayCallTicker.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/services/DelayCalls.h"

namespace game {
namespace {
eng::Ref<DelayCallTicker> sTicker;
}

DelayCallTicker* DelayCallTicker::Ensure() {
  if (DelayCallTicker* t = sTicker.get()) return t;
  if (!eng::Engine::Current()) return nullptr;
  eng::Node* n = eng::Node::Create(NODE_NAME);
  eng::Node::DontDestroyOnLoad(n);
  DelayCallTicker* t = n->AddComponent<DelayCallTicker>();
  sTicker.Reset(t);
  return t;
}

void DelayCallTicker::LateUpdate() {
  if (sTicker.get() == this) DelayCalls::Get().Tick();
}

void DelayCallTicker::OnDestroy() {
  if (sTicker.get() != this) return;
  sTicker.Reset();
  DelayCalls::Get().CancelAll();
}

}  // namespace game
