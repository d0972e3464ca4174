// Relays the widget events reaching its node to another widget's listener, with this
// node as the sender: the level props' name for the same relay the UI's level tiles
// use.
#pragma once
#include "engine/core/Registry.h"
#include "game/ui/EventTransmiter.h"

namespace game {

class DragTarget : public EventTransmiter {
  ENG_COMPONENT(DragTarget)
};

}  // namespace game
