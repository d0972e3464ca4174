// Extra scenery for capable devices: on a device that is not a little phone it
// switches on every direct child of its node when it wakes and batches the node's
// static geometry; on a little phone the children stay as authored.
#pragma once
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class GoodPhone : public BaseComponent {
  ENG_COMPONENT(GoodPhone)
 public:
  void Awake() override;

 private:
  void CombineStaticGeometry();
};

}  // namespace game
