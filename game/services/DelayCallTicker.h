// The hidden run-wide node that advances the delayed callbacks once per frame; it is
// made on first use, and the callbacks end with it (the end of the run).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace game {

class DelayCallTicker : public eng::Component {
  ENG_COMPONENT(DelayCallTicker)
 public:
  static constexpr const char* NODE_NAME = "DelayCalls";
  // The ticker of this run, made when missing.
  static DelayCallTicker* Ensure();

  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace game
