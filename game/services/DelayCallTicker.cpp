/*
 * Passes the engine's late update and destruction on to the attached timers, if any.
 */
#include "game/services/DelayCallTicker.h"

#include "game/services/DelayCalls.h"

namespace game {

void DelayCallTicker::LateUpdate() {
  if (mCalls) mCalls->Tick();
}

void DelayCallTicker::OnDestroy() {
  if (DelayCalls* calls = mCalls) {
    mCalls = nullptr;
    calls->TickerGone(this);
  }
}

}  // namespace game
