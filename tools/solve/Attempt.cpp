#include "tools/solve/Attempt.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/app/ResourceLookup.h"
#include "engine/app/Scenario.h"
#include "engine/app/ScenarioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "game/app/GameApp.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/Level.h"
#include "game/missions/MissionCatalogue.h"
#include "game/missions/SpecialMission.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIHint.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/world/Player.h"

namespace solve {
namespace {

constexpr float kFrame = eng::ScenarioDriver::kFrameLength;
constexpr int kMenuScene = 2;
constexpr int kFirstStageScene = 4;
constexpr int kSceneTimeout = 300;   // frames: 5 s, as a scenario's runUntil
constexpr int kSettleFrames = 60;    // the ninja settles on its launch spot
constexpr int kHintFrames = 30;
constexpr int kDownTimeout = 900;    // frames a flight may take, bounces included
constexpr int kStationTimeout = 600; // frames from a landing to the next station
constexpr int kFinger = 1;
constexpr int kClickFinger = 10;  // the driver numbers its widget fingers from 10

// Seconds as a scenario writes them: short, and read back by the driver as exactly
// `frames` frames.
double Seconds(int frames) { return std::round(frames / 60.0 * 10000.0) / 10000.0; }

// Plays frames and the touches of the driver's "touch" step on one engine.
class Stepper {
 public:
  Stepper(eng::Engine& e, nlohmann::json& steps) : mEngine(e), mSteps(steps) {}
  void Run(int frames) {
    if (frames <= 0) return;
    for (int i = 0; i < frames; ++i) mEngine.Frame(kFrame);
    mSteps.push_back({{"run", Seconds(frames)}});
  }
  // Frames until `done` holds or `limit` frames have passed, written as one run step.
  template <class Pred>
  bool RunWhileNot(Pred done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      mEngine.Frame(kFrame);
      ++n;
    }
    if (n) mSteps.push_back({{"run", Seconds(n)}});
    return done();
  }
  bool RunUntilScene(int index) {
    int n = 0;
    while (mEngine.scenes().activeIndex() != index && n < kSceneTimeout) {
      mEngine.Frame(kFrame);
      ++n;
    }
    mSteps.push_back({{"runUntil", {{"scene", index}}}, {"timeout", 5}});
    return mEngine.scenes().activeIndex() == index;
  }
  // A finger on the widget's centre, lifted in the same frame: the driver's "click".
  void Click(eng::Node* widget) {
    eng::Vec2 at(0);
    eng::ScenarioDriver::WidgetScreenPoint(mEngine, widget, at);
    mEngine.input().QueueTouch({kClickFinger, eng::TouchPhase::Began, at});
    mEngine.input().QueueTouch({kClickFinger, eng::TouchPhase::Ended, at});
    mSteps.push_back({{"click", widget->path()}});
  }
  void Touch(bool down) {
    if (down == mDown) return;
    if (down) mAt = eng::ScenarioDriver::PressAreaPoint(mEngine);
    mDown = down;
    mEngine.input().QueueTouch({kFinger, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, mAt});
    mSteps.push_back({{"touch", down ? "down" : "up"}});
  }

 private:
  eng::Engine& mEngine;
  nlohmann::json& mSteps;
  bool mDown = false;
  eng::Vec2 mAt{0};
};

game::Player* Ninja() {
  game::GameManager* g = game::GameManager::Instance();
  return g ? g->curPlayer() : nullptr;
}

bool NinjaDown() {
  game::Player* p = Ninja();
  return !p || p->state() == game::PlayerState::Landed;
}

bool LevelEnded() {
  game::UIManager* ui = game::UIManager::Instance();
  if (!ui) return false;
  return (ui->uiFinal && ui->uiFinal->isOpen()) || (ui->uiChest && ui->uiChest->isOpen());
}

// Plays one jump's touches; stops pressing once the ninja is down (the rest would
// reach nobody, or the next station's ninja).
void PlayJump(Stepper& play, const Jump& jump) {
  auto wait = [&](int frames) { play.RunWhileNot(NinjaDown, frames); };
  play.Touch(true);
  if (jump.hold) {
    wait(Schedule::kHoldFrames);
    play.Touch(false);
    return;
  }
  wait(jump.squat);
  play.Touch(false);
  for (const Tuck& t : jump.tucks) {
    if (NinjaDown()) return;
    wait(t.after);
    if (NinjaDown()) return;
    play.Touch(true);
    wait(t.length);
    play.Touch(false);
  }
}

}  // namespace

nlohmann::json Attempt::Prefs(const Schedule& schedule) {
  // A returning player with the first ninja, past the tutorial; wearing the weapon the
  // schedule names, owned as one the player has won.
  nlohmann::json prefs = {{"FirstOpen", 0},        {"IsNewB", 1}, {"IsFirstInstall", 1}, {"firstUse_1", 1},
                          {"CharacterUnlock", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}, {"isGainer", schedule.gainer ? 1 : 0}};
  if (schedule.decoration > 0) {
    prefs["CurDec"] = schedule.decoration;
    prefs["DecUnlock"] = std::to_string(schedule.decoration);
  }
  return prefs;
}

nlohmann::json Attempt::Scenario(const Schedule& schedule, const Outcome& outcome) {
  return {{"seed", 1}, {"prefs", Prefs(schedule)}, {"steps", outcome.steps}};
}

Outcome Attempt::Play(const Schedule& schedule, bool toResults) const {
  Outcome out;
  {
    eng::Scenario preset;
    std::string error;
    const nlohmann::json presetJson = {{"prefs", Prefs(schedule)}, {"steps", nlohmann::json::array()}};
    if (!eng::Scenario::Parse(presetJson.dump(), game::MakeGameHooks().steps, preset, error)) {
      out.reason = "bad preset: " + error;
      return out;
    }
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = eng::FindResources().roots;
    if (config.resourceRoots.empty()) {
      out.reason = "no resource folder found";
      return out;
    }
    config.seed = 1;
    config.headless = true;
    eng::Engine engine(config);
    engine.SetHost(std::make_unique<eng::DesktopHost>(engine.prefs().FileBeside("analytics.jsonl")));
    eng::ScenarioDriver::SeedPrefs(engine, preset);
    engine.scenes().LoadNow(0);

    Stepper play(engine, out.steps);
    play.RunUntilScene(kMenuScene);
    if (game::GameMain* main = game::GameMain::Instance()) main->EnterLevel(mStage, mEnter);
    out.steps.push_back({{"enterLevel", {mStage, mEnter}}});
    play.RunUntilScene(kFirstStageScene + mStage);
    play.Run(kSettleFrames);

    if (const game::Level* row = game::Data::GetLevel(mStage, mEnter)) {
      out.thresholds = {row->score1, row->score2, row->score3};
    }
    game::GameManager* game = game::GameManager::Instance();
    if (!game || game->spawns.empty() || !Ninja()) {
      out.reason = game ? "scene has no spawns" : "scene has no spawns (no level controller)";
    } else {
      out.playable = true;
      out.sixJump = game->is3Missions();
      // The first final's welcome hint covers the play area until its OK button is
      // pressed, as a player would once it shows.
      game::UIManager* ui = game::UIManager::Instance();
      auto* hint = ui ? dynamic_cast<game::UIHint*>(ui->uiHint.get()) : nullptr;
      if (hint && hint->isOpen() && hint->btn) {
        eng::Node* ok = hint->btn.get();
        play.RunWhileNot([&] { return ok->activeInHierarchy(); }, kSceneTimeout);
        play.Run(kHintFrames);
        play.Click(ok);
        play.Run(kHintFrames);
      }
      for (size_t j = 0; j < schedule.jumps.size(); ++j) {
        if (j > 0) {
          // The next station's ninja appears two seconds after the landing.
          const int station = static_cast<int>(j);
          if (!play.RunWhileNot([&] { return game->curLevel() == station && Ninja() && !NinjaDown(); },
                                kStationTimeout)) {
            break;
          }
          play.Run(kSettleFrames);
        }
        PlayJump(play, schedule.jumps[j]);
        if (j + 1 < schedule.jumps.size()) play.RunWhileNot(NinjaDown, kDownTimeout);
      }
      if (toResults) {
        play.RunWhileNot(LevelEnded, kDownTimeout + kStationTimeout);
        out.steps.push_back({{"report", "mission"}});
      } else {
        play.RunWhileNot(NinjaDown, kDownTimeout);
      }
      if (game::SpecialMission* m = game->mission()) {
        out.record = m->CurrentRecord();
        out.marks = m->marks;
      }
      out.score = out.record.score;
      out.met = NinjaDown() &&
                game::MissionCatalogue::Test(mStage, mTest, out.record, out.marks, game::GameMain::UseSimpleLevel());
      if (toResults) out.met = out.met && game->IsMissionSuccess(1);
    }
    engine.Quit();
  }
  return out;
}

}  // namespace solve
