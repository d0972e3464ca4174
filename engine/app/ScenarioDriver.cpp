/*
 * Plays a parsed scenario on an engine and gathers what happened as JSON. Run loads scene 0 and
 * hands the steps to Step in order; touch, press, release, click and key steps just queue input,
 * which takes effect as later frames run, while a drag steps its own frames. One walk over the
 * active components feeds the screens, labels and state of a report, and the same screen list
 * decides when a runUntil is met. Log entries and snapshots pile up in the driver until Report
 * copies them out.
 */
#include "engine/app/ScenarioDriver.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {
// The press area has finger 1 to itself: widget presses and drags count up from 10, so a held
// press area and a held widget can't share an id.
constexpr int kPressAreaFinger = 1;
constexpr int kDragFrames = 10;

// Hidden helper nodes are not part of what a report shows.
void ForEachNode(Node* n, const std::function<void(Node*)>& fn) {
  // Returning here drops the whole subtree, so a visible child below a hidden node is not visited
  // either.
  if (n->hidden()) return;
  fn(n);
  for (auto& c : n->children()) ForEachNode(c.get(), fn);
}
}  // namespace

ScenarioDriver::ScenarioDriver(Engine& engine, DesktopHost& host, std::vector<LogEntry> earlier)
    : mEngine(engine), mHost(host), mLog(std::move(earlier)) {
  mLogSink = mEngine.log().AddSink([this](const LogEntry& e) { mLog.push_back(e); });
}

// The sink writes to mLog through `this`, so it must be gone before the members are. The engine
// therefore has to outlive the driver.
ScenarioDriver::~ScenarioDriver() { mEngine.log().RemoveSink(mLogSink); }

void ScenarioDriver::SeedPrefs(Engine& engine, const Scenario& scenario) {
  Prefs& p = engine.prefs();
  for (const auto& [key, value] : scenario.prefs) {
    if (const int* i = std::get_if<int>(&value)) {
      p.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      p.SetFloat(key, *f);
    } else {
      // std::get throws when the variant holds something other than a string, so a new alternative
      // in Prefs::Value needs its own branch above.
      p.SetString(key, std::get<std::string>(value));
    }
  }
}

void ScenarioDriver::Run(const Scenario& scenario) {
  // Host state goes in before scene 0 loads, so code that runs during the load already sees it. A
  // null value leaves the host as it was set up.
  if (!scenario.host.is_null()) mHost.Apply(scenario.host);
  mEngine.scenes().LoadNow(0);
  for (const Scenario::Step& step : scenario.steps) {
    // A quit ends the scenario between steps: the remaining ones, report steps included, are
    // skipped.
    if (mEngine.quitRequested()) break;
    Step(step);
  }
}

void ScenarioDriver::Frames(int count) {
  for (int i = 0; i < count && !mEngine.quitRequested(); ++i) mEngine.Frame(kFrameLength);
}

// When both a scene and a screen are given, both must match; a condition left out is not tested.
bool ScenarioDriver::Holds(const Scenario::Step& until) const {
  if (until.untilScene && mEngine.scenes().activeIndex() != *until.untilScene) return false;
  if (until.untilScreen) {
    bool found = false;
    for (auto& s : Screens()) found = found || s == *until.untilScreen;
    if (!found) return false;
  }
  return true;
}

// Every field was checked when the scenario was parsed: steps only act.
void ScenarioDriver::Step(const Scenario::Step& step) {
  using Kind = Scenario::Step::Kind;
  switch (step.kind) {
    case Kind::Run:
      // Rounded, not truncated: the float 1/60 is slightly above the true value, so 1 s divided by
      // it gives 59.999997, which a plain cast would turn into 59 frames instead of 60.
      Frames(static_cast<int>(std::lround(step.seconds / kFrameLength)));
      break;
    case Kind::RunUntil: {
      const int limit = static_cast<int>(std::lround(step.seconds / kFrameLength));
      int n = 0;
      // Tested before the first frame, so a condition that already holds costs no game time. A
      // timeout of 2 s allows at most 120 frames.
      while (!Holds(step) && n < limit && !mEngine.quitRequested()) {
        mEngine.Frame(kFrameLength);
        ++n;
      }
      // Tested once more because the loop also ends at the limit: a condition met by the very last
      // frame still counts. A timeout is logged and the scenario carries on.
      if (!Holds(step)) Log::Error("Scenario runUntil " + step.value.dump() + " timed out");
      break;
    }
    case Kind::Touch:
      Touch(step.text);
      break;
    case Kind::Press:
      Finger(step.text, true, false);
      break;
    case Kind::Release:
      Finger(step.text, false, true);
      break;
    case Kind::Click:
      Finger(step.text, true, true);
      break;
    case Kind::Drag:
      Drag(step.text, step.dx, step.dy);
      break;
    case Kind::Key:
      mEngine.input().QueueKey(Key::Back);
      break;
    case Kind::Host:
      mHost.PostMessage(mHost.receiver, step.text, "");
      break;
    case Kind::Set:
      mHost.Apply(step.value);
      break;
    case Kind::Report: {
      Json snap = Report();
      // Report() copies the earlier snapshots in. Left there, they would nest inside the new one
      // and the size would double with each report step.
      snap.erase("snapshots");
      snap["label"] = step.text;
      mSnapshots.push_back(std::move(snap));
      if (onSnapshot) onSnapshot(step.text);
      break;
    }
    case Kind::Game: {
      auto it = mGameSteps.find(step.name);
      // A kind registered without a `run` is treated like an unknown one, since calling an empty
      // std::function throws.
      if (it == mGameSteps.end() || !it->second.run) {
        Log::Error("Scenario step " + step.name + " is not known");
      } else {
        it->second.run(step.value);
      }
      break;
    }
  }
}

// Repeats are ignored: a second "down" while held, or a release with nothing held, queues nothing.
// The finger lifts at the point where it went down, even if the press area has moved since.
void ScenarioDriver::Touch(const std::string& phase) {
  if (phase == "down") {
    if (mPressAreaDown) return;
    mPressAreaPos = PressAreaPoint(mEngine);
    mPressAreaDown = true;
    mEngine.input().QueueTouch({kPressAreaFinger, TouchPhase::Began, mPressAreaPos});
  } else {
    if (!mPressAreaDown) return;
    mPressAreaDown = false;
    mEngine.input().QueueTouch({kPressAreaFinger, TouchPhase::Ended, mPressAreaPos});
  }
}

// Press is down alone, release is up alone, click is both. A click queues its two touches with no
// frame between them and leaves nothing in mHeld.
void ScenarioDriver::Finger(const std::string& path, bool down, bool up) {
  Vec2 pos(0);
  int id = 0;
  if (down) {
    Node* n = mEngine.scenes().Find(path);
    if (!n || !n->activeInHierarchy() || !WidgetScreenPoint(mEngine, n, pos)) {
      Log::Error("Scenario widget " + path + " is not on screen");
      return;
    }
    id = mNextFinger++;
    mEngine.input().QueueTouch({id, TouchPhase::Began, pos});
    if (!up) mHeld[path] = {id, pos};
  } else {
    auto it = mHeld.find(path);
    if (it == mHeld.end()) {
      Log::Error("Scenario release of " + path + " without a press");
      return;
    }
    // The release reuses the finger and point of the press and doesn't look the widget up, so it
    // works after the widget has moved, been hidden or been destroyed.
    id = it->second.first;
    pos = it->second.second;
    mHeld.erase(it);
  }
  if (up) mEngine.input().QueueTouch({id, TouchPhase::Ended, pos});
}

// Takes 12 frames (0.2 s): one for the touch down, ten moves and one for the lift. With dx = 100
// the third move is 30 from the start and the tenth is at the full 100, where the finger lifts.
void ScenarioDriver::Drag(const std::string& path, float dx, float dy) {
  Node* n = mEngine.scenes().Find(path);
  Vec2 pos(0);
  if (!n || !n->activeInHierarchy() || !WidgetScreenPoint(mEngine, n, pos)) {
    Log::Error("Scenario widget " + path + " is not on screen");
    return;
  }
  const int id = mNextFinger++;
  mEngine.input().QueueTouch({id, TouchPhase::Began, pos});
  Frames(1);
  for (int i = 1; i <= kDragFrames; ++i) {
    mEngine.input().QueueTouch({id, TouchPhase::Moved, pos + Vec2(dx, dy) * (static_cast<float>(i) / kDragFrames)});
    Frames(1);
  }
  mEngine.input().QueueTouch({id, TouchPhase::Ended, pos + Vec2(dx, dy)});
  Frames(1);
}

ScenarioDriver::Json ScenarioDriver::State() const {
  Json state = Json::object();
  ForEachActiveComponent([&](Node*, Component* c) { c->ReportState(state); });
  return state;
}

// The filter shared by State, Screens and Labels: nodes active in the hierarchy, with components
// that are enabled and not waiting to be destroyed. Scenes, roots and children are taken in order,
// which also fixes the order of the screens and the numbering of labels.
void ScenarioDriver::ForEachActiveComponent(const std::function<void(Node*, Component*)>& fn) const {
  for (Scene* s : mEngine.scenes().scenes()) {
    for (auto& root : s->roots()) {
      ForEachNode(root.get(), [&](Node* n) {
        if (!n->activeInHierarchy()) return;
        for (auto& c : n->components()) {
          if (c->enabled() && !c->destroyPending()) fn(n, c.get());
        }
      });
    }
  }
}

ScenarioDriver::Json ScenarioDriver::Screens() const {
  Json screens = Json::array();
  ForEachActiveComponent([&](Node*, Component* c) {
    if (c->IsScreen()) screens.push_back(c->TypeName());
  });
  return screens;
}

ScenarioDriver::Json ScenarioDriver::Labels() const {
  Json labels = Json::object();
  ForEachActiveComponent([&](Node* n, Component* c) {
    std::string text;
    if (!c->ReportText(text)) return;
    std::string key = n->path();
    // Components that share a path get numbered keys so that none overwrites another: "A", then
    // "A#2", then "A#3".
    for (int k = 2; labels.contains(key); ++k) key = n->path() + "#" + std::to_string(k);
    labels[key] = text;
  });
  return labels;
}

ScenarioDriver::Json ScenarioDriver::Report() const {
  Json r;
  r["scene"] = mEngine.scenes().activeIndex();
  r["time"] = mEngine.clock().time;
  r["timeScale"] = mEngine.clock().timeScale;
  Json prefs = Json::object();
  for (const auto& entry : mEngine.prefs().all()) {
    const std::string& key = entry.first;
    // Visiting the variant keeps the stored type, so numbers stay JSON numbers and strings stay
    // strings.
    std::visit([&](auto&& v) { prefs[key] = v; }, entry.second);
  }
  r["prefs"] = prefs;
  Json log = Json::array();
  for (auto& e : mLog) log.push_back({{"level", LogLevelName(e.level)}, {"text", e.text}});
  r["log"] = log;
  Json analytics = Json::array();
  for (auto& t : mHost.analytics()) analytics.push_back({t[0], t[1], t[2]});
  r["analytics"] = analytics;
  r["hostCalls"] = mHost.calls();
  r["screens"] = Screens();
  r["labels"] = Labels();
  r["state"] = State();
  r["snapshots"] = mSnapshots;
  return r;
}

// Fails for a null node alone, leaving `out` as it was. Whether the widget is active is for the
// caller to test.
bool ScenarioDriver::WidgetScreenPoint(Engine& engine, Node* node, Vec2& out) {
  if (!node) return false;
  out = engine.ui().ScreenPointOf(node);
  return true;
}

Vec2 ScenarioDriver::PressAreaPoint(Engine& engine) {
  // The middle of the screen is the answer when no active node carries the tag.
  Vec2 out(engine.screen().width * 0.5f, engine.screen().height * 0.5f);
  for (Scene* s : engine.scenes().scenes()) {
    for (auto& root : s->roots()) {
      Node* found = nullptr;
      ForEachNode(root.get(), [&](Node* n) {
        // The walk can't stop early, so `found` guards the first match in parent-before-child
        // order.
        if (!found && n->activeInHierarchy() && n->CompareTag("PressArea")) found = n;
      });
      if (found && WidgetScreenPoint(engine, found, out)) return out;
    }
  }
  return out;
}

}  // namespace eng
