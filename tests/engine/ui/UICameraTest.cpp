#include "engine/ui/UICamera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"

namespace eng {
namespace {

struct ScreenCase {
  int width, height;
  float halfHeight;  // of the canvas, in UI units
};

class UICameraTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  UICameraTest() { Log::SetEcho(false); }
  Engine engine;
};

// As the level scenes have it: the UI camera beside the root, both on the UI layer,
// orthographic with size 360, which fits a 720-unit-high canvas only.
TEST_P(UICameraTest, AnOrthographicUICameraSeesTheWholeCanvasAtAnyScreenShape) {
  const ScreenCase& c = GetParam();
  engine.screen().width = c.width;
  engine.screen().height = c.height;
  Node* cam = SceneBuilder::BuildNode(nlohmann::json::parse(R"({"name": "UICamera", "layer": 5,
      "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 360,
      "cullingMask": [5]}, {"type": "UICamera"}]})"),
                                      nullptr, "test");
  Node* ui = SceneBuilder::BuildNode(nlohmann::json::parse(R"({"name": "UI", "layer": 5,
      "components": [{"type": "UIRoot"}]})"),
                                     nullptr, "test");
  auto* root = ui->GetComponent<UIRoot>();
  EXPECT_EQ(cam->GetComponent<UICamera>()->root(), root);
  engine.Frame(1.0f / 60.0f);
  auto* camera = cam->GetComponent<Camera>();
  EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-2f);
  // The camera and the canvas put a point of the UI at the same screen pixel.
  for (const Vec3& p : {Vec3(0), Vec3(600, -330, 0), Vec3(-640, 360, 0), Vec3(123, 45, 0)}) {
    const Vec3 byCamera = camera->WorldToScreenPoint(p);
    const Vec2 byCanvas = root->WorldToScreen(p);
    EXPECT_NEAR(byCamera.x, byCanvas.x, 0.01f);
    EXPECT_NEAR(byCamera.y, byCanvas.y, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, UICameraTest,
                         ::testing::Values(ScreenCase{1280, 720, 360}, ScreenCase{2160, 1080, 360},
                                           ScreenCase{1024, 768, 480}, ScreenCase{720, 1280, 640.0f * 16 / 9}));

}  // namespace
}  // namespace eng
