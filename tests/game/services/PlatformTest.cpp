/*
 * Checks the bridge between the game and its host. Calls go out through Platform's static
 * functions to the engine's host, which a DesktopHost records by method name; callbacks come back
 * as messages posted to the node named Platform and run the handlers assigned there. Without a
 * host, or without an engine, queries give fixed fallbacks. The tests also pin down that there is
 * one bridge at a time and when it speaks to the host by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "game/services/Platform.h"
#include "support/EngineFixture.h"

using eng::DesktopHost;
using game::Platform;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { fx.Start(); }
  // The engine takes ownership of the host. The reference stays good after the move because only
  // the pointer changes hands, but it must not be used once the engine is gone.
  DesktopHost& UseDesktopHost() {
    auto h = std::make_unique<DesktopHost>();
    DesktopHost& ref = *h;
    fx.engine->SetHost(std::move(h));
    return ref;
  }
  testsupport::EngineFixture fx;
};

TEST_F(PlatformTest, WithoutAHostEveryQueryTakesItsFallback) {
  EXPECT_FALSE(Platform::hasActivity());
  EXPECT_FALSE(Platform::IsVideoAdsReady());
  EXPECT_FALSE(Platform::HasInterstitialAdsReady());
  EXPECT_EQ(Platform::GetTestType(), 2);
  EXPECT_EQ(Platform::GetLevelType(), 0);
  EXPECT_TRUE(Platform::CheckNetworkAccess());
  EXPECT_EQ(Platform::GetPhoneModel(), "");
  EXPECT_EQ(Platform::GetPhoneMemory(), 400);
  EXPECT_EQ(Platform::GetAPILevel(), 26);
  // The size comes from the engine's own screen when no host can answer, not from a constant.
  EXPECT_EQ(Platform::GetScreenWidth(), fx.engine->screen().width);
  EXPECT_EQ(Platform::GetScreenHeight(), fx.engine->screen().height);
  // These return nothing to check; the test is that they can be called with no host.
  Platform::ShowVideoAds();
  Platform::FlurryLogEventMap("a", "b", "c");
}

TEST_F(PlatformTest, CallsReachTheHostByMethodName) {
  DesktopHost& host = UseDesktopHost();
  host.state().testType = 1;
  host.state().videoReady = true;
  EXPECT_EQ(Platform::GetTestType(), 1);
  EXPECT_TRUE(Platform::IsVideoAdsReady());
  Platform::ForceShowAdsBannner();
  Platform::ForceHideAdsBannner();
  Platform::HideFakeLoading();
  Platform::Rating();
  // The host sees its own method names, which differ from Platform's, and queries are recorded
  // along with commands, in call order.
  EXPECT_EQ(host.calls(), (std::vector<std::string>{"getTestType", "internalIsVideoAdsReady", "internalShowAdsBanner",
                                                    "internalHideAdsBanner", "internalHideFakeLoading",
                                                    "internalRating"}));
}

TEST_F(PlatformTest, HostCallbacksRunTheAssignedHandlersWhichStayAssigned) {
  DesktopHost& host = UseDesktopHost();
  // Messages find their receiver by node name, so the node has to be called exactly Platform.
  eng::Node::Create("Platform")->AddComponent<Platform>();
  int interstitial = 0, video = 0, skipped = 0;
  Platform::interstitialAdClosed = [&] { ++interstitial; };
  Platform::videoAdsClosed = [&] { ++video; };
  host.PostMessage("Platform", "VideoAdsClosedCallBack", "video");
  host.PostMessage("Platform", "InterstitialAdClosedCallBack", "interstitial");
  // No handler has been assigned for the skipped and ready messages yet, so these two must pass
  // without effect.
  host.PostMessage("Platform", "VideoAdsSkippedCallBack", "video");
  host.PostMessage("Platform", "VideoAdsReadyCallBack", "video");
  fx.Frames(1);
  EXPECT_EQ(interstitial, 1);
  EXPECT_EQ(video, 1);
  // The handler was assigned once and must run again, so a caller that wants it for one advert
  // only has to replace it.
  host.PostMessage("Platform", "VideoAdsClosedCallBack", "video");
  fx.Frames(1);
  EXPECT_EQ(video, 2);
  Platform::videoAdsSkipped = [&] { ++skipped; };
  host.PostMessage("Platform", "VideoAdsSkippedCallBack", "video");
  fx.Frames(1);
  EXPECT_EQ(skipped, 1);
}

TEST_F(PlatformTest, ADemoVideoReportsClosedAfterItsCountdown) {
  DesktopHost& host = UseDesktopHost();
  host.state().demo = true;
  host.state().videoReady = true;
  eng::Node::Create("Platform")->AddComponent<Platform>();
  int rewarded = 0;
  Platform::videoAdsClosed = [&] { ++rewarded; };
  ASSERT_TRUE(Platform::IsVideoAdsReady());
  Platform::ShowVideoAds();
  // Showing the advert uses up its readiness.
  EXPECT_FALSE(Platform::IsVideoAdsReady());
  // The first run stops half a second short of the countdown and the second ends half a second
  // past it, so the report must fall between them.
  fx.engine->Run(host.demoAdvertSeconds - 0.5f);
  EXPECT_EQ(rewarded, 0);
  fx.engine->Run(1.0f);
  EXPECT_EQ(rewarded, 1);
}

TEST_F(PlatformTest, InstanceFindsOrMakesTheRunWideBridge) {
  Platform* made = Platform::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node()->name(), "Platform");
  // A bridge made on demand goes into the run-wide scene, not the active one.
  EXPECT_EQ(made->node()->scene(), fx.engine->scenes().runWideScene());
  EXPECT_EQ(Platform::Instance(), made);
}

TEST_F(PlatformTest, ASecondBridgeIsDestroyedWithAWarning) {
  eng::LogCapture log;
  Platform* first = eng::Node::Create("Platform")->AddComponent<Platform>();
  // The Ref turns false when its node is destroyed, which shows that the duplicate's whole node
  // goes and not just the component.
  eng::Ref<eng::Node> second(eng::Node::Create("Another"));
  second->AddComponent<Platform>();
  fx.Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Platform::Instance(), first);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "There is already an instance created (Platform). Destroying new one."));
}

TEST_F(PlatformTest, NotificationsFollowStartFocusAndQuit) {
  DesktopHost& host = UseDesktopHost();
  eng::Node::Create("Platform")->AddComponent<Platform>();
  // The first frame accounts for keepScreenOn and the first cancelNotification. Losing focus then
  // sets the alarm, regaining it cancels, and quitting sets it again, which gives the five calls
  // below.
  fx.Frames(1);
  fx.engine->SetFocus(false);
  fx.engine->SetFocus(true);
  fx.engine->Quit();
  EXPECT_EQ(host.calls(), (std::vector<std::string>{"keepScreenOn", "cancelNotification", "setNotificationAlarm",
                                                    "cancelNotification", "setNotificationAlarm"}));
}

// The desktop window turns the request into holding off the screensaver.
TEST_F(PlatformTest, TheBridgeAsksTheHostOnceToKeepTheScreenOn) {
  DesktopHost& host = UseDesktopHost();
  int keptOn = 0;
  host.onKeepScreenOn = [&] { ++keptOn; };
  eng::Node::Create("Platform")->AddComponent<Platform>();
  // This second bridge is a duplicate, and it must not repeat the request before it is destroyed.
  eng::Node::Create("Another")->AddComponent<Platform>();
  fx.Frames(2);
  EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "keepScreenOn"), 1);
  EXPECT_EQ(host.calls().front(), "keepScreenOn");
  EXPECT_EQ(keptOn, 1);
}

TEST_F(PlatformTest, WithNoEngineThereIsNoBridgeAndEveryCallTakesItsFallback) {
  fx.engine.reset();
  int closed = 0;
  // With no engine the assignment is dropped: the handler still tests false, and calling it does
  // nothing instead of throwing as an empty std::function would.
  Platform::videoAdsClosed = [&] { ++closed; };
  EXPECT_FALSE(Platform::videoAdsClosed);
  Platform::videoAdsClosed();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(Platform::Instance(), nullptr);
  EXPECT_FALSE(Platform::hasActivity());
  EXPECT_EQ(Platform::GetTestType(), 2);
  // There is no engine screen to ask here, so the size falls back to 1280 x 720.
  EXPECT_EQ(Platform::GetScreenWidth(), 1280);
  EXPECT_EQ(Platform::GetScreenHeight(), 720);
  Platform::KeepScreenOn();
  Platform::ShowVideoAds();
}

}  // namespace
