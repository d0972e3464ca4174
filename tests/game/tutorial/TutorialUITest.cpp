// The tutorial overlay in the real game: the welcome timetable, the framed screen, the
// guided flip with its freezes and hints, the completion panel, the way out and the
// once-only analytics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "game/world/PlayerState.h"
#include "support/TutorialFixture.h"

using game::TutorialUI;
using testsupport::TutorialFixture;
using Start = TutorialFixture::Start;

namespace {

constexpr float kFrame = TutorialFixture::kFrame;

// Runs until `seconds` of game time after `from`.
void RunTo(TutorialFixture& t, float from, float seconds) {
  t.RunUntil([&] { return t.now() >= from + seconds - 1e-4f; }, seconds + 1);
}

float X(const eng::Ref<eng::Sprite>& s) { return s->node()->transform()->localPosition().x; }

TEST(TutorialUITest, TheTimetableGreetsOpensAndGrowsTheScreenThenWaitsForThePress) {
  struct Case {
    Start how;
    const char* greeting;
    bool back;
  };
  for (const Case& c : {Case{Start::FirstLaunch, TutorialUI::WELCOME, false},
                        Case{Start::Replay, TutorialUI::WELCOME_BACK, true},
                        Case{Start::Alone, TutorialUI::WELCOME_BACK, false}}) {
    SCOPED_TRACE(c.greeting + std::string(c.back ? ", back button" : ""));
    TutorialFixture t(c.how);
    ASSERT_EQ(t.scene(), 1);
    ASSERT_TRUE(t.RunUntilStarted());
    TutorialUI* ui = t.ui();
    const float t0 = t.now();
    EXPECT_EQ(TutorialFixture::Shown(ui->btnBack), c.back);

    RunTo(t, t0, 0.45f);
    EXPECT_EQ(t.hintText(), "");
    RunTo(t, t0, 0.55f);
    EXPECT_EQ(t.hintText(), c.greeting);
    EXPECT_FALSE(t.warning());
    RunTo(t, t0, 2.95f);
    EXPECT_EQ(t.hintText(), c.greeting);
    RunTo(t, t0, 3.05f);
    EXPECT_EQ(t.hintText(), TutorialUI::TEACH);

    // Closed: the frame's sides stand together, the display is hidden.
    // The world is filmed only once it can be seen.
    RunTo(t, t0, 5.45f);
    EXPECT_FALSE(ui->panel->node()->activeInHierarchy());
    EXPECT_FALSE(ui->cam->enabled());
    EXPECT_FLOAT_EQ(ui->bg2->width(), 64);
    RunTo(t, t0, 5.55f);
    EXPECT_EQ(t.hintText(), "");
    EXPECT_TRUE(ui->panel->node()->activeInHierarchy());
    EXPECT_TRUE(ui->cam->enabled());
    // Opened: the sides stand beside the display, the clip shows all of it.
    RunTo(t, t0, 5.85f);
    EXPECT_EQ(ui->panel->clipRegion(), eng::Vec4(0, 0, std::nearbyint(948 * 1.4f), 734));
    EXPECT_FLOAT_EQ(ui->bg2->width(), 948 + 30 + 64);
    EXPECT_FLOAT_EQ(X(ui->left), -(948 + 30) / 2.0f - 32);
    EXPECT_FLOAT_EQ(X(ui->right), (948 + 30) / 2.0f + 32);
    RunTo(t, t0, 5.95f);
    EXPECT_FLOAT_EQ(ui->tutorial->transform()->localScale().x, 1);
    EXPECT_EQ(ui->display->size(), eng::Vec2(948, 532));
    RunTo(t, t0, 6.45f);
    EXPECT_FALSE(ui->isTutorial());
    // Grown: the display covers the canvas.
    RunTo(t, t0, 6.55f);
    EXPECT_TRUE(ui->isTutorial());
    EXPECT_FLOAT_EQ(ui->tutorial->transform()->localScale().x, TutorialUI::SCREEN_SCALE);
    EXPECT_EQ(ui->display->size(), eng::Vec2(1308, 734));
    EXPECT_EQ(t.hintText(), TutorialUI::PRESS_FIRST);
    EXPECT_EQ(ui->step(), 1);
    EXPECT_TRUE(TutorialFixture::Shown(ui->hand));
    EXPECT_FALSE(TutorialFixture::Shown(ui->hand2));
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
    EXPECT_EQ(t.player()->state(), game::PlayerState::Stand);
  }
}

TEST(TutorialUITest, TheGameFlowStartsTheTimetableOnceTheGameHasStarted) {
  TutorialFixture t(Start::FirstLaunch);
  ASSERT_TRUE(t.RunUntilStarted());
  EXPECT_TRUE(t.main()->isGameStart);
  // The game starts 0.3 s after boot; the tutorial scene was loaded at once.
  EXPECT_NEAR(t.now(), 0.3f, 2 * kFrame);
}

// The display's sizes come from the canvas, and the world is filmed into a texture of
// the screen's size in pixels that the display shows.
TEST(TutorialUITest, TheDisplayShowsTheWorldCamerasTextureOfTheScreensSize) {
  struct Case {
    int width, height;
    int w, h, bigW, bigH;
  };
  // 16:9, and a 2:1 phone (canvas 1440 x 720).
  for (const Case& c : {Case{1280, 720, 948, 532, 1308, 734}, Case{2160, 1080, 1066, 532, 1472, 734}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TutorialFixture t(Start::Alone, 0, c.width, c.height);
    TutorialUI* ui = t.ui();
    EXPECT_EQ(ui->smallWidth(), c.w);
    EXPECT_EQ(ui->smallHeight(), c.h);
    EXPECT_EQ(ui->screenWidth(), c.bigW);
    EXPECT_EQ(ui->screenHeight(), c.bigH);
    EXPECT_EQ(ui->display->size(), eng::Vec2(c.w, c.h));
    EXPECT_FLOAT_EQ(ui->bg2->height(), c.h + 50);
    EXPECT_FLOAT_EQ(ui->left->height(), c.h + 122);
    const auto& rt = ui->renderTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), c.width);
    EXPECT_EQ(rt->height(), c.height);
    EXPECT_EQ(rt->depth(), 16);
    ASSERT_NE(ui->cam, nullptr);
    EXPECT_EQ(ui->cam->node()->name(), "Main Camera");
    EXPECT_EQ(ui->cam->targetTexture(), rt);
    EXPECT_EQ(ui->display->mainTexture(), rt);
    // No other camera draws the world's layers to the screen: the world reaches it
    // through the display alone.
    for (eng::Camera* cam : eng::Camera::allCameras()) {
      if (cam == ui->cam.get() || cam->targetTexture()) continue;
      for (int layer : {0, 8, 12}) EXPECT_FALSE(cam->cullingMask.Contains(layer)) << cam->node()->name();
    }
  }
}

TEST(TutorialUITest, OnceGrownTheCameraFilmsStraightToTheScreenUnlessTheSceneSaysOtherwise) {
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct" : "through the texture");
    TutorialFixture t(Start::Alone);
    TutorialUI* ui = t.ui();
    EXPECT_TRUE(ui->drawDirectWhenGrown);  // as the layout sets it
    ui->drawDirectWhenGrown = direct;
    const float fov = ui->cam->fieldOfView;
    ASSERT_TRUE(t.RunUntil([&] { return ui->tutorial->transform()->localScale().x < 1.1f; }, 7));
    ASSERT_TRUE(t.RunUntil([&] { return ui->tutorial->transform()->localScale().x > 1.1f; }, 7));
    EXPECT_FALSE(ui->drawsDirect());  // growing
    ASSERT_TRUE(t.RunUntilGuided());
    EXPECT_EQ(ui->drawsDirect(), direct);
    EXPECT_EQ(ui->cam->targetTexture() == nullptr, direct);
    EXPECT_EQ(ui->renderTexture() == nullptr, direct);
    EXPECT_EQ(TutorialFixture::Shown(ui->tutorial), !direct);
    EXPECT_EQ(ui->panel->node()->activeInHierarchy(), !direct);
    // The display showed 720 of its 734 units' height on the screen.
    const float expected = direct ? glm::degrees(2 * std::atan(std::tan(glm::radians(fov) / 2) * 720 / 734)) : fov;
    EXPECT_NEAR(ui->cam->fieldOfView, expected, 1e-3f);
    // The guided flip goes on the same way.
    EXPECT_TRUE(t.PlayTheFlip());
  }
}

TEST(TutorialUITest, ReleasingDuringTheFirstStepFreezesUntilThePlayerPressesAgain) {
  TutorialFixture t(Start::Alone);
  ASSERT_TRUE(t.RunUntilGuided());
  t.Down();
  const float pressedAt = t.now();
  EXPECT_EQ(t.ui()->step(), 1);
  EXPECT_FLOAT_EQ(t.timeScale(), 1);
  t.Run(0.3f);
  t.Up();
  EXPECT_FLOAT_EQ(t.timeScale(), 0);
  EXPECT_EQ(t.hintText(), TutorialUI::DONT_RELEASE);
  EXPECT_TRUE(t.warning());
  // Frozen: a second of play passes and the flip does not go on.
  const float frozenAt = t.now();
  t.Run(1.0f);
  EXPECT_FLOAT_EQ(t.now(), frozenAt);
  EXPECT_TRUE(t.ui()->neededPressState());
  EXPECT_EQ(t.player()->state(), game::PlayerState::Squat);
  t.Down();
  EXPECT_FLOAT_EQ(t.timeScale(), 1);
  EXPECT_EQ(t.hintText(), "");
  // Step 2 comes after the rest of the 0.94 s of game time.
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::RELEASE_TO_JUMP, 2));
  EXPECT_NEAR(t.now() - pressedAt, t.ui()->curSteps()[0], 2 * kFrame);
  EXPECT_FLOAT_EQ(t.ui()->curSteps()[0], 0.94f);
}

TEST(TutorialUITest, TouchingBetweenTheReleaseAndTheTuckFreezesUntilTheFingerLifts) {
  TutorialFixture t(Start::Alone);
  ASSERT_TRUE(t.RunUntilGuided());
  t.Down();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::RELEASE_TO_JUMP, 2));
  t.Up();
  t.Run(0.3f);
  t.Down();
  EXPECT_FLOAT_EQ(t.timeScale(), 0);
  EXPECT_EQ(t.hintText(), TutorialUI::DONT_TOUCH);
  EXPECT_TRUE(t.warning());
  t.Run(0.5f);
  EXPECT_EQ(t.hintText(), TutorialUI::DONT_TOUCH);
  t.Up();
  EXPECT_FLOAT_EQ(t.timeScale(), 1);
  EXPECT_EQ(t.hintText(), "");
  EXPECT_TRUE(t.RunUntilHint(TutorialUI::PRESS_TO_TUCK, 2));
}

// A player who mirrors each step only when asked meets each step's own hint, with
// the game frozen and the hand that shows what to do.
TEST(TutorialUITest, ALateFingerAtEachStepFreezesWithThatStepsHint) {
  struct Case {
    const char* hint;
    int step;
    bool needPressed;
  };
  TutorialFixture t(Start::Alone);
  ASSERT_TRUE(t.RunUntilGuided());
  t.Down();
  for (const Case& c : {Case{TutorialUI::RELEASE_TO_JUMP, 2, false}, Case{TutorialUI::PRESS_TO_TUCK, 3, true},
                        Case{TutorialUI::RELEASE_AND_LAND, 4, false}}) {
    SCOPED_TRACE(c.hint);
    ASSERT_TRUE(t.RunUntilHint(c.hint, 3));
    EXPECT_FLOAT_EQ(t.timeScale(), 0);
    EXPECT_FALSE(t.warning());
    EXPECT_EQ(t.ui()->step(), c.step);
    EXPECT_EQ(t.ui()->neededPressState(), c.needPressed);
    EXPECT_EQ(TutorialFixture::Shown(t.ui()->hand), c.needPressed);
    EXPECT_EQ(TutorialFixture::Shown(t.ui()->hand2), !c.needPressed);
    // The hand pulses while the game stands still.
    eng::Node* hand = (c.needPressed ? t.ui()->hand : t.ui()->hand2).get();
    const float before = hand->transform()->localScale().x;
    t.Run(0.2f);
    EXPECT_GT(hand->transform()->localScale().x, before);
    EXPECT_LE(hand->transform()->localScale().x, 1.04f + 1e-5f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0);
    if (c.needPressed) {
      t.Down();
    } else {
      t.Up();
    }
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
    EXPECT_EQ(t.hintText(), "");
  }
  // The hand goes 0.1 s after the last step and "Well done!" 0.6 s after it.
  t.Run(0.15f);
  EXPECT_FALSE(TutorialFixture::Shown(t.ui()->hand));
  EXPECT_FALSE(TutorialFixture::Shown(t.ui()->hand2));
  EXPECT_FALSE(t.ui()->hasEnd());
  EXPECT_TRUE(t.RunUntilHint(TutorialUI::WELL_DONE, 0.6f));
  EXPECT_TRUE(t.ui()->hasEnd());
}

TEST(TutorialUITest, TouchesBeforeTheGuidedFlipAndAfterWellDoneChangeNothing) {
  TutorialFixture t(Start::Alone);
  t.Run(2.0f);
  t.Down();
  t.Run(1.0f);
  t.Up();
  t.Run(2.0f);
  t.Down();  // held into the guided part: it started before, so it does not count
  ASSERT_TRUE(t.RunUntilGuided());
  t.Run(0.5f);
  EXPECT_FLOAT_EQ(t.timeScale(), 1);
  EXPECT_FALSE(t.ui()->hasStart());
  EXPECT_EQ(t.hintText(), TutorialUI::PRESS_FIRST);
  t.Up();  // a release before the first press does nothing either
  EXPECT_FALSE(t.ui()->hasStart());
  EXPECT_EQ(t.player()->state(), game::PlayerState::Stand);
  EXPECT_EQ(t.CountTutorialAnalytics(), 0);

  ASSERT_TRUE(t.PlayTheFlip());
  const int tucks = t.player()->tuckCount();
  for (int i = 0; i < 3; ++i) {
    t.Down();
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
    EXPECT_EQ(t.hintText(), TutorialUI::WELL_DONE);
    t.Run(0.3f);
    t.Up();
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
  }
  EXPECT_EQ(t.player()->tuckCount(), tucks);
}

TEST(TutorialUITest, TheNinjaPlaysTheScriptedFlipAndLandsOnItsFeet) {
  TutorialFixture t(Start::FirstLaunch);
  ASSERT_TRUE(t.RunUntilGuided());
  t.Down();
  t.Frames(2);
  EXPECT_EQ(t.player()->state(), game::PlayerState::Squat);
  ASSERT_TRUE(t.PlayTheFlip());
  ASSERT_TRUE(t.RunUntil([&] { return t.player()->state() == game::PlayerState::Landed; }, 3));
  EXPECT_TRUE(t.player()->isLand());
  EXPECT_TRUE(t.player()->hasJumped());
  EXPECT_EQ(t.player()->tuckCount(), 1);
  EXPECT_EQ(t.player()->flipCount(), 2);
}

TEST(TutorialUITest, TheCompletionPanelComesThreeSecondsAfterTheLastStep) {
  TutorialFixture t(Start::FirstLaunch);
  ASSERT_TRUE(t.RunUntilGuided());
  t.Down();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::RELEASE_TO_JUMP, 2));
  t.Up();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::PRESS_TO_TUCK, 2));
  t.Down();
  ASSERT_TRUE(t.RunUntilHint(TutorialUI::RELEASE_AND_LAND, 2));
  const float lastStep = t.now();
  t.Up();
  RunTo(t, lastStep, 2.9f);
  EXPECT_FALSE(TutorialFixture::Shown(t.ui()->uiComplete));
  EXPECT_EQ(t.hintText(), TutorialUI::WELL_DONE);
  RunTo(t, lastStep, 3.0f + kFrame);
  ASSERT_TRUE(TutorialFixture::Shown(t.ui()->uiComplete));
  EXPECT_EQ(t.hintText(), "");
  eng::Transform* msg = t.ui()->completeHint->transform();
  eng::Transform* btn = t.ui()->completeBtn->transform();
  EXPECT_LT(msg->localScale().x, 0.8f);  // popping in from half size
  t.Run(0.5f);
  EXPECT_FLOAT_EQ(msg->localScale().x, 1);
  // The button pulses between 1 and 1.1, on and on.
  float low = 2, high = 0;
  for (int i = 0; i < 120; ++i) {
    t.Frames(1);
    low = std::min(low, btn->localScale().x);
    high = std::max(high, btn->localScale().x);
  }
  EXPECT_NEAR(low, 1.0f, 0.01f);
  EXPECT_NEAR(high, 1.1f, 0.01f);
}

TEST(TutorialUITest, TheCompletionButtonLeavesForTheMainMenu) {
  TutorialFixture t(Start::FirstLaunch);
  ASSERT_TRUE(t.PlayTheFlip());
  ASSERT_TRUE(t.RunUntil([&] { return TutorialFixture::Shown(t.ui()->uiComplete); }, 4));
  t.Run(0.5f);
  EXPECT_EQ(t.CountAnalytics("firstEnter", "end"), 0);
  t.Click(t.ui()->completeBtn.get());
  t.RunUntilScene(2, 2);
  EXPECT_EQ(t.scene(), 2);
  EXPECT_TRUE(t.main()->isTutorialBack);
  EXPECT_FALSE(t.main()->isFirstTutorial);
  EXPECT_EQ(t.CountAnalytics("firstEnter", "end"), 1);
}

// On a replay the back button (and the device's back key) leave at any moment, also
// from a freeze, and the menu is not left frozen.
TEST(TutorialUITest, OnAReplayTheBackButtonAndTheBackKeyLeaveAtAnyMoment) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    TutorialFixture t(Start::Replay);
    ASSERT_TRUE(TutorialFixture::Shown(t.ui()->btnBack));
    ASSERT_TRUE(t.RunUntilGuided());
    t.Down();
    t.Run(0.2f);
    t.Up();
    ASSERT_FLOAT_EQ(t.timeScale(), 0);
    if (key) {
      t.engine->input().QueueKey(eng::Key::Back);
      t.Frames(1);
    } else {
      t.Click(t.ui()->btnBack.get());
    }
    t.RunUntilScene(2, 2);
    EXPECT_EQ(t.scene(), 2);
    EXPECT_TRUE(t.main()->isTutorialBack);
    EXPECT_FLOAT_EQ(t.timeScale(), 1);
    // Not the first run of the app: only the first press's "step_1", which is sent
    // on any run (once), and no "start" or "end".
    EXPECT_EQ(t.CountTutorialAnalytics(), 1);
    EXPECT_EQ(t.CountAnalytics("firstEnter", "step_1"), 1);
  }
}

TEST(TutorialUITest, OnTheFirstLaunchTheBackKeyDoesNotSkipTheTutorial) {
  TutorialFixture t(Start::FirstLaunch);
  t.Run(1.0f);
  t.engine->input().QueueKey(eng::Key::Back);
  t.Run(0.5f);
  EXPECT_EQ(t.scene(), 1);
}

TEST(TutorialUITest, WithoutTheGameFlowLeavingOnlyLogs) {
  TutorialFixture t(Start::Alone);
  ASSERT_TRUE(t.PlayTheFlip());
  ASSERT_TRUE(t.RunUntil([&] { return TutorialFixture::Shown(t.ui()->uiComplete); }, 4));
  t.Click(t.ui()->completeBtn.get());
  t.Run(0.5f);
  EXPECT_EQ(t.scene(), 1);
  EXPECT_EQ(t.log.Count(eng::LogLevel::Error), 0);
}

// Each value is sent once per installation: the first run sends all six in order;
// a replay in the same run, and every later run, sends none again.
TEST(TutorialUITest, TheTutorialAnalyticsAreSentOncePerInstallation) {
  TutorialFixture t(Start::FirstLaunch);
  const auto finish = [&] {
    ASSERT_TRUE(t.PlayTheFlip());
    ASSERT_TRUE(t.RunUntil([&] { return TutorialFixture::Shown(t.ui()->uiComplete); }, 4));
    t.Click(t.ui()->completeBtn.get());
    t.RunUntilScene(2, 2);
    ASSERT_EQ(t.scene(), 2);
  };
  finish();
  std::vector<std::string> sent;
  for (const auto& a : t.host->analytics()) {
    if (a[0] == "Tutorial") {
      EXPECT_EQ(a[1], "firstEnter");
      sent.push_back(a[2]);
    }
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"start", "step_1", "step_2", "step_3", "step_4", "end"}));

  t.main()->GoToTutorial();
  t.RunUntilScene(1, 2);
  finish();
  EXPECT_EQ(t.CountTutorialAnalytics(), 6);

  t.Boot(Start::Replay);
  finish();
  EXPECT_EQ(t.CountTutorialAnalytics(), 0);
}

TEST(TutorialUITest, TheSimpleLevelSetUsesTheSecondTimetable) {
  TutorialFixture t(Start::FirstLaunch, 2);
  EXPECT_EQ(&t.ui()->curSteps(), &t.ui()->steps2);
  t.Boot(Start::Replay, 0);
  EXPECT_EQ(&t.ui()->curSteps(), &t.ui()->steps);
}

}  // namespace

namespace {

// A layout whose step times are not three numbers: a warning, and the missing times
// take the usual values.
TEST(TutorialUIDataTest, MissingStepTimesAreReportedAndTakeTheUsualValues) {
  eng::Log::SetEcho(false);
  {
    eng::Engine engine;
    eng::LogCapture log;
    eng::SceneBuilder::BuildNode(nlohmann::json::parse(R"({"name": "UICamera", "layer": 5, "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 360, "cullingMask": [5]}, {"type": "UICamera"}]})"),
                                 nullptr, "test");
    eng::SceneBuilder::BuildNode(
        nlohmann::json::parse(R"({"name": "UI", "template": "layouts/TutorialUI",
            "components": [{"type": "TutorialUI", "steps": [0.5]}]})"),
        nullptr, "test");
    TutorialUI* ui = TutorialUI::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "step times"));
    // No camera in this scene: said so, and the overlay runs on.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no camera"));
    ASSERT_TRUE(ui->started());
    for (int i = 0; i < 400 && !ui->isTutorial(); ++i) engine.Frame(kFrame);
    ASSERT_TRUE(ui->isTutorial());
    const auto touch = [&](eng::TouchPhase phase) {
      engine.input().QueueTouch({1, phase, eng::ScenarioDriver::PressAreaPoint(engine)});
      engine.Frame(kFrame);
    };
    touch(eng::TouchPhase::Began);
    const float pressed = static_cast<float>(engine.clock().time);
    while (ui->neededPressState() && engine.clock().time < pressed + 2) engine.Frame(kFrame);
    EXPECT_NEAR(engine.clock().time - pressed, 0.5, 2 * kFrame);
    touch(eng::TouchPhase::Ended);
    const float released = static_cast<float>(engine.clock().time);
    while (!ui->neededPressState() && engine.clock().time < released + 2) engine.Frame(kFrame);
    EXPECT_NEAR(engine.clock().time - released, 1.0, 2 * kFrame);
  }
  eng::Log::SetEcho(true);
}

}  // namespace
