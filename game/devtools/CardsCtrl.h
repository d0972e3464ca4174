// A placeholder component for the card controls; it has no behaviour yet.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace game {

class CardsCtrl : public eng::Component {
  ENG_COMPONENT(CardsCtrl)
};

}  // namespace game
