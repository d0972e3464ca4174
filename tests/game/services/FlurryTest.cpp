/*
 * Sends analytics events through Flurry and reads back what reached the desktop host as triples of
 * title, name and value. Events marked as once leave a key in the preferences, and that key is
 * what holds back a repeat. Layer events add a block number to the name, computed from the level.
 * The fixture installs the host after the engine has started, and the last test leaves it out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/host/DesktopHost.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "support/EngineFixture.h"

using eng::DesktopHost;
using game::Flurry;
using game::FlurryKey;

namespace {

class FlurryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.Start();
    // The raw pointer is taken before ownership moves to the engine. It is valid only while the
    // engine keeps this host.
    auto h = std::make_unique<DesktopHost>(fx.dir.File("analytics.jsonl"));
    host = h.get();
    fx.engine->SetHost(std::move(h));
  }
  std::vector<DesktopHost::Triple> sent() const { return host->analytics(); }
  testsupport::EngineFixture fx;
  DesktopHost* host = nullptr;
};

TEST_F(FlurryTest, APlainEventSendsItsTriple) {
  Flurry::LogEvent(FlurryKey::AD, FlurryKey::AD_PAGE_SUM, 1);
  Flurry::LogEvent(FlurryKey::RETENTION, FlurryKey::USER, FlurryKey::RETURN);
  // Values arrive as text, whether they were given as a number or a string: 1 becomes "1".
  EXPECT_EQ(sent(), (std::vector<DesktopHost::Triple>{{"Ad", "ad_page_sum", "1"}, {"Retention", "user", "return"}}));
  // The desktop host also appends them as JSON lines.
  std::ifstream in(fx.dir.File("analytics.jsonl"));
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line), (nlohmann::json{{"title", "Ad"}, {"name", "ad_page_sum"}, {"value", "1"}}));
}

TEST_F(FlurryTest, AOnceEventIsSentOncePerValueAndRemembered) {
  Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_EASY, 3);
  // The key joins the event name and the value, so progress_easy_3 blocks a second 3 while 4 is
  // still sent.
  EXPECT_EQ(fx.engine->prefs().GetInt("progress_easy_3"), 1);
  Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_EASY, 3);
  Flurry::LogOnceEvent(FlurryKey::PROGRESS, FlurryKey::PROGRESS_EASY, 4);
  EXPECT_EQ(sent(), (std::vector<DesktopHost::Triple>{{"Progress", "progress_easy", "3"},
                                                       {"Progress", "progress_easy", "4"}}));
}

TEST_F(FlurryTest, LayerEventsCarryTheLevelsBlockOfFifty) {
  struct Case {
    int num;
    const char* name;
  };
  // Blocks hold fifty levels and count from 1, which matches (num - 1) / 50 + 1: 50 gives 1, 51
  // gives 2, 100 gives 2 and 119 gives 3.
  for (const Case& c : {Case{1, "level_start_1"}, Case{50, "level_start_1"}, Case{51, "level_start_2"},
                        Case{100, "level_start_2"}, Case{119, "level_start_3"}}) {
    Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_START, c.num, c.num);
    ASSERT_FALSE(sent().empty());
    // Events pile up across the cases, so the last one belongs to this case.
    EXPECT_EQ(sent().back(), (DesktopHost::Triple{"Level_new", c.name, std::to_string(c.num)})) << c.num;
  }
}

TEST_F(FlurryTest, AOnceLayerEventIsKeyedWithoutTheLayer) {
  // Level 51 is in block 2, which appears in the name that is sent but not in the stored key.
  Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_FIRST_PLAY, 51, 51);
  Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_FIRST_PLAY, 51, 51);
  EXPECT_TRUE(fx.engine->prefs().HasKey("level_firstPlay_51"));
  EXPECT_FALSE(fx.engine->prefs().HasKey("level_firstPlay_2_51"));
  EXPECT_EQ(sent(), (std::vector<DesktopHost::Triple>{{"Level_new", "level_firstPlay_2", "51"}}));
}

TEST(FlurryNoHostTest, WithoutAHostNothingIsSentButOnceKeysAreStillClaimed) {
  testsupport::EngineFixture fx;
  fx.Start();
  // No host is set here. The event goes nowhere, yet its key is stored as if it had been sent.
  Flurry::LogOnceEvent(FlurryKey::TUTORIAL, FlurryKey::FIRST_ENTER, "start");
  EXPECT_TRUE(fx.engine->prefs().HasKey("firstEnter_start"));
}

}  // namespace
