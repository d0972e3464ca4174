// The spawn point of one level: creates the ninja, carries the three landing rings
// that grade the landing, and answers where a point lies relative to the target.
// Its local z axis points from the launch spot along the jump.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

class Player;
class PlayerFollow;
class LandRange;

class Spawn : public BaseComponent {
  ENG_COMPONENT(Spawn)
 public:
  eng::Ref<Player> player;
  eng::Ref<eng::Node> followPoint;
  eng::Ref<eng::Node> pointer;
  eng::Ref<PlayerFollow> playerFollow;
  // Inner, middle and outer ring.
  std::vector<eng::Ref<LandRange>> ranges;

  void Describe(eng::FieldVisitor& v) override;
  void OnDisable() override;

  void Init();
  void RecreatePlayer();
  float GetMultiplier(const eng::Vec3& position) const;
  bool InFront(const eng::Vec3& position) const;
  bool IsBehind(const eng::Vec3& position) const;

 private:
  LandRange* Ring(int i) const;
  void PointFollowerAtPlayer();
};

}  // namespace game
