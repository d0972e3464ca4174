// Developer check of the repeated callbacks: when it starts, "test1" is logged every
// second without end and "test2" every second four times, on scaled time.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace game {

class TestInvoke : public eng::Component {
  ENG_COMPONENT(TestInvoke)
 public:
  void Start() override;
};

}  // namespace game
