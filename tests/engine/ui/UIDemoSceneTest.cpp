#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace {

// The executable's screenshot of the UI demo scene (tests/data/uidemo): every sprite
// it names is in the baked atlas, and the screen shows the widgets where they are laid out.
class UIDemoSceneTest : public ::testing::Test {
 protected:
  int Run(const std::string& args) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"") + DOJOFLIP_BINARY +
                            "\" --resource-root \"" + DOJOFLIP_TEST_DATA + "/uidemo\" " + args + " > \"" +
                            dir.File("out.txt") + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::string text;
    if (FILE* f = std::fopen(dir.File("out.txt").c_str(), "r")) {
      char buf[512];
      while (std::fgets(buf, sizeof buf, f)) text += buf;
      std::fclose(f);
    }
    return text;
  }
  testsupport::TempDir dir;
};

TEST_F(UIDemoSceneTest, TheScreenshotShowsTheUIOverTheSceneWithNoMissingArt) {
  const std::string out = dir.File("ui.png");
  ASSERT_EQ(Run("--screenshot \"" + out + "\" --scene 0 --size 640x360"), 0) << Output();
  EXPECT_EQ(Output().find("[error]"), std::string::npos) << Output();
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(eng::Image::LoadPng(out, w, h, rgba, error)) << error;
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 360);
  auto px = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
  // The sky of the 3D camera at the top, between the HUD groups.
  const uint8_t* sky = px(320, 10);
  EXPECT_NEAR(sky[0], 0x8f, 3);
  EXPECT_NEAR(sky[2], 0xff, 3);
  // The dialog's cream card, left of its score bar (the canvas is at half scale).
  const uint8_t* card = px(195, 170);
  EXPECT_GT(card[0], 235);
  EXPECT_GT(card[1], 220);
  EXPECT_GT(card[2], 180);
  EXPECT_LT(card[2], card[0]);
  // The green NEXT button, and the gold coin of the HUD.
  const uint8_t* next = px(410, 270);
  EXPECT_GT(next[1], next[0] + 40);
  EXPECT_GT(next[1], next[2] + 40);
  const uint8_t* coin = px(23, 25);
  EXPECT_GT(coin[0], 200);
  EXPECT_GT(coin[1], 140);
  EXPECT_LT(coin[2], 90);
}

}  // namespace
