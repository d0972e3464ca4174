// The real game in a real window: a private X server (Xvfb), the dojoflip executable
// on a returning player's saved game, real pointer events from xdotool, and the
// server's screen read back as pictures. The player clicks the first tile of the
// menu, jumps, reaches the results, goes home, sees the next tile unlocked and quits
// through the quit dialog; all at two window shapes, since clicks must land on what
// is drawn under the pointer at any size.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/ScenarioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/ui/UISystem.h"
#include "game/data/LevelInfo.h"
#include "support/LevelFixture.h"
#include "support/MenuFixture.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"
#include "support/XvfbSession.h"

namespace {

using testsupport::RgbImage;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Where the widgets a player touches are drawn in a window of this size, in X's
// coordinates (origin top-left): found by booting the same game headless at the same
// screen size and asking the UI where each widget's centre lies.
struct Points {
  int width = 0, height = 0;
  eng::Vec2 tile11, tile12, tileFace11, tileFace12, retry, next, home, again, exitYes;  // next: a spot of its face
};

eng::Vec2 ToX(const eng::Vec2& screen, int height) { return {screen.x, static_cast<float>(height) - screen.y}; }

Points Measure(int width, int height) {
  Points p;
  p.width = width;
  p.height = height;
  const auto size = [&](eng::Engine& e) {
    e.screen().width = width;
    e.screen().height = height;
  };
  {
    testsupport::MenuFixture menu(size);
    eng::UISystem& ui = menu.engine->ui();
    p.tile11 = ToX(ui.ScreenPointOf(menu.Tile(0, 0)), height);
    p.tile12 = ToX(ui.ScreenPointOf(menu.Tile(0, 1)), height);
    // A spot of each tile's face beside its name, where neither lock nor label is drawn.
    const float scale = std::min(width / 1280.0f, height / 720.0f);
    p.tileFace11 = p.tile11 + eng::Vec2(-58 * scale, 0);
    p.tileFace12 = p.tile12 + eng::Vec2(-58 * scale, 0);
    menu.engine->input().QueueKey(eng::Key::Back);
    menu.Run(0.6f);
    p.exitYes = ToX(ui.ScreenPointOf(menu.Menu("UIExit/Panel/BtnYes")), height);
  }
  {
    testsupport::LevelFixture::Setup setup;
    setup.beforeBoot = size;
    testsupport::LevelFixture lv(0, 0, setup);
    eng::UISystem& ui = lv.engine->ui();
    p.retry = ToX(ui.ScreenPointOf(lv.engine->scenes().Find("UI/UIGame/BottomLeftAnchor/BottomLeft/Retry")), height);
    lv.Jump(0.35f);
    EXPECT_TRUE(lv.RunUntilResults(12));
    lv.Run(4);
    // The next button's face left of its white arrow.
    const float scale = std::min(width / 1280.0f, height / 720.0f);
    p.next = ToX(ui.ScreenPointOf(lv.engine->scenes().Find("UI/UIFinal/Lower/Bottom/Row/Next")), height) +
             eng::Vec2(-40 * scale, 0);
    p.home = ToX(ui.ScreenPointOf(lv.engine->scenes().Find("UI/UIFinal/Lower/Bottom/Row/Home")), height);
    p.again = ToX(ui.ScreenPointOf(lv.engine->scenes().Find("UI/UIFinal/Lower/Bottom/Row/Retry")), height);
  }
  return p;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The mean colour of the 7 x 7 pixels around a point.
Rgb Around(const RgbImage& img, const eng::Vec2& at) {
  Rgb c;
  int n = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const uint8_t* px = img.At(x, y);
      c.r += px[0];
      c.g += px[1];
      c.b += px[2];
      ++n;
    }
  }
  if (n > 0) {
    c.r /= n;
    c.g /= n;
    c.b /= n;
  }
  return c;
}

float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// An unlocked tile's face is near white; the HUD's retry button orange; the results'
// next button green.
bool Light(const Rgb& c) { return c.r > 190 && c.g > 190 && c.b > 190; }
bool Orange(const Rgb& c) { return c.r > 200 && c.g > 90 && c.g < 200 && c.b < 110; }
bool Green(const Rgb& c) { return c.g > 150 && c.g > c.r + 30 && c.g > c.b + 30; }

class WindowPlay {
 public:
  WindowPlay(testsupport::XvfbSession& x, const std::string& shots) : mX(x), mShots(shots) {}

  // Polls the screen until `seen` holds for it; the last picture is kept as `name`.
  bool WaitFor(const std::string& name, const std::function<bool(const RgbImage&)>& seen, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    RgbImage img;
    bool ok = false;
    while (!ok && std::chrono::steady_clock::now() < until) {
      if (mX.Grab(img)) ok = seen(img);
      if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!mShots.empty() && img.width > 0) img.WritePng(mShots + "/" + name + ".png");
    last = img;
    return ok;
  }
  void Click(const eng::Vec2& at) { Xdo("mousemove " + Xy(at) + " click 1"); }
  void Hold(const eng::Vec2& at, double seconds) {
    Xdo("mousemove " + Xy(at) + " mousedown 1 sleep " + std::to_string(seconds) + " mouseup 1");
  }
  void Key(const std::string& key) { Xdo("key " + key); }

  RgbImage last;

 private:
  static std::string Xy(const eng::Vec2& at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
  }
  void Xdo(const std::string& args) { EXPECT_EQ(mX.Run("xdotool " + args), 0) << args; }

  testsupport::XvfbSession& mX;
  std::string mShots;
};

void PlayThrough(int width, int height) {
  const Points p = Measure(width, height);
  testsupport::XvfbSession x(width, height);
  if (!x.ok()) GTEST_SKIP() << "No X server for a real window: " << x.error();
  testsupport::TempDir dir;
  const char* shotsEnv = std::getenv("DOJOFLIP_TEST_SHOTS");
  const std::string shots = shotsEnv ? std::string(shotsEnv) : std::string();
  const std::string prefs = dir.File("prefs.db");
  {
    // A returning player's saved game.
    eng::Prefs store(prefs);
    testsupport::SeedReturningPlayer(store);
  }
  const std::string game = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 ") + DOJOFLIP_BINARY + " --prefs " +
                           prefs + " --size " + std::to_string(width) + "x" + std::to_string(height) +
                           " --quit-after 240 >" + dir.File("game.log") + " 2>&1";
  const pid_t pid = x.Start(game);
  ASSERT_GT(pid, 0);
  WindowPlay play(x, shots);
  const std::string tag = std::to_string(width) + "x" + std::to_string(height);
  const double slow = 90;  // seconds; sanitizer builds draw far slower

  // The menu, with 1-1 open and 1-2 still locked.
  ASSERT_TRUE(play.WaitFor("window_" + tag + "_1_menu", [&](const RgbImage& img) {
    return Light(Around(img, p.tileFace11)) && Distance(Around(img, p.tileFace11), Around(img, p.tileFace12)) > 90;
  }, slow)) << "the main menu with tile 1-1 did not show";
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the entrance settles
  play.Click(p.tile11);
  ASSERT_TRUE(play.WaitFor("window_" + tag + "_2_level", [&](const RgbImage& img) {
    return Orange(Around(img, p.retry));
  }, slow)) << "level 1-1 did not open from its tile";
  // The window reads the finger in real time: on a starved machine one long drawn frame
  // can swallow part of the hold, and that jump may crash. This test is about the pointer
  // path and the flow, so a crashed jump is played again from the results' retry.
  bool passed = false;
  for (int attempt = 1; attempt <= 3 && !passed; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the ninja settles on its spot
    play.Hold({width * 0.5f, height * 0.5f}, 0.35);
    const std::string shot = "window_" + tag + "_3_results_" + std::to_string(attempt);
    ASSERT_TRUE(play.WaitFor(shot, [&](const RgbImage& img) {
      // The HUD's buttons hide while the results are open.
      return !Orange(Around(img, p.retry)) && (Green(Around(img, p.next)) || Orange(Around(img, p.again)));
    }, slow)) << "the jump did not reach the results";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the row settles
    passed = play.WaitFor(shot, [&](const RgbImage& img) { return Green(Around(img, p.next)); }, 2);
    if (!passed) {
      play.Click(p.again);
      ASSERT_TRUE(play.WaitFor("window_" + tag + "_2_level_again", [&](const RgbImage& img) {
        return Orange(Around(img, p.retry));
      }, slow)) << "retry from the results did not open the level again";
    }
  }
  ASSERT_TRUE(passed) << "three jumps in the window crashed";
  play.Click(p.home);
  ASSERT_TRUE(play.WaitFor("window_" + tag + "_4_menu_again", [&](const RgbImage& img) {
    return Light(Around(img, p.tileFace12)) && Distance(Around(img, p.tileFace11), Around(img, p.tileFace12)) < 60;
  }, slow)) << "back in the menu, tile 1-2 is not unlocked";
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  play.Key("Escape");
  ASSERT_TRUE(play.WaitFor("window_" + tag + "_5_quit", [&](const RgbImage& img) {
    return Green(Around(img, p.exitYes)) || Orange(Around(img, p.exitYes)) || Around(img, p.exitYes).r > 200;
  }, slow)) << "the back key did not open the quit dialog";
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  play.Click(p.exitYes);

  int status = -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the quit dialog's yes did not end the game";
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(dir.File("game.log"));

  // What the run saved: the level's record, the gold it paid.
  eng::Prefs store(prefs);
  const game::LevelInfo first = game::LevelInfo::ConstructFormString(store.GetString("LevelInfo_0_0", ""));
  const game::LevelInfo second = game::LevelInfo::ConstructFormString(store.GetString("LevelInfo_0_1", ""));
  EXPECT_GT(first.maxScore, 0);
  EXPECT_TRUE(second.hasUnlocked);
  EXPECT_GT(store.GetInt("Gold", 0), 0);
}

TEST(WindowPlayTest, MenuLevelJumpResultsAndQuitWithRealPointerEventsAt16by9) { PlayThrough(1280, 720); }

TEST(WindowPlayTest, TheSameClicksLandOnTheirWidgetsInA4by3Window) { PlayThrough(1024, 768); }

}  // namespace
