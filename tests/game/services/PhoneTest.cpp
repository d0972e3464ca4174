/*
 * Checks the metrics that Phone derives from an engine's screen: orientation, canvas size, axis
 * and dpi scales, and the low-memory flag. InitOn starts an engine, writes the memory figures into
 * its screen and calls Phone::Init, and the tests then read Phone's static getters. Init must come
 * last in that sequence, because it keeps what it first reads. The closing tests cover an unusable
 * size and the defaults that hold before any successful Init.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/Phone.h"
#include "support/EngineFixture.h"

using game::Phone;

namespace {

class PhoneTest : public ::testing::Test {
 protected:
  // An engine with this screen, and Phone initialised from it.
  eng::Engine& InitOn(int width, int height, float dpi = 0, int systemMB = 4096, int graphicsMB = 1024) {
    eng::EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.dpi = dpi;
    eng::Engine& e = fx.Start(config);
    // The config set up here carries only size and dpi, so the memory figures go straight into the
    // running engine's screen, before Init reads them.
    e.screen().systemMemoryMB = systemMB;
    e.screen().graphicsMemoryMB = graphicsMB;
    Phone::Init();
    return e;
  }
  testsupport::EngineFixture fx;
};

TEST_F(PhoneTest, TheCanvasKeepsTheReferenceSizeOnItsShortOrLongSide) {
  struct Case {
    int width, height;
    bool landscape;
    float canvasW, canvasH, xScale, yScale;
  };
  // The canvas keeps 720 on the short side or 1280 on the long one, whichever leaves it no smaller
  // than the reference. 2160 x 1080 is wider than 16:9, so the height stays 720 and the width is
  // 720 * 2160 / 1080 = 1440; 1024 x 768 keeps 1280 and gets 1280 * 768 / 1024 = 960. The axis
  // scales divide the reference size, not the canvas, by the screen.
  const Case cases[] = {
      {2160, 1080, true, 1440, 720, 1280.0f / 2160, 720.0f / 1080},   // longer than 16:9
      {1024, 768, true, 1280, 960, 1280.0f / 1024, 720.0f / 768},     // squarer than 16:9
      {1280, 720, true, 1280, 720, 1, 1},                             // exactly 16:9
      {1080, 2160, false, 720, 1440, 720.0f / 1080, 1280.0f / 2160},  // tall portrait
      {768, 1024, false, 960, 1280, 720.0f / 768, 1280.0f / 1024},    // square portrait
  };
  // Starting a new engine has to make Phone ready for another Init, or the later cases would still
  // see the first screen.
  for (const Case& c : cases) {
    InitOn(c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(Phone::IsLandScape(), c.landscape);
    EXPECT_NEAR(Phone::ScaledWidth(), c.canvasW, 1e-3);
    EXPECT_NEAR(Phone::ScaledHeight(), c.canvasH, 1e-3);
    EXPECT_FLOAT_EQ(Phone::XScale(), c.xScale);
    EXPECT_FLOAT_EQ(Phone::YScale(), c.yScale);
  }
}

TEST_F(PhoneTest, DragsScaleByAxisOrByDpi) {
  // Both axis scales are 1280 / 2560 = 720 / 1440 = 0.5, so 100 becomes 50. At 300 dpi the dpi
  // scale is 0.5 too, and a negative drag keeps its sign.
  InitOn(2560, 1440, 300);
  const eng::Vec2 d = Phone::ScaleVector2(eng::Vec2(100, 100));
  EXPECT_FLOAT_EQ(d.x, 50);
  EXPECT_FLOAT_EQ(d.y, 50);
  EXPECT_FLOAT_EQ(Phone::ScaleVector2ByDpi(eng::Vec2(10, -4)).x, 5);
  EXPECT_FLOAT_EQ(Phone::ScaleVector2ByDpi(eng::Vec2(10, -4)).y, -2);
}

TEST_F(PhoneTest, WithoutADpiTheDpiScaleIsTheSmallerAxisScale) {
  // The dpi stays 0 here. The axis scales are 1280 / 1024 = 1.25 and 720 / 768 = 0.9375, and the
  // second is taken.
  InitOn(1024, 768);
  EXPECT_FLOAT_EQ(Phone::DpiScale(), 720.0f / 768);
}

TEST_F(PhoneTest, LittlePhonesHaveLittleSystemOrGraphicsMemory) {
  struct Case {
    int systemMB, graphicsMB;
    bool little;
  };
  // Either figure alone makes a phone little, and the limits themselves are enough: 800 and 100
  // pass, 799 or 99 do not.
  for (const Case& c : {Case{768, 1024, true}, Case{800, 100, false}, Case{4096, 99, true}, Case{799, 512, true}}) {
    InitOn(1280, 720, 0, c.systemMB, c.graphicsMB);
    EXPECT_EQ(Phone::IsLittlePhone(), c.little) << c.systemMB << " MB, " << c.graphicsMB << " MB";
  }
}

TEST_F(PhoneTest, OnlyTheFirstInitCounts) {
  eng::Engine& e = InitOn(2160, 1080);
  // A second reading would give a 1280 x 960 canvas and a little phone, so the old values below
  // prove that it was ignored.
  e.screen().width = 1024;
  e.screen().height = 768;
  e.screen().systemMemoryMB = 256;
  Phone::Init();
  EXPECT_NEAR(Phone::ScaledWidth(), 1440, 1e-3);
  EXPECT_FALSE(Phone::IsLittlePhone());
}

TEST_F(PhoneTest, AnUnusableScreenSizeKeepsTheReferenceCanvasWithAWarning) {
  // A zero width allows no ratio, yet Init still counts as done.
  InitOn(0, 720);
  eng::LogCapture& log = fx.log;
  EXPECT_TRUE(Phone::initialized());
  EXPECT_FLOAT_EQ(Phone::ScaledWidth(), 1280);
  EXPECT_FLOAT_EQ(Phone::ScaledHeight(), 720);
  EXPECT_FLOAT_EQ(Phone::XScale(), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(PhoneTest, BeforeInitAndWithNoEngineTheMetricsAreTheDefaults) {
  auto defaults = [] {
    EXPECT_FALSE(Phone::initialized());
    EXPECT_TRUE(Phone::IsLandScape());
    EXPECT_FLOAT_EQ(Phone::ScaledWidth(), 1280);
    EXPECT_FLOAT_EQ(Phone::ScaledHeight(), 720);
    EXPECT_FLOAT_EQ(Phone::XScale(), 1);
    EXPECT_FLOAT_EQ(Phone::DpiScale(), 1);
    EXPECT_FALSE(Phone::IsLittlePhone());
  };
  eng::EngineConfig config;
  // A portrait screen differs from the landscape defaults, so values taken from it without Init
  // would show up.
  config.screenWidth = 1080;
  config.screenHeight = 2160;
  fx.Start(config);
  defaults();
  fx.engine.reset();
  // With no engine to read, Init must leave Phone uninitialised.
  Phone::Init();
  defaults();
}

}  // namespace
