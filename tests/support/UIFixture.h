// A headless engine with one UI canvas (a 1280 x 720 reference fitted to the
// screen, a UI camera) for tests of screens and widgets built from node JSON, and
// fingers that press, release and click widgets through the real input path.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UISystem.h"

namespace testsupport {

class UIFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit UIFixture(int width = 1280, int height = 720) {
    eng::EngineConfig config;
    config.logEcho = false;
    config.screenWidth = width;
    config.screenHeight = height;
    engine = std::make_unique<eng::Engine>(config);
    root = eng::SceneBuilder::BuildNode(nlohmann::json::parse(R"({"name": "UI", "layer": 5,
      "components": [{"type": "UIRoot"}], "children": [
      {"name": "UICamera", "layer": 5, "components": [{"type": "Camera", "orthographic": true,
        "orthographicSize": 360, "cullingMask": [5]}, {"type": "UICamera"}]}]})"),
                                        nullptr, "UIFixture");
  }
  ~UIFixture() { engine.reset(); }

  // Builds a node document under the canvas (or under `parent`).
  eng::Node* Add(const std::string& nodeJson, eng::Node* parent = nullptr) {
    return eng::SceneBuilder::BuildNode(nlohmann::json::parse(nodeJson), parent ? parent : root, "test");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A finger on the widget's centre; each call of Press takes a new finger.
  int Press(eng::Node* widget) {
    const int id = mNextFinger++;
    mHeldAt = engine->ui().ScreenPointOf(widget);
    engine->input().QueueTouch({id, eng::TouchPhase::Began, mHeldAt});
    Frames(1);
    return id;
  }
  void Release(int finger) {
    engine->input().QueueTouch({finger, eng::TouchPhase::Ended, mHeldAt});
    Frames(1);
  }
  void Click(eng::Node* widget) { Release(Press(widget)); }
  // A drag of `dx` screen pixels over ten frames from the widget's centre.
  void Drag(eng::Node* widget, float dx, float dy = 0) {
    const int id = mNextFinger++;
    const eng::Vec2 at = engine->ui().ScreenPointOf(widget);
    engine->input().QueueTouch({id, eng::TouchPhase::Began, at});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      engine->input().QueueTouch({id, eng::TouchPhase::Moved, at + eng::Vec2(dx, dy) * (i / 10.0f)});
      Frames(1);
    }
    engine->input().QueueTouch({id, eng::TouchPhase::Ended, at + eng::Vec2(dx, dy)});
    Frames(1);
  }

  std::unique_ptr<eng::Engine> engine;
  eng::Node* root = nullptr;

 private:
  int mNextFinger = 1;
  eng::Vec2 mHeldAt{0};
};

}  // namespace testsupport
