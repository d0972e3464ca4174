// The tutorial scene of the real game, reached the way a player reaches it: booted on
// a fresh installation (the first-launch tutorial), picked again from the main menu
// by a returning player (a replay), or loaded on its own without the boot scene.
// The player's finger goes through the whole input path (the overlay's press area).
#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/ScenarioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameMain.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUI.h"
#include "game/world/Player.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"

namespace testsupport {

class TutorialFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  enum class Start { FirstLaunch, Replay, Alone };

  explicit TutorialFixture(Start how = Start::FirstLaunch, int levelType = 0, int width = 1280, int height = 720) {
    Boot(how, levelType, width, height);
  }
  ~TutorialFixture() { engine.reset(); }

  // A fresh engine on the same preference file: the next launch of the app.
  void Boot(Start how, int levelType = 0, int width = 1280, int height = 720) {
    engine.reset();
    eng::EngineConfig config;
    config.logEcho = false;
    config.logSink = log.Sink();
    config.prefsPath = dir.File("prefs.db");
    config.screenWidth = width;
    config.screenHeight = height;
    engine = std::make_unique<eng::Engine>(config);
    auto h = std::make_unique<eng::DesktopHost>();
    host = h.get();
    host->state().levelType = levelType;
    engine->SetHost(std::move(h));
    mFingerDown = false;
    if (how == Start::Alone) {
      engine->scenes().LoadNow(game::GameMain::SCENE_TUTORIAL);
      return;
    }
    if (how == Start::Replay) {
      eng::Prefs& p = engine->prefs();
      if (!p.HasKey("FirstOpen")) SeedReturningPlayer(p);
    }
    engine->scenes().LoadNow(game::GameMain::SCENE_BOOT);
    if (how == Start::Replay) {
      RunUntilScene(game::GameMain::SCENE_MAIN_MENU, 5);
      game::GameMain::Instance()->GoToTutorial();
    }
    RunUntilScene(game::GameMain::SCENE_TUTORIAL, 5);
  }

  game::TutorialUI* ui() const { return game::TutorialUI::Instance(); }
  game::TutorialManager* manager() const { return game::TutorialManager::Instance(); }
  game::Player* player() const { return manager() ? manager()->player() : nullptr; }
  game::GameMain* main() const { return game::GameMain::Instance(); }
  int scene() const { return engine->scenes().activeIndex(); }
  float timeScale() const { return engine->clock().timeScale; }
  float now() const { return static_cast<float>(engine->clock().time); }

  // The text of the hint label on show ("" when the hint is hidden).
  std::string hintText() const {
    game::TutorialUI* t = ui();
    if (!t || !t->hint || !t->hint->activeInHierarchy()) return "";
    for (eng::Label* l : {t->hint1.get(), t->hint2.get()}) {
      if (l && l->node()->activeInHierarchy()) return l->text();
    }
    return "";
  }
  bool warning() const {
    game::TutorialUI* t = ui();
    return t && t->hint2 && t->hint2->node()->activeInHierarchy() && t->hint3 && t->hint3->activeInHierarchy();
  }
  static bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeInHierarchy(); }

  int CountAnalytics(const std::string& name, const std::string& value) const {
    return static_cast<int>(std::count_if(host->analytics().begin(), host->analytics().end(),
                                          [&](const auto& t) { return t[1] == name && t[2] == value; }));
  }
  int CountTutorialAnalytics() const {
    return static_cast<int>(std::count_if(host->analytics().begin(), host->analytics().end(),
                                          [](const auto& t) { return t[0] == "Tutorial"; }));
  }

  // A click on a widget, as a finger would make it.
  void Click(eng::Node* widget) {
    const eng::Vec2 at = engine->ui().ScreenPointOf(widget);
    engine->input().QueueTouch({kButtonFinger, eng::TouchPhase::Began, at});
    Frames(1);
    engine->input().QueueTouch({kButtonFinger, eng::TouchPhase::Ended, at});
    Frames(1);
  }

  // The player's finger on the overlay's press area.
  void Down() {
    mFingerAt = eng::ScenarioDriver::PressAreaPoint(*engine);
    engine->input().QueueTouch({kFinger, eng::TouchPhase::Began, mFingerAt});
    mFingerDown = true;
    Frames(1);
  }
  void Up() {
    engine->input().QueueTouch({kFinger, eng::TouchPhase::Ended, mFingerAt});
    mFingerDown = false;
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  template <typename Pred>
  bool RunUntil(Pred done, float timeout) {
    for (float t = 0; t < timeout; t += kFrame) {
      if (done()) return true;
      engine->Frame(kFrame);
    }
    return done();
  }
  void RunUntilScene(int index, float timeout) {
    RunUntil([&] { return scene() == index; }, timeout);
  }
  bool RunUntilHint(const std::string& text, float timeout = 10) {
    return RunUntil([&] { return hintText() == text; }, timeout);
  }
  bool RunUntilStarted(float timeout = 5) {
    return RunUntil([&] { return ui() && ui()->started(); }, timeout);
  }
  bool RunUntilGuided(float timeout = 10) {
    return RunUntil([&] { return ui() && ui()->isTutorial(); }, timeout);
  }

  // The guided flip as a good pupil plays it: press when asked, release at the
  // "Release to jump!" freeze, press at the tuck and release at the landing freeze.
  bool PlayTheFlip() {
    if (!RunUntilGuided()) return false;
    Down();
    if (!RunUntilHint(game::TutorialUI::RELEASE_TO_JUMP, 5)) return false;
    Up();
    if (!RunUntilHint(game::TutorialUI::PRESS_TO_TUCK, 5)) return false;
    Down();
    if (!RunUntilHint(game::TutorialUI::RELEASE_AND_LAND, 5)) return false;
    Up();
    return RunUntilHint(game::TutorialUI::WELL_DONE, 5);
  }

  // Everything logged since the fixture was made, by every engine it booted.
  eng::LogCapture log{eng::LogCapture::Detached{}};
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopHost* host = nullptr;

 private:
  static constexpr int kFinger = 1;
  static constexpr int kButtonFinger = 2;
  eng::Vec2 mFingerAt{0};
  bool mFingerDown = false;
};

}  // namespace testsupport
