// The main menu of the real game, reached the way a returning player reaches it: the
// boot scene on a saved game, the loading scene, then the menu with its entrance.
// Fingers and the back key go through the whole input path; every clip the game
// starts is recorded by name, so tests can tell which sounds played.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/screens/UIMainMenu.h"
#include "game/ui/UIMain.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"

namespace testsupport {

class MenuFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `beforeBoot` may write more of the saved game or set the engine up further.
  explicit MenuFixture(const std::function<void(eng::Engine&)>& beforeBoot = {}) {
    eng::EngineConfig config;
    config.logEcho = false;
    config.prefsPath = dir.File("prefs.db");
    engine = std::make_unique<eng::Engine>(config);
    auto h = std::make_unique<eng::DesktopHost>();
    host = h.get();
    engine->SetHost(std::move(h));
    engine->SetAudio(std::make_unique<eng::AudioSystem>(std::make_unique<Recorder>(heard)));
    eng::Prefs& p = engine->prefs();
    SeedReturningPlayer(p);
    if (beforeBoot) beforeBoot(*engine);
    engine->scenes().LoadNow(0);
    RunUntilScene(2, 5);
    Run(0.5f);  // the entrance
  }
  ~MenuFixture() { engine.reset(); }

  game::UIMain* ui() const { return game::UIMain::Instance(); }
  game::UIMainMenu* menu() const { return ui() ? ui()->uiMainMenu.get() : nullptr; }
  game::GameMain* gameMain() const { return game::GameMain::Instance(); }
  game::PrefsManager* prefs() const { return game::PrefsManager::Instance(); }
  eng::Node* Find(const std::string& path) const { return engine->scenes().Find(path); }
  // A node of the menu's layout, by its path below the UI root.
  eng::Node* Menu(const std::string& path) const { return Find("UI/" + path); }
  eng::Node* Tile(int stage, int level) const {
    return Menu("UIMainMenu/Carousel/Scenes/Scene_" + std::string(stage < 10 ? "0" : "") + std::to_string(stage) +
                "/Level_" + std::to_string(level));
  }

  // Writes a level's record as the results screen would, leaving the current stage
  // and level at (`curStage`, 0). The menu shows it once it is loaded again.
  void Record(int stage, int level, bool unlocked, int best, bool mission1 = false, int curStage = 0) {
    game::PrefsManager* p = prefs();
    p->SetCurLevel(stage, level);
    game::LevelInfo& info = p->curLevelInfo();
    info.SetUnlock(unlocked);
    info.SetMaxScore(best);
    info.SetSpecial(0, mission1);
    p->UpdateCurLevelInfo();
    p->SetCurLevel(curStage, 0);
  }
  // Every level of stages 0 to `stage` unlocked (the levels before the last passed
  // at their pass mark), the stage's first level reached.
  void ReachStage(int stage) {
    for (int s = 0; s <= stage; ++s) {
      for (int l = 0; l < 7; ++l) {
        const bool reached = s < stage || l == 0;
        const game::Level* row = game::Data::GetLevel(s, l);
        Record(s, l, reached, reached && s < stage ? row->score2 : 0, false, stage);
      }
    }
  }
  // The menu scene again, as when a player comes back to it; `before` may set the
  // game-flow controller's flags first. Runs `settle` seconds after it has started.
  void ReloadMenu(const std::function<void(game::GameMain&)>& before = {}, float settle = 0.5f) {
    if (before) before(*gameMain());
    engine->scenes().LoadScene(2);
    Frames(2);
    Run(settle);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  void RunUntilScene(int index, float timeout) {
    for (float t = 0; t < timeout && engine->scenes().activeIndex() != index; t += kFrame) engine->Frame(kFrame);
  }

  void Click(eng::Node* widget) {
    const int id = mNextFinger++;
    const eng::Vec2 at = engine->ui().ScreenPointOf(widget);
    engine->input().QueueTouch({id, eng::TouchPhase::Began, at});
    Frames(1);
    engine->input().QueueTouch({id, eng::TouchPhase::Ended, at});
    Frames(1);
  }
  // A drag of `dx` screen pixels over ten frames from the widget's centre, then
  // `settle` seconds for the carousel to come to rest.
  void Drag(eng::Node* widget, float dx, float settle = 0.5f) {
    const int id = mNextFinger++;
    const eng::Vec2 at = engine->ui().ScreenPointOf(widget);
    engine->input().QueueTouch({id, eng::TouchPhase::Began, at});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      engine->input().QueueTouch({id, eng::TouchPhase::Moved, at + eng::Vec2(dx * (i / 10.0f), 0)});
      Frames(1);
    }
    engine->input().QueueTouch({id, eng::TouchPhase::Ended, at + eng::Vec2(dx, 0)});
    Frames(1);
    Run(settle);
  }
  void Back() {
    engine->input().QueueKey(eng::Key::Back);
    Frames(1);
  }
  // How often a clip whose name ends in `name` was started since ForgetHeard().
  int Heard(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  void ForgetHeard() { heard.clear(); }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopHost* host = nullptr;
  std::vector<std::string> heard;

 private:
  // Remembers every clip started, by the last part of its resource path.
  class Recorder : public eng::NullAudioBackend {
   public:
    explicit Recorder(std::vector<std::string>& log) : mLog(log) {}
    void Play(int voice, const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop,
              float startSeconds) override {
      if (clip) mLog.push_back(clip->name.substr(clip->name.find_last_of('/') + 1));
      NullAudioBackend::Play(voice, clip, volume, loop, startSeconds);
    }

   private:
    std::vector<std::string>& mLog;
  };

  int mNextFinger = 1;
};

}  // namespace testsupport
