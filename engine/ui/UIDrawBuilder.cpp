#include "engine/ui/UIDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace {

struct Entry {
  Widget* widget;
  const Label* label;  // the widget when it is a label
  int panelDepth;
  Mat4 toScreen;
  UIClip clip;
  Vec4 visible;  // the screen, cut by the clip
};

// What is inherited down the tree while collecting.
struct PathState {
  int panelDepth = 0;
  const UIRoot* root = nullptr;
  Mat4 rootToScreen{1};
  UIClip clip;
  bool clippedAway = false;
  // The screen, cut by the clip: min x, min y, max x, max y in screen pixels.
  Vec4 visible{0};
};

// The top-left corner of a label's block of text of size `block` in its rectangle,
// placed by its alignment and pivot.
Vec2 TextTopLeft(const Label& label, const Widget::Rect& r, const Vec2& block) {
  return Vec2(r.min.x + (r.size().x - block.x) * label.alignFactor(),
              r.max.y - (r.size().y - block.y) * (1.0f - label.pivotOffset().y));
}

// The screen rectangle that holds the local rectangle from `a` to `b`.
void ScreenBounds(const Mat4& toScreen, const Vec2& a, const Vec2& b, Vec2& lo, Vec2& hi) {
  lo = Vec2(std::numeric_limits<float>::max());
  hi = Vec2(-std::numeric_limits<float>::max());
  for (const Vec2& k : {a, b, Vec2(a.x, b.y), Vec2(b.x, a.y)}) {
    const Vec2 p(toScreen * Vec4(k, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

// The local rectangle a widget may draw into: its own, or for a label the block its
// text takes (which may spill out of the rectangle), with room for glyph ink past
// the advances and for the shadow or outline.
Widget::Rect DrawnRect(const Widget& w, const Label* label) {
  const Widget::Rect r = w.localRect();
  if (!label) return r;
  const Vec2 block = label->drawnSize();
  const Vec2 topLeft = TextTopLeft(*label, r, block);
  const Vec2 d = glm::abs(label->effectDistance());
  const Vec2 margin(static_cast<float>(label->fontSize()) * 0.5f + std::max(d.x, d.y));
  return {Vec2(topLeft.x, topLeft.y - block.y) - margin, Vec2(topLeft.x + block.x, topLeft.y) + margin};
}

// Whether the widget may draw something inside `visible`: its drawn rectangle's
// corners on the screen against it, so that what lies wholly off the screen or
// outside its clip (a hidden carousel page) costs no geometry, text or sorting.
bool MayShow(const Widget& w, const Label* label, const Mat4& toScreen, const Vec4& visible) {
  const Widget::Rect r = DrawnRect(w, label);
  Vec2 lo, hi;
  ScreenBounds(toScreen, r.min, r.max, lo, hi);
  return hi.x > visible.x && hi.y > visible.y && lo.x < visible.z && lo.y < visible.w;
}

struct Collector {
  const UIDrawSettings& settings;
  std::vector<Entry> entries;
  int culled = 0;

  Mat4 RootToScreen(const UIRoot* root) const {
    const Mat4 centre = glm::translate(Mat4(1), Vec3(settings.screen * 0.5f, 0));
    if (!root) return centre;
    return centre * glm::scale(Mat4(1), Vec3(root->scale(), root->scale(), 1)) * root->transform()->worldToLocalMatrix();
  }

  void Visit(Node* n, PathState state) {
    if (!n->activeInHierarchy() || n->destroyPending()) return;
    if (auto* root = n->GetComponent<UIRoot>()) {
      state.root = root;
      state.rootToScreen = RootToScreen(root);
    }
    Mat4 nodeToScreen(0);
    bool haveMatrix = false;
    auto matrix = [&]() -> const Mat4& {
      if (!haveMatrix) {
        nodeToScreen = state.rootToScreen * n->transform()->localToWorldMatrix();
        haveMatrix = true;
      }
      return nodeToScreen;
    };
    if (auto* panel = n->GetComponent<Panel>()) {
      state.panelDepth = panel->depth();
      if (panel->clipping() != Panel::Clipping::None) Clip(*panel, matrix(), state);
    }
    if (!state.clippedAway && settings.layers.Contains(n->layer())) {
      for (auto& c : n->components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w) continue;
        const auto* label = dynamic_cast<const Label*>(w);
        if (!MayShow(*w, label, matrix(), state.visible)) {
          ++culled;
          continue;
        }
        entries.push_back({w, label, state.panelDepth, matrix(), state.clip, state.visible});
      }
    }
    for (auto& child : n->children()) Visit(child.get(), state);
  }

  static void Clip(const Panel& panel, const Mat4& toScreen, PathState& state) {
    const Vec4& r = panel.clipRegion();
    const Vec2 c = Vec2(r.x, r.y) + panel.clipOffset(), half = Vec2(r.z, r.w) * 0.5f;
    Vec2 lo, hi;
    ScreenBounds(toScreen, c - half, c + half, lo, hi);
    if (state.clip.active()) {
      lo = glm::max(lo, Vec2(state.clip.rect.x, state.clip.rect.y));
      hi = glm::min(hi, Vec2(state.clip.rect.z, state.clip.rect.w));
    }
    if (hi.x <= lo.x || hi.y <= lo.y) {
      state.clippedAway = true;
      return;
    }
    state.clip.rect = Vec4(lo, hi);
    state.visible = Vec4(glm::max(Vec2(state.visible), lo), glm::min(Vec2(state.visible.z, state.visible.w), hi));
    if (panel.clipping() == Panel::Clipping::SoftClip) {
      const float scale = glm::length(Vec2(toScreen[0]));
      state.clip.softness = glm::max(state.clip.softness, glm::max(panel.clipSoftness(), Vec2(0)) * scale);
    }
  }
};

UIGeometry::Rect ToRect(const Widget::Rect& r) { return {r.min, r.max}; }

const UIGeometry::Rect kWholeTexture{Vec2(0), Vec2(1)};

// Text of one label, laid out in a face at the pixel size it is drawn at.
struct PreparedText {
  std::shared_ptr<Font> font;
  TextLayout layout;
  float unitsPerPixel = 1;  // local units per font pixel
  int outline = 0;          // font pixels of the outline ring, 0 for none
};

bool PrepareText(const Label& label, const Mat4& toScreen, float outputScale, PreparedText& out) {
  if (label.text().empty()) return false;
  const float pixelsPerUnit = glm::length(Vec2(toScreen[1])) * outputScale;
  if (!(pixelsPerUnit > 1e-4f)) return false;
  const float wanted = static_cast<float>(label.fontSize()) * label.fitScale();
  // Text drawn at a new size each frame borrows a near face; text that stays put, or
  // is drawn for the first time, gets its exact size.
  const int pixelSize = static_cast<int>(std::lround(wanted * pixelsPerUnit));
  const bool resizing = label.drawnPixelSize() != 0 && label.drawnPixelSize() != pixelSize;
  label.SetDrawnPixelSize(pixelSize);
  out.font = resizing ? FontLibrary::Near(label.font(), pixelSize) : FontLibrary::Get(label.font(), pixelSize);
  // The lines break where the label broke them at its own size, so that the text
  // wraps alike at every screen size.
  out.layout = TextLayout::Build(*out.font, label.processedText(), label.alignFactor());
  out.unitsPerPixel = wanted / static_cast<float>(out.font->pixelSize());
  for (const auto& item : out.layout.items()) out.font->Rasterise(item.c);
  if (label.effect() == Label::Effect::Outline) {
    const Vec2 d = glm::abs(label.effectDistance());
    const float pixels = std::max(d.x, d.y) / out.unitsPerPixel;
    out.outline = pixels >= 0.5f ? std::clamp(static_cast<int>(std::lround(pixels)), 1, Font::MAX_OUTLINE) : 0;
    if (out.outline > 0) {
      for (const auto& item : out.layout.items()) out.font->GetOutlineGlyph(item.c, out.outline);
    }
  }
  return !out.layout.items().empty();
}

void TextGeometry(const Label& label, const PreparedText& text, const Color& color, UIGeometry& g, Vec2& origin) {
  const Widget::Rect r = label.localRect();
  const float u = text.unitsPerPixel;
  const Vec2 block = text.layout.size() * u;
  origin = TextTopLeft(label, r, block);
  Font& font = *text.font;
  const Vec2 atlas(static_cast<float>(std::max(1, font.atlasWidth())), static_cast<float>(std::max(1, font.atlasHeight())));
  auto glyphs = [&](const Vec2& shift, const Color& c, int outline) {
    for (const auto& item : text.layout.items()) {
      const Font::Glyph& gl = outline > 0 ? font.GetOutlineGlyph(item.c, outline) : font.GetGlyph(item.c);
      if (!gl.inAtlas) continue;
      const Vec2 min = origin + shift + Vec2(item.pen.x + gl.left, item.pen.y + gl.top - gl.height) * u;
      const Vec2 max = min + Vec2(gl.width, gl.height) * u;
      const Vec2 uv0 = Vec2(gl.atlasX, gl.atlasY) / atlas;
      const Vec2 uv1 = Vec2(gl.atlasX + gl.width, gl.atlasY + gl.height) / atlas;
      g.AddQuad({min, max}, {uv0, uv1}, c);
    }
  };
  if (label.effect() != Label::Effect::None) {
    Color ec = label.effectColor();
    ec.a *= color.a;
    const Vec2 d = label.effectDistance();
    if (label.effect() == Label::Effect::Shadow) {
      glyphs(Vec2(d.x, -d.y), ec, 0);
    } else if (text.outline > 0) {
      // The glyphs stroked in the atlas: one copy behind the text, where copies
      // shifted around it would blend several times the pixels.
      glyphs(Vec2(0), ec, text.outline);
    }
  }
  glyphs(Vec2(0), color, 0);
}

std::shared_ptr<Texture2D> MakePlaceholder() {
  auto tex = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color(1, 0, 1, 1) : Color(0.1f, 0.1f, 0.1f, 1));
  }
  tex->name = "missing";
  tex->SetFilterMode(FilterMode::Point);
  return tex;
}

// The engine's textures named by widgets, a miss kept as null (logged once by the
// load), and the checkerboard drawn for what is missing.
struct NamedTextures {
  std::map<std::string, std::shared_ptr<Texture2D>> byName;
  std::shared_ptr<Texture2D> placeholder = MakePlaceholder();
};

std::shared_ptr<Texture> NamedTexture(const std::string& name) {
  NamedTextures* cache = RenderLocal<NamedTextures>();
  if (!cache) return Texture2D::Load(name);
  auto it = cache->byName.find(name);
  if (it == cache->byName.end()) it = cache->byName.emplace(name, Texture2D::Load(name)).first;
  return it->second;
}

}  // namespace

std::shared_ptr<Texture2D> UIDrawBuilder::PlaceholderTexture() {
  NamedTextures* cache = RenderLocal<NamedTextures>();
  return cache ? cache->placeholder : MakePlaceholder();
}

void UIDrawBuilder::Build(const UIDrawSettings& settings, UIDrawList& out) {
  out.Clear();
  Engine* engine = Engine::Current();
  if (!engine) return;
  Collector collector{settings, {}};
  PathState top;
  top.rootToScreen = collector.RootToScreen(nullptr);
  top.visible = Vec4(0, 0, settings.screen.x, settings.screen.y);
  for (Scene* s : engine->scenes().scenes()) {
    for (auto& root : s->roots()) collector.Visit(root.get(), top);
  }
  out.culled = collector.culled;
  std::vector<Entry>& entries = collector.entries;
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    return a.widget->depth() < b.widget->depth();
  });

  // Glyphs go into their atlases before any texture coordinate is taken, since an
  // atlas may grow while it is filled.
  std::vector<PreparedText> texts(entries.size());
  std::vector<bool> hasText(entries.size(), false);
  std::set<Font*> fonts;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (const Label* label = entries[i].label) {
      hasText[i] = PrepareText(*label, entries[i].toScreen, settings.outputScale, texts[i]);
      if (hasText[i]) fonts.insert(texts[i].font.get());
    }
  }
  for (Font* f : fonts) f->texture();

  UIGeometry g, solid;
  std::map<std::string, std::shared_ptr<UIAtlas>> atlases;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    Widget* w = e.widget;
    const Color color = w->finalColor();
    if (color.a <= 0.001f) continue;
    g.Clear();
    solid.Clear();
    bool allSolid = false;
    std::shared_ptr<Texture> texture;
    Vec2 offset(0);
    const UIGeometry::Rect rect = ToRect(w->localRect());
    // Whether a part of the widget that is opaque in its texture may be drawn without
    // blending: a plain tint at full alpha, no soft edge, and large enough on the
    // output that the draw call it may add costs less than the blending it saves.
    const bool mayBeSolid = w->shaderKind() == UIShader::Kind::Default && color.a >= 1.0f &&
                            !(e.clip.softness.x > 0 || e.clip.softness.y > 0);
    const float outputArea = std::fabs(e.toScreen[0].x * e.toScreen[1].y - e.toScreen[0].y * e.toScreen[1].x) *
                             settings.outputScale * settings.outputScale;
    const auto bigEnough = [&](const UIGeometry::Rect& r) {
      return mayBeSolid && r.size().x * r.size().y * outputArea >= UIDrawBuilder::MIN_SOLID_PIXELS;
    };
    if (auto* sprite = dynamic_cast<Sprite*>(w)) {
      if (sprite->spriteName().empty()) continue;
      auto found = atlases.find(sprite->atlas());
      if (found == atlases.end()) found = atlases.emplace(sprite->atlas(), UIAtlas::Find(sprite->atlas())).first;
      UIAtlas* atlas = found->second.get();
      const UIAtlas::Sprite* s = atlas ? atlas->FindSprite(sprite->spriteName()) : nullptr;
      std::shared_ptr<Texture2D> atlasTexture = s ? atlas->texture() : nullptr;
      if (!atlasTexture) {
        texture = PlaceholderTexture();
        g.AddQuad(rect, kWholeTexture, color);
      } else {
        texture = atlasTexture;
        const UIGeometry::Rect uv{s->uvMin, s->uvMax};
        allSolid = s->opaque && bigEnough(rect);
        switch (sprite->type()) {
          case Sprite::Type::Simple: g.AddQuad(rect, uv, color); break;
          case Sprite::Type::Sliced: {
            UIGeometry::Rect centre, centreUV;
            UIGeometry::SlicedCentre(rect, uv, s->size, s->border, centre, centreUV);
            const bool solidCentre = !allSolid && s->opaqueCentre && sprite->fillCenter() && bigEnough(centre);
            g.AddSliced(rect, uv, s->size, s->border, sprite->fillCenter() && !solidCentre, color);
            if (solidCentre) solid.AddQuad(centre, centreUV, color);
            break;
          }
          case Sprite::Type::Tiled: g.AddTiled(rect, uv, s->size, color); break;
          case Sprite::Type::Filled:
            g.AddFilled(rect, uv, sprite->fillDirection(), sprite->fillAmount(), sprite->invert(), color);
            break;
        }
      }
    } else if (const Label* label = e.label) {
      if (!hasText[i]) continue;
      Vec2 origin;
      TextGeometry(*label, texts[i], color, g, origin);
      texture = texts[i].font->texture();
      // Unrotated text lands on whole output pixels, so glyphs stay crisp.
      const Mat4& m = e.toScreen;
      if (std::fabs(m[0].y) < 1e-5f && std::fabs(m[1].x) < 1e-5f) {
        const Vec2 at = Vec2(m * Vec4(origin, 0, 1)) * settings.outputScale;
        offset = (glm::round(at) - at) / settings.outputScale;
      }
    } else if (auto* tex = dynamic_cast<UITexture*>(w)) {
      texture = tex->mainTexture();
      if (!texture && !tex->textureName().empty()) {
        texture = NamedTexture(tex->textureName());
        if (!texture) texture = PlaceholderTexture();
      }
      if (!texture) continue;
      const Vec4& r = tex->uvRect();
      g.AddQuad(rect, {Vec2(r.x, r.y), Vec2(r.x + r.z, r.y + r.w)}, color);
      const auto* picture = dynamic_cast<const Texture2D*>(texture.get());
      allSolid = bigEnough(rect) && picture && picture->opaque();
    } else {
      continue;  // a plain widget only groups and receives touches
    }
    out.Append(texture, e.clip, w->shaderKind(), allSolid, g, e.toScreen, offset, e.visible);
    if (!solid.empty()) out.Append(texture, e.clip, w->shaderKind(), true, solid, e.toScreen, offset, e.visible);
  }
}

}  // namespace eng
