// Every stage's scenery template on its own, seen from where a level's camera stands:
// it builds without a log warning, it fills the whole view (the level's camera clears
// depth only) and nothing of it stands in the lane the jumps fly through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "support/GLContext.h"
#include "support/RenderScene.h"

namespace {

std::string TemplatePath(int stage) {
  char name[64];
  std::snprintf(name, sizeof name, "Game/Scene/Stage_%02d_Dressing", stage);
  return name;
}

bool TemplateExists(int stage) {
  return std::ifstream(std::string(DOJOFLIP_CONTENT_DIR) + "/" + TemplatePath(stage) + ".json").good();
}

struct Pose {
  float ringsZ, pelvisY;
};

// The camera of a level as the first stage places it: at its spawn's follow point,
// looking 30 % of the way from the ninja's pelvis to the spawn's pointer.
void Aim(eng::Node* camera, const Pose& p) {
  camera->transform()->SetPosition(eng::Vec3(-7.5f, 2.6f, p.ringsZ * 0.5f));
  const eng::Vec3 pelvis(0, p.pelvisY, p.ringsZ * 0.4f), pointer(0, 1.6f, p.ringsZ);
  camera->transform()->LookAt(pelvis + (pointer - pelvis) * 0.3f);
}

class StageSceneryTest : public ::testing::TestWithParam<int> {};

TEST_P(StageSceneryTest, BuildsQuietlyFillsTheViewAndKeepsTheLaneClear) {
  const int stage = GetParam();
  if (!TemplateExists(stage)) GTEST_SKIP() << "stage " << stage << " has no scenery template yet";
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  testsupport::RenderScene rs;
  rs.Start();
  std::vector<std::string> complaints;
  const int sink = rs.fx.engine->log().AddSink([&](const eng::LogEntry& e) {
    if (e.level >= eng::LogLevel::Warning) complaints.push_back(e.text);
  });
  eng::Node* dressing = rs.Build(R"({"name": "Dressing", "template": ")" + TemplatePath(stage) + R"("})");
  eng::Node* camera = rs.Build(R"({"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 50,
      "nearClipPlane": 0.1, "farClipPlane": 1000, "clearFlags": "depth", "cullingMask": [0, 8, 12]}]})");
  rs.fx.engine->Frame(1.0f / 60.0f);
  rs.fx.engine->log().RemoveSink(sink);
  ASSERT_NE(dressing, nullptr);
  EXPECT_TRUE(complaints.empty()) << complaints.front();
  EXPECT_NE(dressing->Find("Static"), nullptr);
  // The first stage's scenery predates the extras for capable devices.
  if (stage > 0) {
    EXPECT_NE(dressing->Find("Extras"), nullptr);
  }

  // Nothing drawn stands above the floor where the ninja squats, flies and lands.
  const eng::Vec3 laneMin(-3.0f, 0.05f, -6.0f), laneMax(2.5f, 5.0f, 14.0f);
  for (eng::MeshRenderer* r : dressing->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    if (r->isStaticBatch()) continue;
    const eng::Bounds b = r->bounds();
    const bool overlaps = b.min().x < laneMax.x && b.max().x > laneMin.x && b.min().y < laneMax.y &&
                          b.max().y > laneMin.y && b.min().z < laneMax.z && b.max().z > laneMin.z;
    EXPECT_FALSE(overlaps) << r->node()->name() << " stands in the jump lane";
  }

  // A desktop window and a tall phone (whose camera sees 12.5 % more, as FOVAdjustor
  // makes it); a low and a high moment of a short, a long and a bounced jump.
  struct Screen {
    int width, height;
    float fov;
  };
  auto* cam = camera->GetComponent<eng::Camera>();
  for (const Screen s : {Screen{160, 90, 50}, Screen{80, 160, 56.25f}}) {
    cam->fieldOfView = s.fov;
    eng::RenderTexture target(s.width, s.height, 24);
    for (const Pose p : {Pose{0.7f, 1.0f}, Pose{3.4f, 3.5f}, Pose{6.5f, 1.0f}, Pose{6.5f, 3.5f}}) {
      Aim(camera, p);
      eng::GraphicsDevice::SetRenderTarget(&target);
      eng::GraphicsDevice::Clear(true, false, eng::Color(1, 0, 1, 1));
      rs.renderer.Render(s.width, s.height, target.Framebuffer());
      std::vector<uint8_t> rgba;
      ASSERT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
      int unfilled = 0;
      for (size_t i = 0; i < rgba.size(); i += 4) unfilled += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
      EXPECT_EQ(unfilled, 0) << s.width << " x " << s.height << ", rings at " << p.ringsZ << ", pelvis at "
                             << p.pelvisY;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageSceneryTest, ::testing::Range(0, 17));

}  // namespace
