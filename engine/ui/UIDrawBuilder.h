// Turns the active widgets of every loaded scene into a draw list, without GL: the
// widgets on the given layers, in the order touches use (panel depth, then widget
// depth, then tree order), each mapped to screen pixels through its UI root as
// touches map it, with its final colour, its panels' clipping, and its sprite, text
// or texture. Missing sprites and atlases draw a checkered placeholder.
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
  static void Build(const UIDrawSettings& settings, UIDrawList& out);
  // The texture drawn in place of a missing sprite or texture.
  static const std::shared_ptr<Texture2D>& PlaceholderTexture();
};

}  // namespace eng
