// The tutorial as the player sees it, drawn offscreen from the real game booted into
// its first launch: the world shows only through the framed display, the right way
// up, and fills the view once the screen has grown. DOJOFLIP_TEST_SHOTS=dir saves
// each picture as a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRenderer.h"
#include "support/GLContext.h"
#include "support/Offscreen.h"
#include "support/TutorialFixture.h"

using game::TutorialUI;
using testsupport::TutorialFixture;

namespace {

constexpr int W = 640, H = 360;

struct Picture {
  std::vector<uint8_t> rgba;
  // Mean colour of a rectangle given in shares of the picture (0..1, y down).
  eng::Vec3 Mean(float x0, float y0, float x1, float y1) const {
    eng::Vec3 sum(0);
    int n = 0;
    for (int y = static_cast<int>(y0 * H); y < static_cast<int>(y1 * H); ++y) {
      for (int x = static_cast<int>(x0 * W); x < static_cast<int>(x1 * W); ++x) {
        const size_t i = (static_cast<size_t>(y) * W + x) * 4;
        sum += eng::Vec3(rgba[i], rgba[i + 1], rgba[i + 2]);
        ++n;
      }
    }
    return n ? sum / static_cast<float>(n) : sum;
  }
};

// The UI camera's clear colour (#2a1c3a): what shows where nothing is drawn.
const eng::Vec3 kClear(0x2a, 0x1c, 0x3a);

bool IsClear(const eng::Vec3& c) { return glm::length(c - kClear) < 6; }

class TutorialRenderTest : public ::testing::Test {
 protected:
  Picture Draw(const std::string& name) {
    Picture p;
    p.rgba = testsupport::DrawOffscreen(renderer, W, H, "tutorial_" + name);
    return p;
  }

  testsupport::GLContext gl{W, H};
  TutorialFixture t{TutorialFixture::Start::FirstLaunch, 0, W, H};
  eng::Renderer renderer;
  eng::UIRenderer ui{renderer};
};

TEST_F(TutorialRenderTest, TheWorldShowsThroughTheFramedScreenAndThenFillsTheView) {
  REQUIRE_GL(gl);
  ASSERT_TRUE(t.RunUntilStarted());
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::WELCOME, 1));
  t.Run(0.5f);
  // The welcome: the world camera draws only into the display's texture, which is
  // not shown yet, so beside the closed frame lies the bare background.
  const Picture welcome = Draw("1_welcome");
  EXPECT_TRUE(IsClear(welcome.Mean(0.02f, 0.4f, 0.3f, 0.9f)));
  EXPECT_TRUE(IsClear(welcome.Mean(0.7f, 0.4f, 0.98f, 0.9f)));

  // Open, not grown yet: the world inside the frame, the right way up (the sky above
  // is bluer than the wooden deck below), the background around it.
  ASSERT_TRUE(t.RunUntil([&] { return t.ui()->panel->node()->activeInHierarchy(); }, 6));
  t.Run(0.4f);
  const Picture open = Draw("2_open");
  const eng::Vec3 sky = open.Mean(0.35f, 0.2f, 0.65f, 0.26f);
  const eng::Vec3 deck = open.Mean(0.35f, 0.72f, 0.65f, 0.78f);
  EXPECT_FALSE(IsClear(sky));
  EXPECT_FALSE(IsClear(deck));
  EXPECT_GT(sky.z - sky.x, deck.z - deck.x + 20) << "sky " << sky.x << "," << sky.y << "," << sky.z << " deck " << deck.x
                                                 << "," << deck.y << "," << deck.z;
  EXPECT_TRUE(IsClear(open.Mean(0.0f, 0.3f, 0.05f, 0.7f)));

  // A freeze with its warning, over the world that now fills the view to the corners.
  ASSERT_TRUE(t.RunUntilGuided());
  t.Down();
  t.Run(0.3f);
  t.Up();
  ASSERT_EQ(t.hintText(), TutorialUI::DONT_RELEASE);
  t.Run(0.5f);
  const Picture freeze = Draw("3_freeze");
  for (const auto& corner : {freeze.Mean(0, 0.9f, 0.03f, 1), freeze.Mean(0.97f, 0.9f, 1, 1),
                             freeze.Mean(0, 0.4f, 0.03f, 0.6f), freeze.Mean(0.97f, 0.4f, 1, 0.6f)}) {
    EXPECT_FALSE(IsClear(corner));
  }
  t.Down();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::RELEASE_TO_JUMP, 2));
  t.Up();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::PRESS_TO_TUCK, 2));
  t.Down();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::RELEASE_AND_LAND, 2));
  Draw("4_release_and_land");
  t.Up();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::WELL_DONE, 1));
  t.Run(0.3f);
  const Picture wellDone = Draw("5_well_done");

  // The completion panel covers the middle of the view.
  ASSERT_TRUE(t.RunUntil([&] { return TutorialFixture::Shown(t.ui()->uiComplete); }, 4));
  t.Run(0.6f);
  const Picture complete = Draw("6_complete");
  EXPECT_GT(glm::length(complete.Mean(0.3f, 0.35f, 0.7f, 0.65f) - wellDone.Mean(0.3f, 0.35f, 0.7f, 0.65f)), 30);
}

}  // namespace

namespace {

// Once the display covers the view the camera films straight to the screen; the
// picture must not jump: it matches the one the grown display showed.
TEST(TutorialDirectRenderTest, FilmingStraightToTheScreenShowsWhatTheGrownDisplayShowed) {
  testsupport::GLContext gl{W, H};
  REQUIRE_GL(gl);
  std::vector<Picture> pictures;
  for (bool direct : {false, true}) {
    TutorialFixture t{TutorialFixture::Start::Alone, 0, W, H};
    eng::Renderer renderer;
    eng::UIRenderer ui{renderer};
    t.ui()->drawDirectWhenGrown = direct;
    // Without the overlay's widgets: only the world shows.
    t.ui()->hint->transform()->SetLocalScale(eng::Vec3(0));
    for (eng::Node* n : {t.ui()->hand.get(), t.ui()->hand2.get()}) n->transform()->SetLocalScale(eng::Vec3(0));
    ASSERT_TRUE(t.RunUntilGuided());
    t.Run(0.2f);
    ASSERT_EQ(t.ui()->drawsDirect(), direct);
    Picture p;
    p.rgba = testsupport::DrawOffscreen(renderer, W, H, std::string("tutorial_grown_") + (direct ? "direct" : "display"));
    pictures.push_back(std::move(p));
  }
  double diff = 0;
  for (size_t i = 0; i < pictures[0].rgba.size(); i += 4) {
    for (int k = 0; k < 3; ++k) diff += std::abs(pictures[0].rgba[i + k] - pictures[1].rgba[i + k]);
  }
  diff /= W * H * 3.0;
  // About 2 levels of 255 from the display's resampling; a view left unnarrowed
  // differs by about 5.
  EXPECT_LT(diff, 3.0);
}

}  // namespace
