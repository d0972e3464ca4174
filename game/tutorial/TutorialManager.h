// The tutorial scene's world side: creates the tutorial ninja on its spawn, points the
// camera rig and the follower at it, and passes the scripted presses and releases on.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class CameraFollow;
class PlayerFollow;
class Player;
class Shadow;

class TutorialManager : public SceneSingleton<TutorialManager> {
  ENG_COMPONENT(TutorialManager)
 public:
  static constexpr const char* NINJA = "Game/Character/Ninja_17";

  // Scene-set fields.
  eng::Ref<CameraFollow> cf;
  eng::Ref<CameraFollow> cf2;
  eng::Ref<PlayerFollow> pf;
  eng::Ref<eng::Node> followPoint;
  eng::Ref<eng::Node> pointer;
  eng::Ref<eng::Node> spawn;
  eng::Color addColor = eng::Color::White();
  // Optional: the blob shadow that follows the ninja.
  eng::Ref<Shadow> shadow;

  void Describe(eng::FieldVisitor& v) override;

  void CreateNinja();
  void TouchDown();
  void TouchUp();
  // Starts over with a fresh ninja filmed by the second camera rig. Nothing in the
  // guided flip calls it; a scene may bind it to a control.
  void TutorialEnd();

  Player* player() const { return mPlayer.get(); }

 protected:
  void InitOnAwake() override;

 private:
  eng::Ref<Player> mPlayer;
};

}  // namespace game
