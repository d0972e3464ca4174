/*
 * Checks that a camera's field of view is widened once, at its start, on portrait screens taller
 * than 16:9 and landscape screens squarer than 16:9, and stays as authored on the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/world/FOVAdjustor.h"
#include "tests/game/world/WorldScene.h"

namespace {

TEST(FOVAdjustorTest, TallPortraitAndSquareLandscapeScreensSeeMore) {
  struct Case {
    int width, height;
    float fieldOfView;
  };
  // The factor is the screen's height over the 16:9 height for its width: 1440 / 1280 = 1.125 and
  // 2340 / 1920 = 1.21875.
  const Case cases[] = {
      {720, 1280, 60},            // 16:9 portrait: as authored
      {1080, 1920, 60},           // the same shape, more pixels
      {720, 1440, 60 * 1.125f},   // 2:1 portrait
      {1080, 2340, 60 * 1.21875f},
      {768, 1024, 60},            // squarer portrait: never narrower than authored
      {1280, 720, 60},            // 16:9 landscape
      {1024, 768, 80},            // 4:3 landscape: 768 / 576
      {2160, 1080, 60},           // wider landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    testsupport::WorldScene world;
    world.Start(c.width, c.height);
    eng::Node* n = world.Build(R"({"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60},
        {"type": "FOVAdjustor"}]})");
    world.Frames(1);
    EXPECT_NEAR(n->GetComponent<eng::Camera>()->fieldOfView, c.fieldOfView, 1e-3f);
    world.Frames(3);  // only once, when the camera starts
    // A factor applied again would show here: 80 would grow to about 106.7.
    EXPECT_NEAR(n->GetComponent<eng::Camera>()->fieldOfView, c.fieldOfView, 1e-3f);
  }
}

TEST(FOVAdjustorTest, AnUnusableScreenSizeKeepsTheAuthoredView) {
  // A zero width or height gives the neutral factor 1.
  EXPECT_EQ(game::FOVAdjustor::Factor(0, 1280, false), 1);
  EXPECT_EQ(game::FOVAdjustor::Factor(720, 0, true), 1);
}

}  // namespace
