#include "game/app/GameApp.h"

#include <nlohmann/json.hpp>

#include "engine/app/Scenario.h"
#include "engine/core/Log.h"
#include "game/core/GameMain.h"

namespace game {

eng::GameHooks MakeGameHooks() {
  eng::GameHooks hooks;
  // As the main menu's level tile would. Any two whole numbers are a step: whether
  // the level exists is the game-flow controller's to decide.
  hooks.steps["enterLevel"] = {
      [](const nlohmann::json& v) {
        const bool ok = v.is_array() && v.size() == 2 && eng::Scenario::FitsInt(v[0]) && eng::Scenario::FitsInt(v[1]);
        return ok ? std::string()
                  : "\"enterLevel\" needs [stage, level], two whole numbers, not " + eng::Scenario::Shown(v);
      },
      [](const nlohmann::json& v) {
        if (GameMain* g = GameMain::Instance()) {
          g->EnterLevel(v[0].get<int>(), v[1].get<int>());
        } else {
          eng::Log::Error("Scenario enterLevel without a game-flow controller");
        }
      }};
  return hooks;
}

}  // namespace game
