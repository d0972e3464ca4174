// Turns the active widgets of every loaded scene into a draw list, without GL: the
// widgets on the given layers, in the order touches use (panel depth, then widget
// depth, then tree order), each mapped to screen pixels through its UI root as
// touches map it, with its final colour, its panels' clipping, and its sprite, text
// or texture. Widgets wholly off the screen or outside their clip are left out before
// any of that work. Large areas that are opaque in their texture and drawn at full
// alpha (a background picture, a dialog's middle) are drawn without blending.
// Missing sprites and atlases draw a checkered placeholder.
#pragma once
#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"

namespace eng {

class Texture;
class Texture2D;
class UIDrawList;

struct UIDrawSettings {
  LayerMask layers{0xFFFFFFFFu};
  // The screen the UI roots scale to, in the pixels touches arrive in.
  Vec2 screen{1280, 720};
  // Output pixels per screen pixel (a high-density drawable): text is rasterised
  // at the output's resolution.
  float outputScale = 1;
};

class UIDrawBuilder {
 public:
  // Output pixels an opaque area needs before it is drawn apart without blending:
  // below that, the draw call it may add costs a software rasteriser more than the
  // blending it saves.
  static constexpr float MIN_SOLID_PIXELS = 65536;
  static void Build(const UIDrawSettings& settings, UIDrawList& out);
  // The texture drawn in place of a missing sprite or texture.
  static std::shared_ptr<Texture2D> PlaceholderTexture();
};

}  // namespace eng
