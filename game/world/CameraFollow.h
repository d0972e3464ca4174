// The level camera rig: sits at the level's follow point and looks at a point 30 %
// of the way from the ninja's pelvis to the level's pointer.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Spawn;

class CameraFollow : public BaseComponent {
  ENG_COMPONENT(CameraFollow)
 public:
  void Init(Spawn* spawn);
  void Init(eng::Transform* player, eng::Transform* followPoint, eng::Transform* pointer);
  void LateUpdate() override;

  eng::Node* player() const { return mPlayer.get(); }

 private:
  eng::Ref<eng::Node> mFollowPoint;
  eng::Ref<eng::Node> mPointer;
  eng::Ref<eng::Node> mPlayer;
  eng::Vec3 mStartPos{0};
};

}  // namespace game
