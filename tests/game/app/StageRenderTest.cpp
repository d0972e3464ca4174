// The first stage as the player sees it, drawn offscreen: the ninja and the rings
// show, the ninja's pixels move during a jump, and the scenery fills the whole view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIRenderer.h"
#include "game/world/LandRange.h"
#include "game/world/Spawn.h"
#include "support/GLContext.h"
#include "support/Offscreen.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

constexpr int W = 320, H = 180;

struct Picture {
  std::vector<uint8_t> rgba;
  // A picture of one colour: this one's pixel at (x, y) everywhere.
  Picture At(int x, int y) const {
    Picture flat{std::vector<uint8_t>(rgba.size())};
    const size_t i = (static_cast<size_t>(y) * W + x) * 4;
    for (size_t j = 0; j < rgba.size(); j += 4) std::copy(&rgba[i], &rgba[i] + 4, &flat.rgba[j]);
    return flat;
  }
  int Diff(const Picture& o, int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * W + x) * 4;
    return std::abs(rgba[i] - o.rgba[i]) + std::abs(rgba[i + 1] - o.rgba[i + 1]) + std::abs(rgba[i + 2] - o.rgba[i + 2]);
  }
};

struct Mask {
  int count = 0;
  std::vector<bool> bits = std::vector<bool>(W * H);
  // The share of the two masks' pixels that both cover.
  float Overlap(const Mask& o) const {
    int both = 0, either = 0;
    for (size_t i = 0; i < bits.size(); ++i) {
      both += bits[i] && o.bits[i];
      either += bits[i] || o.bits[i];
    }
    return either ? static_cast<float>(both) / either : 1.0f;
  }
};

class StageRenderTest : public ::testing::Test {
 protected:
  Picture Draw() {
    Picture p;
    p.rgba = testsupport::DrawOffscreen(renderer, W, H, "stage_" + std::to_string(mShot++));
    return p;
  }
  // What the renderers under `node` cover now: the picture with and without them.
  Mask Covered(eng::Node* node) {
    const Picture with = Draw();
    auto renderers = node->GetComponentsInChildren<eng::MeshRenderer>(false);
    for (auto* r : renderers) r->SetEnabled(false);
    const Picture without = Draw();
    for (auto* r : renderers) r->SetEnabled(true);
    Mask m;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (with.Diff(without, x, y) > 30) {
          m.bits[static_cast<size_t>(y) * W + x] = true;
          ++m.count;
        }
      }
    }
    return m;
  }

  testsupport::GLContext gl;
  LevelFixture lv{0, 0};
  eng::Renderer renderer;
  eng::UIRenderer ui{renderer};
  int mShot = 0;
};

TEST_F(StageRenderTest, TheNinjaAndTheRingsShowOnTheStage) {
  REQUIRE_GL(gl);
  const Mask ninja = Covered(lv.player()->node());
  EXPECT_GT(ninja.count, 150);  // a figure, not a speck, in a 320 x 180 picture
  game::Spawn* spawn = lv.game()->currentSpawn();
  for (auto& ring : spawn->ranges) {
    const Mask m = Covered(ring->node());
    EXPECT_GT(m.count, 40) << ring->node()->name();
  }
  // Not blank: sky and ground differ, so a good share of the picture is unlike its corner.
  const Picture p = Draw();
  const Picture corner = p.At(0, 0);
  int unlike = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) unlike += p.Diff(corner, x, y) > 30;
  }
  EXPECT_GT(unlike, W * H / 4);
}

TEST_F(StageRenderTest, TheNinjasPixelsMoveDuringAJump) {
  REQUIRE_GL(gl);
  const Mask standing = Covered(lv.player()->node());
  lv.Down();
  lv.Run(0.4f);
  lv.Up();
  lv.Run(0.35f);
  const Mask rising = Covered(lv.player()->node());
  lv.Run(0.35f);
  const Mask later = Covered(lv.player()->node());
  ASSERT_GT(standing.count, 0);
  ASSERT_GT(rising.count, 0);
  ASSERT_GT(later.count, 0);
  // The camera follows the jump, so the figure turns and moves on the picture rather
  // than leaving it: most of its pixels change from one moment to the next.
  EXPECT_LT(standing.Overlap(rising), 0.5f);
  EXPECT_LT(rising.Overlap(later), 0.5f);
}

// The main camera clears only depth: the sky, the sea and the deck must cover every
// pixel of its view, at every moment of play and on every screen shape, or the last
// frame would show through. The target starts in a colour no scenery has.
TEST(StageCoverageTest, TheSceneryFillsTheMainCamerasViewThroughoutPlay) {
  struct Screen {
    int width, height;
  };
  // A desktop window, a 16:9 phone held upright and a tall 1:2 phone.
  for (const Screen screen : {Screen{320, 180}, Screen{180, 320}, Screen{160, 320}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    testsupport::GLContext gl;
    REQUIRE_GL(gl);
    LevelFixture lv(0, 0, false, [&](eng::Engine& e) {
      e.screen().width = screen.width * 4;
      e.screen().height = screen.height * 4;
    });
    eng::Camera* main = nullptr;
    for (eng::Camera* c : eng::Camera::allCameras()) {
      if (c->node()->name() == "Main Camera") main = c;
    }
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->clearFlags, eng::CameraClearFlags::Depth);
    eng::Renderer renderer;
    eng::UIRenderer ui{renderer};
    eng::RenderTexture target(screen.width, screen.height, 24);
    const eng::Color marker(1, 0, 1, 1);
    int worst = 0;
    const auto check = [&] {
      eng::GraphicsDevice::SetRenderTarget(&target);
      eng::GraphicsDevice::Clear(true, false, marker);
      renderer.Render(screen.width, screen.height, target.Framebuffer());
      std::vector<uint8_t> rgba;
      ASSERT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
      int shown = 0;
      for (size_t i = 0; i < rgba.size(); i += 4) shown += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
      worst = std::max(worst, shown);
    };
    // Standing, then a short hop, a full squat with a long tuck (the camera's highest
    // and widest moments) and whatever follows the landing or the crash.
    struct Jump {
      float squat, tuckAfter, tuckFor;
    };
    check();
    for (const Jump j : {Jump{0.15f, -1, 0}, Jump{1.0f, 0.25f, 0.8f}}) {
      lv.Jump(j.squat, j.tuckAfter, j.tuckFor);
      for (int frame = 0; frame < 240; ++frame) {
        lv.Frames(1);
        if (frame % 6 == 0) check();
      }
    }
    EXPECT_EQ(worst, 0) << "pixels of the view that nothing drew";
  }
}

}  // namespace
