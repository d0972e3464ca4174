/*
 * Drives the in-level UI manager on a loaded level: which screen the back key reaches, when
 * failures offer the skip dialog, how the chest and free-ninja screens lead on to the results, and
 * how the two curtains treat time and cover the screen. Each test builds its own LevelFixture
 * first and only then fetches the manager through Ui(), which reads a static instance. After that
 * it opens screens through the manager, runs frames by hand and looks at what is open.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIRenderer.h"
#include "game/data/PrefsManager.h"
#include "game/ui/UIAnim.h"
#include "game/ui/UIScreen.h"
#include "support/GLContext.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

game::UIManager* Ui() { return game::UIManager::Instance(); }

void PressBack(LevelFixture& lv) {
  // The key is only queued here; the frame that follows is what delivers it to the manager.
  lv.engine->input().QueueKey(eng::Key::Back);
  lv.Frames(1);
}

// Every case of the back key's priority: what is open before the key, and what is
// open after it.
TEST(UIManagerTest, TheBackKeyGoesToTheFirstScreenOfItsPriorityListOrToNone) {
  using Screens = std::vector<eng::Ref<game::UIScreen> game::UIManager::*>;
  // The screens are named by pointers to members, so the table can be built before any manager
  // exists; each case then binds them to its own manager with ui->*s. Only the screens that matter
  // to a case are listed.
  struct Case {
    const char* what;
    std::function<void(game::UIManager*)> open;
    Screens openAfter;
    Screens closedAfter;
    bool resultsAfter = false;
  };
  using M = game::UIManager;
  const std::vector<Case> cases = {
      {"the HUD alone opens the leave confirmation", [](M*) {}, {&M::uiBack}, {}},
      {"the open leave confirmation closes", [](M* ui) { ui->ShowUIBack(); }, {}, {&M::uiBack}},
      {"results with nothing over them stay", [](M* ui) { ui->ShowUIFinal(true); }, {}, {&M::uiBack}, true},
      {"the skip dialog over the results closes, the results stay",
       [](M* ui) {
         // The results have to come first, because ShowUIFinal closes a skip dialog that is
         // already open.
         ui->ShowUIFinal(true);
         ui->ShowUISkip();
       },
       {}, {&M::uiSkip, &M::uiBack}, true},
      {"the hint alone stays", [](M* ui) { ui->uiHint->Open(); }, {&M::uiHint}, {&M::uiBack}},
      {"the first of video, wheel, shop closes first",
       [](M* ui) {
         ui->ShowUIStore();
         ui->ShowUIVideo();
       },
       {&M::uiStore}, {&M::uiVideo}},
      {"the leave confirmation comes before the skip dialog",
       [](M* ui) {
         // Both dialogs are open and one press closes just one of them, so the skip dialog is
         // still there afterwards.
         ui->ShowUISkip();
         ui->ShowUIBack();
       },
       {&M::uiSkip}, {&M::uiBack}},
      {"a dialog under the loading overlay stays",
       [](M* ui) {
         // The overlay takes the key without acting on it: the shop and the overlay stay, and no
         // leave confirmation appears.
         ui->ShowUIStore();
         ui->ShowUILoading();
       },
       {&M::uiStore, &M::uiLoading}, {&M::uiBack}},
  };
  for (const Case& c : cases) {
    LevelFixture lv(0, 0);
    game::UIManager* ui = Ui();
    c.open(ui);
    PressBack(lv);
    for (auto s : c.openAfter) EXPECT_TRUE((ui->*s)->isOpen()) << c.what;
    for (auto s : c.closedAfter) EXPECT_FALSE((ui->*s)->isOpen()) << c.what;
    // Compared in every case, so one that leaves resultsAfter at false also shows that the key did
    // not bring up the results.
    EXPECT_EQ(lv.resultsOpen(), c.resultsAfter) << c.what;
  }
}

TEST(UIManagerTest, TheBackKeyDoesNothingWhileTheCurtainRuns) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ui->ShowUIStore();
  ui->ShowUIAnim(nullptr, nullptr);
  PressBack(lv);
  EXPECT_TRUE(ui->uiStore->isOpen());
  EXPECT_FALSE(ui->uiBack->isOpen());
  // The pausing curtain takes 2 * 0.6 = 1.2 s, so 1.3 s is just past its end and the key works
  // again.
  lv.Run(1.3f);  // the curtain has gone
  PressBack(lv);
  EXPECT_FALSE(ui->uiStore->isOpen());
}

TEST(UIManagerTest, EveryThirdFailureInARowOnTheSameLevelOffersTheSkip) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  for (int failure = 1; failure <= 6; ++failure) {
    ui->ShowUIFinal(false);
    EXPECT_EQ(ui->deadCount(), failure);
    // Failures 3 and 6 offer the skip, while 1, 2, 4 and 5 do not. The count runs on after an
    // offer instead of going back to 0.
    EXPECT_EQ(ui->uiSkip->isOpen(), failure % 3 == 0) << "failure " << failure;
    ui->uiSkip->Close();
    // The results are closed in each round, since the next ShowUIFinal would not fill in a screen
    // that is still open.
    ui->TryCloseUIFinal();
    EXPECT_FALSE(lv.resultsOpen());
  }
  ui->ShowUIFinal(true);  // a landing leaves the streak alone
  EXPECT_EQ(ui->deadCount(), 6);
  EXPECT_FALSE(ui->uiSkip->isOpen());
}

TEST(UIManagerTest, AnotherLevelStartsTheStreakAgainAndAnEarlierLevelLeavesItAlone) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  game::PrefsManager* prefs = game::PrefsManager::Instance();
  // Plays one failed attempt and tells whether it offered the skip. The answer is read before the
  // dialog is closed, and the results are closed so that the next attempt opens them afresh.
  auto fail = [&] {
    ui->ShowUIFinal(false);
    const bool skip = ui->uiSkip->isOpen();
    ui->uiSkip->Close();
    ui->TryCloseUIFinal();
    return skip;
  };
  fail();
  fail();
  ASSERT_EQ(ui->deadCount(), 2);
  // Level 1-1 passed: 1-2 is now the last unlocked level, and a new streak begins there.
  prefs->UnlockNextLevel(0, 0);
  prefs->SetCurLevel(0, 1);
  // Two failures are already counted, so without a new streak this one would be the third and
  // would offer the skip.
  EXPECT_FALSE(fail());
  EXPECT_EQ(ui->deadCount(), 1);
  EXPECT_FALSE(fail());
  // Failures back on the passed 1-1 count for nothing and break nothing.
  prefs->SetCurLevel(0, 0);
  EXPECT_FALSE(fail());
  EXPECT_FALSE(fail());
  // Still the 2 failures of level 1-2: the replays of 1-1 neither added to the streak nor reset
  // it, so the next failure on 1-2 is the third and brings the offer.
  EXPECT_EQ(ui->deadCount(), 2);
  EXPECT_EQ(ui->lastLevel(), 1);
  prefs->SetCurLevel(0, 1);
  EXPECT_TRUE(fail());
  EXPECT_EQ(ui->deadCount(), 3);
}

TEST(UIManagerTest, AnOpenResultsScreenIsNotFilledInAgain) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ui->ShowUIFinal(false);
  ui->ShowUIFinal(false);
  EXPECT_EQ(ui->uiFinal->initCount(), 1);
  EXPECT_EQ(ui->deadCount(), 2);  // the streak counts every failure all the same
}

TEST(UIManagerTest, TheResultsHideTheHudButtonsAndCloseASkipDialog) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ui->ShowUISkip();
  ui->ShowUIFinal(true);
  EXPECT_FALSE(ui->uiSkip->isOpen());
  EXPECT_FALSE(lv.hud()->bottomLeft->activeSelf());
  EXPECT_FALSE(lv.hud()->bottomRight->activeSelf());
  EXPECT_TRUE(ui->uiFinal->isLand());
}

// Time scale and steps of both curtains, frame by frame.
TEST(UIManagerTest, ThePausingCurtainHoldsTheGameForItsWholeRunAndTheSwitchingOneNever) {
  // The time from the start to the middle step is `half`; the end follows after twice that, at 1.2
  // s or 1.0 s.
  struct Case {
    bool pausing;
    float half;
  };
  for (const Case c : {Case{true, 0.6f}, Case{false, 0.5f}}) {
    LevelFixture lv(0, 0);
    game::UIManager* ui = Ui();
    float midAt = -1, doneAt = -1;
    std::vector<float> scales;
    // Measured in unscaled time, because scaled time stands still while the pausing curtain holds
    // the scale at 0.
    const float start = eng::Time::unscaledTime();
    auto mid = [&] { midAt = eng::Time::unscaledTime() - start; };
    auto done = [&] { doneAt = eng::Time::unscaledTime() - start; };
    if (c.pausing) {
      ui->ShowUIAnim(mid, done);
    } else {
      ui->SwitchUIAnim(mid, done);
    }
    // The first sample is taken before any frame has run, so the hold has to begin within the call
    // that opens the curtain.
    scales.push_back(eng::Time::timeScale());
    // The limit of 200 samples ends the loop should the curtain never close.
    while (ui->uiAnim->isOpen() && scales.size() < 200) {
      lv.Frames(1);
      // The frame in which the curtain closes is not sampled, as the scale may already be back at
      // 1 by then.
      if (ui->uiAnim->isOpen()) scales.push_back(eng::Time::timeScale());
    }
    const float held = c.pausing ? 0.0f : 1.0f;
    for (float s : scales) ASSERT_EQ(s, held) << (c.pausing ? "pausing" : "switching");
    EXPECT_NEAR(midAt, c.half, 0.02f);
    EXPECT_NEAR(doneAt, 2 * c.half, 0.02f);
    EXPECT_EQ(eng::Time::timeScale(), 1);
  }
}

TEST(UIManagerTest, ACurtainOpenedAgainRunsOnAndTakesTheLaterSteps) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  std::vector<std::string> steps;
  ui->ShowUIAnim([&] { steps.push_back("first mid"); }, [&] { steps.push_back("first end"); });
  // The first middle step is due at 0.6 s, so at 0.3 s neither of the first two callbacks has run
  // when they are replaced.
  lv.Run(0.3f);
  ui->SwitchUIAnim([&] { steps.push_back("second mid"); }, [&] { steps.push_back("second end"); });
  EXPECT_EQ(eng::Time::timeScale(), 0);  // still the pausing curtain
  // The curtain is 0.3 s in, so this reaches 1.3 s, past its end at 1.2 s. Had the second call
  // started the pausing run afresh, it would need 1.2 s from here and not be done.
  lv.Run(1.0f);
  EXPECT_EQ(steps, (std::vector<std::string>{"second mid", "second end"}));
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST(UIManagerTest, LocalPositionsOfANodeAComponentAndAPointAreInTheManagersSpace) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  // The expected value equals the mark's own local position, which holds only while UIGame sits
  // unscaled at the manager's origin.
  eng::Node* mark = eng::Node::CreateIn(nullptr, ui->node()->Find("UIGame"), "Mark");
  mark->transform()->SetLocalPosition(eng::Vec3(100, -50, 0));
  mark->AddComponent<eng::Widget>();
  // A manager placed and scaled away from the world's origin: world and local differ.
  ui->transform()->SetLocalPosition(eng::Vec3(10, 20, 0));
  ui->transform()->SetLocalScale(eng::Vec3(2));
  // Seen from the manager's parent, the mark is now at (10 + 2 * 100, 20 - 2 * 50) = (210, -80).
  // Without such a difference, a method that returned world positions would pass too.
  ASSERT_NE(mark->transform()->position(), eng::Vec3(100, -50, 0));
  const eng::Vec3 expected(100, -50, 0);
  auto near = [](const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b) < 1e-3f; };
  EXPECT_TRUE(near(ui->GetUILocalPos(mark), expected));
  EXPECT_TRUE(near(ui->GetUILocalPos(mark->GetComponent<eng::Widget>()), expected));
  EXPECT_TRUE(near(ui->GetUILocalPos(mark->transform()->position()), expected));
  // The casts choose the overload, since a bare nullptr would fit either pointer type. A null of
  // either kind gives the zero vector.
  EXPECT_EQ(ui->GetUILocalPos(static_cast<const eng::Node*>(nullptr)), eng::Vec3(0));
  EXPECT_EQ(ui->GetUILocalPos(static_cast<const eng::Component*>(nullptr)), eng::Vec3(0));
}

// While the free-ninja screen is a placeholder the chest's flow goes on to the results,
// as when the player closes that screen.
TEST(UIManagerTest, ANinjaFromTheChestLeadsOnToTheResultsWhileTheFreeNinjaScreenIsAPlaceholder) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  // The outcome below belongs to a placeholder only; a working screen is opened instead, as the
  // test with RecordingScreen shows.
  ASSERT_TRUE(ui->uiFreeNinja->isPlaceholder());
  ui->uiChest->Open();
  ui->ShowUnlockNinja(3);
  EXPECT_FALSE(ui->uiFreeNinja->isOpen());
  EXPECT_FALSE(ui->uiChest->isOpen());
  EXPECT_TRUE(lv.resultsOpen());
}

TEST(UIManagerTest, AClosingFreeNinjaScreenWithoutAChestLeavesTheResultsAlone) {
  LevelFixture lv(0, 0);
  // Unlike in the test above, the chest was never opened, so there is nothing to lead on from.
  Ui()->UnlockNinjaBack();
  EXPECT_FALSE(lv.resultsOpen());
}

// A screen that records what it is told, standing in for the free-ninja screen.
class RecordingScreen : public game::UIScreen {
  ENG_COMPONENT(RecordingScreen)
 public:
  bool OnMessage(const std::string& method, const std::string& argument) override {
    // The open state is noted at the moment the message arrives, which lets the test tell that the
    // screen was opened before it was told to build the offer.
    messages.push_back(method + " " + argument + (isOpen() ? " (open)" : " (closed)"));
    return true;
  }
  std::vector<std::string> messages;
};

TEST(UIManagerTest, AWorkingFreeNinjaScreenOpensAndBuildsTheOfferForTheNinja) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  eng::Node* n = eng::Node::CreateIn(nullptr, ui->node(), "FreeNinja");
  // Made inactive before the screen is added, so that it is ShowUnlockNinja that opens it.
  n->SetActive(false);
  auto* screen = n->AddComponent<RecordingScreen>();
  // Takes the place of the scene's placeholder. RecordingScreen does not override isPlaceholder,
  // so the manager treats it as a working screen.
  ui->uiFreeNinja = screen;
  ui->ShowUnlockNinja(5);
  EXPECT_TRUE(screen->isOpen());
  EXPECT_EQ(screen->messages, (std::vector<std::string>{"CreateFreeNinja 5 (open)"}));
  EXPECT_FALSE(lv.resultsOpen());
}

TEST(UIManagerTest, ASceneWithoutAChestScreenGoesOnToTheResults) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ui->uiChest = nullptr;
  // Has to exist before ShowUIChest runs in order to catch its warning.
  eng::LogCapture log;
  ui->ShowUIChest();
  EXPECT_TRUE(lv.resultsOpen());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no chest screen"));
}

TEST(UIManagerTest, AChestThatIsOnlyAPlaceholderIsPassedOverForTheResults) {
  LevelFixture lv(0, 0);
  game::UIManager* ui = Ui();
  ASSERT_TRUE(ui->uiChest && ui->uiChest->isPlaceholder());
  ui->ShowUIChest();
  EXPECT_FALSE(ui->uiChest->isOpen());
  EXPECT_TRUE(lv.resultsOpen());
}

// At the curtain's middle step nothing of the level may show: the halves, scaled to
// the canvas, cover every pixel of every screen shape. Only the curtain is drawn,
// over a colour nothing else has.
TEST(UIManagerTest, TheCurtainCoversTheWholeScreenAtItsMiddleStep) {
  struct Screen {
    int width, height;
  };
  for (const Screen s : {Screen{1280, 720}, Screen{2160, 1080}, Screen{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    // Declared before the level and the renderers, so it is destroyed after them and the context
    // outlives what was made in it.
    testsupport::GLContext gl;
    REQUIRE_GL(gl);
    LevelFixture lv(0, 0, false, [&](eng::Engine& e) {
      e.screen().width = s.width;
      e.screen().height = s.height;
    });
    game::UIManager* ui = Ui();
    for (eng::Camera* c : eng::Camera::allCameras()) {
      if (c->node()->name() == "UICamera") {
        c->clearFlags = eng::CameraClearFlags::SolidColor;
        c->backgroundColor = eng::Color(0, 1, 0, 1);
      } else {
        c->SetEnabled(false);
      }
    }
    // With the other cameras disabled and the manager's other children inactive, whatever is not
    // the green background was drawn by the curtain.
    for (const auto& child : ui->node()->children()) {
      if (child.get() != ui->uiAnim->node()) child->SetActive(false);
    }
    // A quarter of the screen's pixels, the same shape.
    const int w = s.width / 4, h = s.height / 4;
    eng::Renderer renderer;
    eng::UIRenderer uiRenderer{renderer};
    // Renders into an off-screen target and counts the pixels that are still nearly pure green:
    // red and blue below 40, green above 215. The margins leave room for small differences in
    // colour. The step of 4 goes from one RGBA pixel to the next.
    auto uncovered = [&] {
      eng::RenderTexture target(w, h, 24);
      renderer.Render(w, h, target.Framebuffer());
      std::vector<uint8_t> rgba;
      EXPECT_TRUE(eng::Screenshot::ReadPixels(target, rgba));
      int n = 0;
      for (size_t i = 0; i < rgba.size(); i += 4) n += rgba[i] < 40 && rgba[i + 1] > 215 && rgba[i + 2] < 40;
      return n;
    };
    // Starts at -1 rather than 0, so a middle step that never ran fails the check instead of
    // passing it.
    int atMid = -1;
    ui->ShowUIAnim([&] { atMid = uncovered(); }, nullptr);
    lv.Run(1.4f);
    EXPECT_EQ(atMid, 0) << "pixels the curtain left open at its middle step";
    // Guards the check above: if the count could not recognise the background, it would be 0 at
    // the middle step for the wrong reason.
    EXPECT_GT(uncovered(), w * h * 9 / 10) << "the check sees the background once the curtain has gone";
  }
}

}  // namespace
