// A level scene of the real game booted the way a player reaches it: the boot scene
// on a returning player's preference file, then the level entered from the menu.
// Touches go through the whole input path (the play area's single-press widget).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/app/ScenarioDriver.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/missions/SpecialMission.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/services/MsgCenter.h"
#include "game/services/Phone.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/world/Player.h"
#include "support/TempDir.h"

namespace testsupport {

class LevelFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `beforeBoot` may set the engine up further (an audio backend, say) before the
  // boot scene loads.
  LevelFixture(int stage, int level, bool gainer = false, const std::function<void(eng::Engine&)>& beforeBoot = {}) {
    eng::Log::SetEcho(false);
    eng::EngineConfig config;
    config.prefsPath = dir.File("prefs.db");
    engine = std::make_unique<eng::Engine>(config);
    auto h = std::make_unique<eng::DesktopHost>();
    host = h.get();
    engine->SetHost(std::move(h));
    eng::Prefs& p = engine->prefs();
    p.SetInt("FirstOpen", 0);
    p.SetInt("IsNewB", 1);
    p.SetInt("IsFirstInstall", 1);
    p.SetInt("firstUse_1", 1);
    p.SetInt("isGainer", gainer ? 1 : 0);
    if (beforeBoot) beforeBoot(*engine);
    engine->scenes().LoadNow(0);
    RunUntilScene(2, 5);
    game::GameMain::Instance()->EnterLevel(stage, level);
    RunUntilScene(stage + 4, 5);
    Run(1.0f);  // the ninja settles on its launch spot
  }
  ~LevelFixture() {
    engine.reset();
    game::Data::Clear();
    game::MsgCenter::Clear();
    game::Phone::Reset();
    eng::Log::SetEcho(true);
  }

  game::GameManager* game() const { return game::GameManager::Instance(); }
  game::Player* player() const { return game() ? game()->curPlayer() : nullptr; }
  game::UIGame* hud() const {
    game::UIManager* ui = game::UIManager::Instance();
    return ui ? ui->uiGame.get() : nullptr;
  }
  game::SpecialMission* mission() const { return game() ? game()->mission() : nullptr; }
  bool resultsOpen() const {
    game::UIManager* ui = game::UIManager::Instance();
    return ui && ui->uiFinal && ui->uiFinal->isOpen();
  }

  // A finger on the play area, as the player's thumb.
  void Down() {
    mFingerAt = eng::ScenarioDriver::PressAreaPoint(*engine);
    engine->input().QueueTouch({kFinger, eng::TouchPhase::Began, mFingerAt});
  }
  void Up() { engine->input().QueueTouch({kFinger, eng::TouchPhase::Ended, mFingerAt}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Squat for `squat` seconds and release; optionally tuck `tuckAfter` seconds after
  // the release for `tuckFor` seconds.
  void Jump(float squat, float tuckAfter = -1, float tuckFor = 0) {
    Down();
    Run(squat);
    Up();
    if (tuckAfter < 0) return;
    Run(tuckAfter);
    Down();
    Run(tuckFor);
    Up();
  }
  // Runs until the ninja has landed or crashed; false on timeout.
  bool RunUntilDown(float timeout = 10) {
    for (float t = 0; t < timeout; t += kFrame) {
      if (player() && player()->state() == game::PlayerState::Landed) return true;
      engine->Frame(kFrame);
    }
    return false;
  }
  // The first final of the game opens its welcome hint over the play area; the
  // player reads it and closes it.
  void CloseHint() {
    game::UIManager* ui = game::UIManager::Instance();
    if (ui && ui->uiHint && ui->uiHint->isOpen()) ui->uiHint->Back();
  }
  bool chestOpen() const {
    game::UIManager* ui = game::UIManager::Instance();
    return ui && ui->uiChest && ui->uiChest->isOpen();
  }
  bool RunUntilResults(float timeout = 10) { return RunUntil([this] { return resultsOpen(); }, timeout); }
  // Until the level has ended on the results or, for a level that earns one, the chest.
  bool RunUntilLevelEnd(float timeout = 10) {
    return RunUntil([this] { return resultsOpen() || chestOpen(); }, timeout);
  }
  template <typename Pred>
  bool RunUntil(Pred done, float timeout) {
    for (float t = 0; t < timeout; t += kFrame) {
      if (done()) return true;
      engine->Frame(kFrame);
    }
    return false;
  }
  void RunUntilScene(int index, float timeout) {
    for (float t = 0; t < timeout && engine->scenes().activeIndex() != index; t += kFrame) engine->Frame(kFrame);
  }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopHost* host = nullptr;

 private:
  static constexpr int kFinger = 1;
  eng::Vec2 mFingerAt{0};
};

}  // namespace testsupport
