// A ninja from the shipped character template on a plain landing ground, under the
// stages' physics settings, in a scene of its own: no level, HUD or progress store,
// so the body and its state machine act alone (the way the tutorial's ninja does
// before its overlay exists). Touches go straight to the ninja.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/services/ResCenter.h"
#include "game/world/Player.h"
#include "support/TempDir.h"

namespace testsupport {

class NinjaScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit NinjaScene(const std::string& character = "Game/Character/Ninja_01") {
    dir.Write("res/scenes/index.json", R"({"scenes": ["scenes/Ground"]})");
    dir.Write("res/scenes/Ground.json", R"({"name": "Ground", "nodes": [
      {"name": "PhysicsSettings", "components": [{"type": "PhysicsSettings", "gravity": [0, -3.5, 0],
                                                  "solverIterations": 100}]},
      {"name": "Ground", "tag": "LandObj", "position": [0.5, -0.5, 5],
       "components": [{"type": "BoxCollider", "size": [16, 1, 26]}]}]})");
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = {dir.File("res"), DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    engine = std::make_unique<eng::Engine>(config);
    engine->scenes().LoadNow(0);
    eng::Node* n = game::ResCenter::InstantiateRes(character);
    player = n ? n->GetComponent<game::Player>() : nullptr;
    Run(1.0f);  // the ninja settles on the ground
  }
  ~NinjaScene() { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Squat for `squat` seconds and release; optionally tuck `tuckAfter` seconds after
  // the release for `tuckFor` seconds.
  void Jump(float squat, float tuckAfter = -1, float tuckFor = 0) {
    player->TouchDown();
    Run(squat);
    player->TouchUp();
    if (tuckAfter < 0) return;
    Run(tuckAfter);
    player->TouchDown();
    Run(tuckFor);
    player->TouchUp();
  }
  bool RunUntilDown(float timeout = 10) {
    for (float t = 0; t < timeout; t += kFrame) {
      if (player->state() == game::PlayerState::Landed) return true;
      engine->Frame(kFrame);
    }
    return false;
  }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  game::Player* player = nullptr;
};

}  // namespace testsupport
