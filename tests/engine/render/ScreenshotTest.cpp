/*
 * Runs the built game as a separate process and checks its screenshot option from outside. SetUp
 * writes a one-scene resource tree, Run launches the executable on it, and the tests judge the
 * exit code, the decoded PNG or the captured output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace {

// Runs the game executable on a scene of a temporary resource tree.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("scenes/index.json", R"({"scenes": ["scenes/Shot"]})");
    dir.Write("scenes/Shot.json", R"({"name": "Shot", "nodes": [
      {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera", "backgroundColor": "#102030", "fieldOfView": 40}]},
      {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Light"}]},
      {"name": "Box", "rotation": [25, 35, 0], "components": [{"type": "MeshRenderer", "mesh": {"shape": "box"},
        "material": {"shader": "Standard", "_Color": "#d04020"}}]}]})");
  }
  int Run(const std::string& args) {
    // Both output streams go to out.txt, which the next Run in the same test overwrites, so read
    // it before running again.
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen \"") + DOJOFLIP_BINARY + "\" --resource-root \"" +
                            dir.path() + "\" " + args + " > \"" + dir.File("out.txt") + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code; a process ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  testsupport::TempDir dir;
};

TEST_F(ScreenshotTest, WritesANonBlankPngOfTheScene) {
  const std::string out = dir.File("shot.png");
  ASSERT_EQ(Run("--screenshot \"" + out + "\" --scene 0 --after 0.5 --size 160x90"), 0);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(eng::Image::LoadPng(out, w, h, rgba, error)) << error;
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 90);
  std::set<uint32_t> colours;
  // Packs red, green and blue into one key and leaves alpha out.
  for (size_t i = 0; i < rgba.size(); i += 4) colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
  EXPECT_GT(colours.size(), 3u);
  // Rows are written top first: the top-left corner is background, the middle is the box.
  EXPECT_EQ(rgba[0], 0x10);
  EXPECT_EQ(rgba[2], 0x30);
  // Row 45, column 80 of the 160-wide image: pixel 7280, byte 29120.
  const uint8_t* centre = &rgba[(45 * 160 + 80) * 4];
  EXPECT_GT(centre[0], 100);
  EXPECT_GT(centre[0], centre[2]);
}

TEST_F(ScreenshotTest, AnUnwritableOutputFailsWithAMessage) {
  // Nothing creates missing/dir, so the PNG has no directory to go in.
  EXPECT_NE(Run("--screenshot \"" + dir.File("missing/dir/shot.png") + "\""), 0);
  std::string text;
  FILE* f = std::fopen(dir.File("out.txt").c_str(), "r");
  ASSERT_TRUE(f);
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  std::fclose(f);
  EXPECT_NE(text.find("screenshot failed"), std::string::npos) << text;
}

// The index lists one scene, so 0 is its only valid position.
TEST_F(ScreenshotTest, AMissingSceneFails) { EXPECT_NE(Run("--screenshot \"" + dir.File("x.png") + "\" --scene 7"), 0); }

}  // namespace
