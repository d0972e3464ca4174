#include "game/services/PlatformCallback.h"

#include "game/core/CurrentLocal.h"
#include "game/services/Platform.h"

namespace game {

const PlatformCallback& PlatformCallback::operator=(Handler handler) const {
  if (Platform::State* s = CurrentLocal<Platform::State>()) s->callbacks[mKind] = std::move(handler);
  return *this;
}

PlatformCallback::operator bool() const {
  const Platform::State* s = FindCurrentLocal<Platform::State>();
  return s && s->callbacks[mKind];
}

void PlatformCallback::operator()() const {
  const Platform::State* s = FindCurrentLocal<Platform::State>();
  if (!s || !s->callbacks[mKind]) return;
  // A handler may assign the slot it runs from: run a copy.
  const Handler handler = s->callbacks[mKind];
  handler();
}

}  // namespace game
