// Every stage's scenery template on its own, seen from where a level's camera stands:
// it builds without a log warning, it fills the whole view (the level's camera clears
// depth only) from every spawn's camera along its whole jump, also the far flights of
// the single-jump finals, nothing of it stands in the lane the jumps fly through, and
// its floor is drawn over the whole of the level's ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// Magenta where nothing was drawn, as the view is cleared before each picture.
// No drawn part of the scenery (its static batches aside, which stand for parts
// already checked) reaches into the box the jumps fly through.
void ExpectLaneClear(eng::Node* dressing, const eng::Vec3& laneMin, const eng::Vec3& laneMax) {
  for (eng::MeshRenderer* r : dressing->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    if (r->isStaticBatch()) continue;
    const eng::Bounds b = r->bounds();
    const bool overlaps = b.min().x < laneMax.x && b.max().x > laneMin.x && b.min().y < laneMax.y &&
                          b.max().y > laneMin.y && b.min().z < laneMax.z && b.max().z > laneMin.z;
    EXPECT_FALSE(overlaps) << r->node()->name() << " stands in the jump lane";
  }
}

int Unfilled(const std::vector<uint8_t>& rgba) {
  int n = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) n += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
  return n;
}

eng::Vec3 At(const nlohmann::json& node) {
  const nlohmann::json p = node.value("position", nlohmann::json::array({0, 0, 0}));
  return eng::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
  const auto kids = node.find("children");
  if (kids == node.end()) return nullptr;
  for (const nlohmann::json& k : *kids) {
    if (k.value("name", "") == name) return &k;
  }
  return nullptr;
}

// A trampoline of the level: where it stands along the lane and how long it throws.
struct Bounce {
  float z, time;
};

void FindBounces(const nlohmann::json& node, const eng::Vec3& parent, std::vector<Bounce>& out) {
  const eng::Vec3 at = parent + At(node);
  for (const nlohmann::json& c : node.value("components", nlohmann::json::array())) {
    if (c.value("type", "") == "Trampoline") out.push_back({at.z, c.value("time", 0.0f)});
  }
  const auto kids = node.find("children");
  if (kids == node.end()) return;
  for (const nlohmann::json& k : *kids) FindBounces(k, at, out);
}

// One arc of a jump along the lane: from z0 to z1, the pelvis rising to `apex`.
struct Arc {
  float z0, z1, apex;
};

// What a level's camera does on one spawn: it stands at the spawn's follow point and
// looks 30 % of the way from the ninja's pelvis to the spawn's pointer, while the
// ninja flies from the launch spot over the spawn's trampolines (or the final's) to
// the rings.
struct SpawnView {
  std::string name;
  eng::Vec3 launch, follow, pointer;
  std::vector<Arc> arcs;
};

// A plain jump's pelvis tops out about 3.5 m up; a bounce of t seconds under the
// level's gravity of 3.5 m/s2 rises g t^2 / 8 over the pelvis's standing height.
float Apex(float bounceTime) { return std::max(3.5f, 1.0f + 3.5f * bounceTime * bounceTime / 8.0f); }

std::vector<Arc> Arcs(float launch, float rings, std::vector<Bounce> bounces) {
  std::sort(bounces.begin(), bounces.end(), [](const Bounce& a, const Bounce& b) { return a.z < b.z; });
  std::vector<Arc> arcs;
  float from = launch, apex = Apex(0);
  for (const Bounce& b : bounces) {
    arcs.push_back({from, b.z, apex});
    from = b.z;
    apex = Apex(b.time);
  }
  arcs.push_back({from, rings, apex});
  return arcs;
}

struct LevelScene {
  std::vector<SpawnView> spawns;
  std::vector<eng::Bounds> ground;  // the tops of the colliders tagged as ground
};

LevelScene ReadLevelScene(int stage) {
  char name[64];
  std::snprintf(name, sizeof name, "/scenes/Stage_%02d.json", stage);
  std::ifstream in(std::string(DOJOFLIP_CONTENT_DIR) + name);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  LevelScene out;
  if (!doc.is_object()) return out;
  std::vector<Bounce> finalBounces;
  for (const nlohmann::json& n : doc.value("nodes", nlohmann::json::array())) {
    if (n.value("tag", "") == "LandObj") {
      for (const nlohmann::json& c : n.value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "BoxCollider") continue;
        const eng::Vec3 size(c["size"][0].get<float>(), c["size"][1].get<float>(), c["size"][2].get<float>());
        const eng::Vec3 top = At(n) + eng::Vec3(0, size.y * 0.5f, 0);
        out.ground.push_back(eng::Bounds(top, eng::Vec3(size.x, 0, size.z)));
      }
    }
    if (n.value("name", "") == "Final") FindBounces(n, eng::Vec3(0), finalBounces);
  }
  for (const nlohmann::json& n : doc.value("nodes", nlohmann::json::array())) {
    const std::string set = n.value("name", "");
    if (set != "Level" && set != "Simple") continue;
    for (const nlohmann::json& s : n.value("children", nlohmann::json::array())) {
      const nlohmann::json* follow = Child(s, "FollowPoint");
      const nlohmann::json* pointer = Child(s, "Pointer");
      if (!follow || !pointer) continue;
      std::vector<Bounce> bounces;
      FindBounces(s, eng::Vec3(0), bounces);
      if (set == "Level" && s.value("name", "") == "Spawn_6") {
        bounces.insert(bounces.end(), finalBounces.begin(), finalBounces.end());
      }
      const eng::Vec3 at = At(s);
      out.spawns.push_back({set + "/" + s.value("name", ""), at, at + At(*follow), at + At(*pointer),
                            Arcs(at.z, at.z + At(*pointer).z, bounces)});
    }
  }
  return out;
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
  ExpectLaneClear(dressing, laneMin, laneMax);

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
      EXPECT_EQ(Unfilled(rgba), 0) << s.width << " x " << s.height << ", rings at " << p.ringsZ << ", pelvis at "
                             << p.pelvisY;
    }
  }
}

// The level's own cameras along every jump: over each arc of the flight (the ninja low
// and at the arc's top), and, landed, rolled 2 m on past the rings. The finals that
// bounce far turn the camera to look down the lane and back, past the sky wall's ends.
TEST_P(StageSceneryTest, FillsTheViewOfEveryCameraOfTheLevelAndFloorsItsGround) {
  const int stage = GetParam();
  if (!TemplateExists(stage)) GTEST_SKIP() << "stage " << stage << " has no scenery template yet";
  const LevelScene level = ReadLevelScene(stage);
  ASSERT_FALSE(level.spawns.empty()) << "no spawns read from the level scene";
  ASSERT_FALSE(level.ground.empty()) << "no ground read from the level scene";
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  testsupport::RenderScene rs;
  rs.Start();
  eng::Node* dressing = rs.Build(R"({"name": "Dressing", "template": ")" + TemplatePath(stage) + R"("})");
  ASSERT_NE(dressing, nullptr);
  // Nothing drawn stands over the lane to the far end of the ground, where the long
  // finals fly and land.
  float groundEnd = 0;
  for (const eng::Bounds& g : level.ground) groundEnd = std::max(groundEnd, g.max().z);
  const eng::Vec3 laneMin(-3.0f, 0.05f, -6.0f), laneMax(2.5f, 5.0f, groundEnd - 2.5f);
  ExpectLaneClear(dressing, laneMin, laneMax);
  eng::Node* camera = rs.Build(R"({"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 50,
      "nearClipPlane": 0.1, "farClipPlane": 1000, "clearFlags": "depth", "cullingMask": [0, 8, 12]}]})");
  rs.fx.engine->Frame(1.0f / 60.0f);
  auto* cam = camera->GetComponent<eng::Camera>();

  struct Screen {
    int width, height;
    float fov;
  };
  for (const Screen s : {Screen{96, 54, 50}, Screen{54, 108, 56.25f}}) {
    cam->fieldOfView = s.fov;
    eng::RenderTexture target(s.width, s.height, 24);
    for (const SpawnView& v : level.spawns) {
      camera->transform()->SetPosition(v.follow);
      // (z, height over the launch spot) of the pelvis
      std::vector<std::pair<float, float>> pelvis;
      for (const Arc& a : v.arcs) {
        for (const float f : {0.0f, 0.5f, 1.0f}) pelvis.push_back({a.z0 + (a.z1 - a.z0) * f, f == 0.5f ? a.apex : 0.6f});
      }
      pelvis.push_back({v.arcs.back().z1 + 2.0f, 0.6f});
      for (const auto& [z, high] : pelvis) {
        const float along = v.pointer.z != v.launch.z ? (z - v.launch.z) / (v.pointer.z - v.launch.z) : 1.0f;
        const eng::Vec3 p(v.launch.x + (v.pointer.x - v.launch.x) * std::clamp(along, 0.0f, 1.0f), v.launch.y + high, z);
        camera->transform()->LookAt(p + (v.pointer - p) * 0.3f);
        eng::GraphicsDevice::SetRenderTarget(&target);
        eng::GraphicsDevice::Clear(true, false, eng::Color(1, 0, 1, 1));
        rs.renderer.Render(s.width, s.height, target.Framebuffer());
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
        EXPECT_EQ(Unfilled(rgba), 0) << s.width << " x " << s.height << ", " << v.name << ", pelvis at z " << p.z
                                     << ", y " << p.y;
      }
    }
  }

  // Looking straight down on the lane over each ground collider through a thin slab
  // round its top: only the floor the ninja lands on is drawn there, and it must cover
  // the ground wherever a jump can come down, to the collider's far end.
  cam->orthographic = true;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 0.7f;
  constexpr float kLane = 6.0f;  // x -3..3
  eng::RenderTexture target(24, 24, 24);
  cam->orthographicSize = kLane * 0.5f;
  for (const eng::Bounds& g : level.ground) {
    for (float z = g.min().z + kLane * 0.5f;; z = std::min(z + kLane, g.max().z - kLane * 0.5f)) {
      const eng::Vec3 c(0, g.max().y, z);
      camera->transform()->SetPosition(c + eng::Vec3(0, 0.3f, 0));
      camera->transform()->LookAt(c, eng::Vec3(0, 0, 1));
      eng::GraphicsDevice::SetRenderTarget(&target);
      eng::GraphicsDevice::Clear(true, false, eng::Color(1, 0, 1, 1));
      rs.renderer.Render(target.width(), target.height(), target.Framebuffer());
      std::vector<uint8_t> rgba;
      ASSERT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
      EXPECT_EQ(Unfilled(rgba), 0) << "the floor leaves the lane bare round z " << z;
      if (z >= g.max().z - kLane * 0.5f) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageSceneryTest, ::testing::Range(0, 17));

}  // namespace
