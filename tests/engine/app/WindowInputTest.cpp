/*
 * Feeds hand-made SDL events to WindowInput and checks the touches, screen size and back key that
 * reach the engine. The later tests tie drawing to input: they lay out five buttons, work out from
 * the UI draw list which pixels each covers, turn such a pixel back into a window point, and see
 * which button's onClick fires. WindowInput has to be made before anything is laid out, because it
 * gives the engine its screen size, and queued input is seen only once a frame begins.
 */
#include "engine/app/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/UIDrawBuilder.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITexture.h"
#include "support/GLContext.h"

using namespace eng;

namespace {

// For a motion event, the button argument is the button held during the move; anything but the
// left one leaves the state at 0, which means no button held.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, while mouse
// positions are whole window points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event Resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() { Log::SetEcho(false); }
  // The events queued since the last call.
  std::vector<TouchEvent> Touches() {
    // Handle only queues touches; BeginFrame turns the queue into this frame's touches, so a test
    // should call this once and keep the result.
    engine.input().BeginFrame();
    return engine.input().touches();
  }
  Engine engine;
};

TEST_F(WindowInputTest, PointersBecomeTouchesInScreenPointsFromTheBottomLeft) {
  WindowInput input(engine, 1024, 768);
  EXPECT_EQ(engine.screen().width, 1024);
  EXPECT_EQ(engine.screen().height, 768);
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 1023, 767)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20)));
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5, SDL_BUTTON_RIGHT)));  // moving with no button held
  EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 0.25f, 0.75f, 7)));
  EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f, -3)));
  const std::vector<TouchEvent> t = Touches();
  // Five of the seven events become touches; the right button and the move with nothing held add
  // none. Mouse y is flipped and moved to the centre of its point: 768 - 20 - 0.5 = 747.5 for the
  // release.
  ASSERT_EQ(t.size(), 5u);
  // The centre of the point under the pointer.
  EXPECT_EQ(t[0].position, Vec2(0.5f, 767.5f));
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  EXPECT_EQ(t[1].position, Vec2(1023.5f, 0.5f));
  EXPECT_EQ(t[1].phase, TouchPhase::Moved);
  EXPECT_EQ(t[2].position, Vec2(10.5f, 747.5f));
  EXPECT_EQ(t[2].phase, TouchPhase::Ended);
  EXPECT_EQ(t[0].id, WindowInput::MOUSE_FINGER);
  // A finger's position gets no half point added: 0.25 * 1024 = 256 and (1 - 0.75) * 768 = 192.
  EXPECT_EQ(t[3].position, Vec2(256, 192));
  EXPECT_EQ(t[3].id, WindowInput::TOUCH_FINGER_BASE + 7);
  EXPECT_GE(t[4].id, WindowInput::TOUCH_FINGER_BASE);  // whatever id the device gives
  EXPECT_NE(t[4].id, WindowInput::MOUSE_FINGER);
}

TEST_F(WindowInputTest, AResizeChangesTheScreenAndHowLaterPointersMap) {
  WindowInput input(engine, 1280, 720);
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  EXPECT_TRUE(input.Handle(Resized(720, 1280)));  // turned to portrait
  EXPECT_EQ(engine.screen().width, 720);
  EXPECT_EQ(engine.screen().height, 1280);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
  input.Handle(Finger(SDL_FINGERDOWN, 1, 1, 1));
  const std::vector<TouchEvent> t = Touches();
  ASSERT_EQ(t.size(), 3u);
  // Each pointer is mapped when it is handled, so the press keeps the old height, 720 - 100 - 0.5,
  // while the release at the same window point uses the new one, 1280 - 100 - 0.5.
  EXPECT_EQ(t[0].position.y, 619.5f);
  EXPECT_EQ(t[1].position.y, 1179.5f);
  EXPECT_EQ(t[2].position, Vec2(720, 0));
}

TEST_F(WindowInputTest, BackKeysBecomeBackAndOtherKeysAreLeftToTheApp) {
  WindowInput input(engine, 640, 480);
  EXPECT_TRUE(input.Handle(KeyDown(SDLK_ESCAPE)));
  EXPECT_FALSE(input.Handle(KeyDown(SDLK_SPACE)));
  engine.input().BeginFrame();
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Back));
}

// The UI of a game scene: a 1280 x 720 reference canvas that fits the screen, a UI
// camera, and five buttons at the middle and the corners of the reference area,
// which stays visible on every screen.
class WindowClickTest : public ::testing::Test {
 protected:
  WindowClickTest() {
    Log::SetEcho(false);
    Node* ui = SceneBuilder::BuildNode(nlohmann::json::parse(R"({"name": "UI", "components": [{"type": "UIRoot"}],
        "children": [{"name": "UICamera", "position": [0, 0, -10], "components": [
          {"type": "Camera", "orthographic": true, "orthographicSize": 360, "clearFlags": "color",
           "backgroundColor": "#000000"}, {"type": "UICamera"}]}]})"),
                                       nullptr, "test");
    camera = ui->Find("UICamera")->GetComponent<Camera>();
    red = std::make_shared<Texture2D>(2, 2, Color(1, 0, 0, 1));
    // At 100 x 60, the outer four buttons exactly touch the corners of the 1280 x 720 reference
    // area: 590 + 50 = 640 and 330 + 30 = 360.
    const Vec2 places[] = {{0, 0}, {-590, -330}, {590, -330}, {-590, 330}, {590, 330}};
    for (int i = 0; i < 5; ++i) {
      Node* b = Node::Create("Button" + std::to_string(i), ui);
      b->transform()->SetLocalPosition(Vec3(places[i], 0));
      auto* t = b->AddComponent<UITexture>();
      t->SetSize(100, 60);
      t->SetHitBox(true);
      t->SetMainTexture(red);
      t->SetColor(Color(0.1f * (i + 1), 0, 0, 1));  // names the button in the draw list
      EventListener::Get(b)->onClick += [this, i](Node*) { clicked.push_back(i); };
      buttons.push_back(b);
    }
  }

  // Where each button is drawn, in the drawable's pixels from the bottom left, for a
  // drawable of `density` pixels a point, as the renderer would draw it.
  std::vector<Widget::Rect> DrawnButtons(float density) {
    const int drawW = static_cast<int>(std::lround(engine.screen().width * density));
    const int drawH = static_cast<int>(std::lround(engine.screen().height * density));
    // The render size is static state, not part of this one camera, so it is set just for
    // SettingsFor and cleared at once; left set, it could carry over into later frames and tests.
    Camera::SetRenderSize(drawW, drawH);
    const UIDrawSettings settings = UIRenderer::SettingsFor(*camera);
    Camera::ClearRenderSize();
    EXPECT_EQ(settings.screen, Vec2(engine.screen().width, engine.screen().height));
    EXPECT_NEAR(settings.outputScale, static_cast<float>(drawH) / engine.screen().height, 1e-5f);
    UIDrawList list;
    UIDrawBuilder::Build(settings, list);
    // Each rectangle starts inside out, so the first vertex sets both corners, and a button that
    // drew nothing fails the min < max check in the shapes test.
    std::vector<Widget::Rect> out(5, Widget::Rect{Vec2(1e9f), Vec2(-1e9f)});
    for (const UIVertex& v : list.vertices) {
      // Reads the button number back from its colour: red 0.3 gives 3 - 1 = 2. Vertices whose red
      // matches no button are skipped.
      const int i = static_cast<int>(std::lround(v.color.r * 10)) - 1;
      if (i < 0 || i >= 5) continue;
      // The UI's projection spans the screen in points; the viewport is the drawable.
      const Vec2 p = v.position * Vec2(drawW / settings.screen.x, drawH / settings.screen.y);
      out[i].min = glm::min(out[i].min, p);
      out[i].max = glm::max(out[i].max, p);
    }
    return out;
  }
  // A click as the window reports it, at the drawable pixel (x, y) from the bottom left.
  void ClickAtPixel(WindowInput& input, float x, float y, float density) {
    // Turns a pixel counted from the bottom into a whole window point counted from the top, as SDL
    // reports the mouse. With 300 points at density 2, pixel row 299 is 600 - 1 - 299 = 300 from
    // the top, so point 150; WindowInput takes its centre, 149.5 points from the bottom, which is
    // pixel 299 again.
    const int drawH = static_cast<int>(std::lround(engine.screen().height * density));
    const int px = static_cast<int>(x), pyFromTop = drawH - 1 - static_cast<int>(y);
    const int wx = static_cast<int>(px / density), wy = static_cast<int>(pyFromTop / density);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, wx, wy));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, wx, wy));
    // Press and release are both queued by now, so the click has to come out of this one frame.
    engine.Frame(1.0f / 60.0f);
  }

  Engine engine;
  Camera* camera = nullptr;
  std::shared_ptr<Texture2D> red;
  std::vector<Node*> buttons;
  std::vector<int> clicked;
};

struct WindowShape {
  int width, height;  // points
  float density;      // drawable pixels per point
};

class WindowShapes : public WindowClickTest, public ::testing::WithParamInterface<WindowShape> {};

// A click a few pixels inside each corner of what is drawn lands on that button;
// a few pixels outside, on none.
TEST_P(WindowShapes, AClickLandsOnTheWidgetDrawnUnderThePointer) {
  const WindowShape& s = GetParam();
  WindowInput input(engine, 1280, 720);
  input.Handle(Resized(s.width, s.height));  // the window the player made
  const std::vector<Widget::Rect> drawn = DrawnButtons(s.density);
  // Three points, in pixels. Cutting a click to a whole point and taking its centre moves it by
  // about a point at most, so this margin keeps it on the intended side of the edge.
  const float in = 3 * s.density, out = 3 * s.density;
  for (int i = 0; i < 5; ++i) {
    const Widget::Rect& r = drawn[i];
    ASSERT_LT(r.min.x, r.max.x) << i;
    // The reference area is all on the screen.
    EXPECT_GE(r.min.x, -0.01f) << i;
    EXPECT_GE(r.min.y, -0.01f) << i;
    EXPECT_LE(r.max.x, std::lround(s.width * s.density) + 0.01f) << i;
    EXPECT_LE(r.max.y, std::lround(s.height * s.density) + 0.01f) << i;
    for (const Vec2& p : {r.min + Vec2(in), r.max - Vec2(in), Vec2(r.min.x + in, r.max.y - in), r.center()}) {
      clicked.clear();
      ClickAtPixel(input, p.x, p.y, s.density);
      EXPECT_EQ(clicked, std::vector<int>{i}) << "button " << i << " at " << p.x << ", " << p.y;
    }
    for (const Vec2& p : {r.min - Vec2(out), r.max + Vec2(out)}) {
      // A button at the edge of the screen has nothing beyond it to click: at 1280 x 720 the upper
      // right one ends at (1280, 720), so the pixel 3 further out is skipped.
      if (p.x < 0 || p.y < 0 || p.x >= s.width * s.density || p.y >= s.height * s.density) continue;
      clicked.clear();
      ClickAtPixel(input, p.x, p.y, s.density);
      EXPECT_TRUE(clicked.empty()) << "button " << i << " at " << p.x << ", " << p.y;
    }
  }
}

// The last shape gives no whole number of pixels on either side: 499.5 x 832.5 is rounded to 500 x
// 833, so its scale is only close to 1.5.
INSTANTIATE_TEST_SUITE_P(Windows, WindowShapes,
                         ::testing::Values(WindowShape{1280, 720, 1}, WindowShape{2160, 1080, 1},  // wider than 16:9
                                           WindowShape{1024, 768, 1},                              // 4:3
                                           WindowShape{720, 1280, 1},                              // portrait
                                           WindowShape{640, 360, 2},   // high density: 1280 x 720 pixels
                                           WindowShape{1000, 750, 2}, WindowShape{333, 555, 1.5f}));

// The same, drawn for real: a drawable of twice the window's points, read back.
TEST_F(WindowClickTest, TheDrawnPixelsAreWhereTheClicksLand) {
  // Locals are destroyed in reverse order, so the context outlives the renderers and the render
  // target declared below it.
  testsupport::GLContext gl;
  REQUIRE_GL(gl);
  // Sets the screen to 400 x 300 points before the frame is run and drawn; at density 2 that
  // matches the 800 x 600 target.
  WindowInput input(engine, 400, 300);
  const float density = 2;
  Renderer renderer;
  UIRenderer uiRenderer(renderer);
  engine.Frame(1.0f / 60.0f);
  RenderTexture target(800, 600, 24);
  ASSERT_NE(target.Framebuffer(), 0u);
  renderer.Render(800, 600, target.Framebuffer());
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Screenshot::ReadPixels(target, rgba));  // rows from the top
  const std::vector<Widget::Rect> drawn = DrawnButtons(density);
  for (int i = 0; i < 5; ++i) {
    const Vec2 c = drawn[i].center();
    // Button positions count from the bottom, but the rows read back count from the top. Each
    // pixel is 4 bytes, red first.
    const int row = 600 - 1 - static_cast<int>(c.y);
    const uint8_t red = rgba[(static_cast<size_t>(row) * 800 + static_cast<int>(c.x)) * 4];
    // Red 0.1 * (i + 1) on a scale of 255 is 25.5 * (i + 1), so button 1 should read 51, give or
    // take 2 for rounding.
    EXPECT_NEAR(red, std::lround(25.5 * (i + 1)), 2) << i;
    const Vec2 outside = drawn[i].max + Vec2(4);
    // The right-hand buttons end at the target's right edge, x = 800, so there is no pixel beyond
    // them to read. Next to the others the black background must show.
    if (outside.x < 800 && outside.y < 600) {
      EXPECT_EQ(rgba[(static_cast<size_t>(600 - 1 - static_cast<int>(outside.y)) * 800 + static_cast<int>(outside.x)) * 4], 0) << i;
    }
    clicked.clear();
    ClickAtPixel(input, c.x, c.y, density);
    EXPECT_EQ(clicked, std::vector<int>{i});
  }
}

}  // namespace
