// The hidden run-wide node that advances its engine's delayed callbacks once per
// frame; the callbacks end with it (the end of the run).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace game {

class DelayCalls;

class DelayCallTicker : public eng::Component {
  ENG_COMPONENT(DelayCallTicker)
 public:
  static constexpr const char* NODE_NAME = "DelayCalls";
  // The timers this ticker advances (none: it does nothing).
  void Attach(DelayCalls* calls) { mCalls = calls; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  DelayCalls* mCalls = nullptr;
};

}  // namespace game
