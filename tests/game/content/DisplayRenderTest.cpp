// The display models drawn as the reward screens frame them, at a few moments of their
// animations: each animation visibly changes the picture, and the chest's lid stands up
// once open. DOJOFLIP_TEST_SHOTS=dir saves each picture as a PNG (the command is in
// docs/screens/display/README.md).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "support/GLContext.h"
#include "support/Offscreen.h"
#include "support/RenderScene.h"

namespace {

using eng::Node;

constexpr int W = 240, H = 320;

// Pixels that differ by more than 24 in some channel.
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(a[i + c] - b[i + c]) > 24) {
        ++n;
        break;
      }
    }
  }
  return n;
}

// Drawn pixels (the clear colour has alpha 0) in rows y0 to y1, in shares of the height
// from the top.
int DrawnInRows(const std::vector<uint8_t>& p, float y0, float y1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * H); y < static_cast<int>(y1 * H); ++y) {
    for (int x = 0; x < W; ++x) {
      if (p[(static_cast<size_t>(y) * W + x) * 4 + 3] > 128) ++n;
    }
  }
  return n;
}

class DisplayRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Start();
    scene.Build(R"({"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "Light"}]})");
  }
  // A camera of the display layer, as the screens make them.
  void Camera(const std::string& placement, const std::string& projection) {
    scene.Build(R"({"name": "DisplayCamera", )" + placement + R"(, "components": [{"type": "Camera", )" + projection +
                R"(, "cullingMask": [10], "backgroundColor": [0.3, 0.3, 0.3, 0], "farClipPlane": 20, "depth": -2}]})");
  }
  Node* Model(const std::string& path) {
    Node* n = scene.fx.engine->resources().Instantiate(path);
    if (n) n->transform()->SetLocalEulerAngles(eng::Vec3(0, 180, 0));
    return n;
  }
  std::vector<uint8_t> Draw(const std::string& name) {
    return testsupport::DrawOffscreen(scene.renderer, W, H, "display_" + name);
  }
  void Run(float seconds) { scene.fx.Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  testsupport::GLContext gl{W, H};
  testsupport::RenderScene scene;
};

TEST_F(DisplayRenderTest, TheNinjaPreviewIdlesAndPlaysItsFlourish) {
  REQUIRE_GL(gl);
  Camera(R"("position": [0, 1.5, -7.55], "rotation": [5, 0, 0])", R"("fieldOfView": 20)");
  Node* plinth = Model("Game/Display/Plane");
  ASSERT_TRUE(plinth);
  plinth->transform()->SetLocalScale(eng::Vec3(1.2f, 1, 1.2f));
  Node* ninja = Model("Game/Display/Ninja_01");
  ASSERT_TRUE(ninja);
  auto* animator = ninja->GetComponent<eng::Animator>();
  ASSERT_TRUE(animator);
  const auto rest = Draw("ninja_0_rest");
  Run(1);
  const auto inhale = Draw("ninja_1_idle");
  EXPECT_GT(Changed(rest, inhale), 20) << "the idle moves the figure";
  EXPECT_LT(Changed(rest, inhale), 1500) << "a little";
  Run(1);
  animator->SetTrigger("DoPlay");
  struct Moment {
    float at;
    const char* name;
  };
  float now = 0;
  for (const Moment& m : {Moment{0.45f, "ninja_2_spin"}, Moment{1.1f, "ninja_3_hop"}, Moment{1.9f, "ninja_4_bow"}}) {
    Run(m.at - now);
    now = m.at;
    EXPECT_GT(Changed(rest, Draw(m.name)), 600) << m.name;
  }
  Run(2.6f - now);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_LT(Changed(rest, Draw("ninja_5_after")), 1500) << "back in its idle";
}

TEST_F(DisplayRenderTest, TheChestLidRisesOnOpen) {
  REQUIRE_GL(gl);
  Camera(R"("position": [0, 0.35, -2])", R"("fieldOfView": 60)");
  Node* chest = Model("Game/Display/Chest");
  ASSERT_TRUE(chest);
  Run(0.5f);
  const auto closed = Draw("chest_0_closed");
  // The camera looks at the chest from just above its rim: the open lid stands up
  // above where the closed one ends.
  EXPECT_LT(DrawnInRows(closed, 0.1f, 0.36f), 50);
  chest->GetComponent<eng::Animator>()->SetTrigger("Open");
  Run(0.2f);
  Draw("chest_1_opening");
  Run(1);
  const auto open = Draw("chest_2_open");
  EXPECT_GT(Changed(closed, open), 4000);
  EXPECT_GT(DrawnInRows(open, 0.1f, 0.36f), 2000) << "the lid stands open";
}

TEST_F(DisplayRenderTest, TheCardTurnsOver) {
  REQUIRE_GL(gl);
  Camera(R"("position": [0, 0, -7])", R"("orthographic": true, "orthographicSize": 1.6)");
  Node* card = Model("Game/Display/Card");
  ASSERT_TRUE(card);
  Run(0.1f);
  const auto front = Draw("card_0_front");
  card->GetComponent<eng::Animation>()->Play("Open");
  Run(0.2f);
  Draw("card_1_turning");
  Run(0.5f);
  const auto back = Draw("card_2_back");
  EXPECT_GT(Changed(front, back), W * H / 4) << "the other side shows";
}

}  // namespace
