#include "game/app/GameApp.h"

#include <nlohmann/json.hpp>

#include "engine/app/ScenarioDriver.h"
#include "engine/core/Log.h"
#include "game/core/GameMain.h"

namespace game {

eng::GameHooks MakeGameHooks() {
  eng::GameHooks hooks;
  hooks.addSteps = [](eng::Engine&, eng::ScenarioDriver& driver) {
    // As the main menu's level tile would.
    driver.RegisterStep("enterLevel", [](const nlohmann::json& v) {
      GameMain* g = GameMain::Instance();
      if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
        eng::Log::Error("Scenario enterLevel needs [stage, level]");
      } else if (!g) {
        eng::Log::Error("Scenario enterLevel without a game-flow controller");
      } else {
        g->EnterLevel(v[0].get<int>(), v[1].get<int>());
      }
    });
  };
  return hooks;
}

}  // namespace game
