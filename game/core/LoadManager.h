// The loading scene's controller: loads the scene the game-flow controller asked
// for, pausing 0.6 s with the loading picture on the first pass after start-up.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/SceneSingleton.h"

namespace game {

class LoadManager : public SceneSingleton<LoadManager> {
  ENG_COMPONENT(LoadManager)
 public:
  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  // Loads the scene whose build index is GameMain.targetLevel.
  void LoadLevel();
  // Destroys the loading scene's controller node.
  void CloseLoading();

  // The loading picture.
  eng::Ref<eng::Node> loading;
};

}  // namespace game
