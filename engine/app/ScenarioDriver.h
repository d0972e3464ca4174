// Runs the game headless from a checked scenario: a fixed frame length of 1/60 s, the
// scenario's steps (run, runUntil, touches, widget presses, drags, keys, host
// callbacks and host state, report snapshots) and the report of what happened.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

namespace eng {

class Engine;
class DesktopHost;
class Node;
class Component;

class ScenarioDriver {
 public:
  using Json = nlohmann::json;
  static constexpr float kFrameLength = 1.0f / 60.0f;

  // `earlier` holds what was logged before the driver existed (the engine starting,
  // the preference store opening): the report's log starts with it.
  ScenarioDriver(Engine& engine, DesktopHost& host, std::vector<LogEntry> earlier = {});
  ~ScenarioDriver();

  // The game's step kinds, the ones its scenarios were parsed with.
  void SetGameSteps(Scenario::StepKinds kinds) { mGameSteps = std::move(kinds); }
  // Called with the label of every report step, after its snapshot is taken.
  std::function<void(const std::string& label)> onSnapshot;
  // Writes the scenario's preference preset into the store (before the boot scene loads).
  static void SeedPrefs(Engine& engine, const Scenario& scenario);
  // Applies the host state, loads the boot scene and runs every step.
  void Run(const Scenario& scenario);
  // The report: the end state's fields, and one snapshot per report step.
  Json Report() const;
  Json State() const;
  Json Screens() const;
  Json Labels() const;

  // Screen point of a widget's centre, or of the press area (a node tagged "PressArea").
  static bool WidgetScreenPoint(Engine& engine, Node* node, Vec2& out);
  static Vec2 PressAreaPoint(Engine& engine);

 private:
  void Step(const Scenario::Step& step);
  void Frames(int count);
  bool Holds(const Scenario::Step& until) const;
  void Touch(const std::string& phase);
  void Finger(const std::string& path, bool down, bool up);
  void Drag(const std::string& path, float dx, float dy);
  void ForEachActiveComponent(const std::function<void(Node*, Component*)>& fn) const;

  Engine& mEngine;
  DesktopHost& mHost;
  Scenario::StepKinds mGameSteps;
  std::vector<LogEntry> mLog;
  int mLogSink = 0;
  Json mSnapshots = Json::array();
  // Fingers held down by press steps, by widget path.
  std::map<std::string, std::pair<int, Vec2>> mHeld;
  int mNextFinger = 10;
  bool mPressAreaDown = false;
  Vec2 mPressAreaPos{0};
};

}  // namespace eng
