// A level scene of the real game booted the way a player reaches it: the boot scene
// on a returning player's preference file, then the level entered from the menu.
// Touches go through the whole input path (the play area's single-press widget), and
// so do clicks on widgets named by their node path. A test may give the game its own
// level table (known thresholds) in place of the shipped one.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/app/ScenarioDriver.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/missions/SpecialMission.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"

namespace testsupport {

class LevelFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  struct Setup {
    bool gainer = false;
    // May set the engine up further (an audio backend, saved preferences) before the
    // boot scene loads.
    std::function<void(eng::Engine&)> beforeBoot;
    // CSV text read as "Data/Level_B" instead of the shipped table, when not empty.
    std::string levelTable;
    // The same for "Data/Ninja".
    std::string ninjaTable;
  };

  LevelFixture(int stage, int level, bool gainer = false, const std::function<void(eng::Engine&)>& beforeBoot = {})
      : LevelFixture(stage, level, Setup{gainer, beforeBoot, {}, {}}) {}

  LevelFixture(int stage, int level, const Setup& setup) {
    eng::EngineConfig config;
    config.logEcho = false;
    config.prefsPath = dir.File("prefs.db");
    if (!setup.levelTable.empty()) dir.Write("res/Data/Level_B.csv", setup.levelTable);
    if (!setup.ninjaTable.empty()) dir.Write("res/Data/Ninja.csv", setup.ninjaTable);
    if (!setup.levelTable.empty() || !setup.ninjaTable.empty()) {
      config.resourceRoots = {dir.File("res"), DOJOFLIP_BAKED_DIR, DOJOFLIP_CONTENT_DIR};
    }
    engine = std::make_unique<eng::Engine>(config);
    auto h = std::make_unique<eng::DesktopHost>();
    host = h.get();
    engine->SetHost(std::move(h));
    eng::Prefs& p = engine->prefs();
    SeedReturningPlayer(p);
    p.SetInt("isGainer", setup.gainer ? 1 : 0);
    if (setup.beforeBoot) setup.beforeBoot(*engine);
    engine->scenes().LoadNow(0);
    RunUntilScene(2, 5);
    game::GameMain::Instance()->EnterLevel(stage, level);
    RunUntilScene(stage + 4, 5);
    Run(1.0f);  // the ninja settles on its launch spot
  }
  ~LevelFixture() { engine.reset(); }

  game::GameManager* game() const { return game::GameManager::Instance(); }
  game::Player* player() const { return game() ? game()->curPlayer() : nullptr; }
  game::UIGame* hud() const {
    game::UIManager* ui = game::UIManager::Instance();
    return ui ? ui->uiGame.get() : nullptr;
  }
  game::SpecialMission* mission() const { return game() ? game()->mission() : nullptr; }
  game::UIFinal* results() const {
    game::UIManager* ui = game::UIManager::Instance();
    return ui ? ui->uiFinal.get() : nullptr;
  }
  bool resultsOpen() const { return results() && results()->isOpen(); }

  // A node by its path from the scene root ("UI/UIFinal/Lower/Bottom/Row/Next").
  eng::Node* Find(const std::string& path) const {
    eng::Scene* scene = engine->scenes().activeScene();
    return scene ? scene->Find(path) : nullptr;
  }
  // A finger on the widget's centre for one frame, then lifted; false when the node
  // is missing or hidden.
  bool Click(const std::string& path) {
    eng::Node* n = Find(path);
    if (!n || !n->activeInHierarchy()) return false;
    const eng::Vec2 at = engine->ui().ScreenPointOf(n);
    engine->input().QueueTouch({kClickFinger, eng::TouchPhase::Began, at});
    Frames(1);
    engine->input().QueueTouch({kClickFinger, eng::TouchPhase::Ended, at});
    Frames(1);
    return true;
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
  static constexpr int kClickFinger = 2;
  eng::Vec2 mFingerAt{0};
};

}  // namespace testsupport
