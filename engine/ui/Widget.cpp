/*
 * Works out where a widget lies, what colour it is drawn with and whether a screen point hits it.
 * Setters for size, pivot, depth, colour and shader return early when nothing changes and
 * otherwise bump the version. Geometry starts from the local rectangle around the pivot, which the
 * transform carries to world space and the UI root to pixels; hit testing runs that path
 * backwards. Final colour and panel clipping are not cached: each query walks up the parent nodes.
 */
#include "engine/ui/Widget.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRoot.h"

namespace eng {
namespace {

// Indexed by the value of Pivot, so the order here must match the enum.
const char* const kPivotNames[] = {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};

// "pivot": a name ("TopLeft") or an offset [x, y].
class PivotField final : public FieldBase {
 public:
  explicit PivotField(Vec2& v) : mValue(v) {}
  void Read(const Json& j, ReadContext& ctx) override {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (int i = 0; i < 9; ++i) {
        if (s == kPivotNames[i]) {
          mValue = PivotOffset(static_cast<Pivot>(i));
          return;
        }
      }
      // The value bound to the field stays as it was.
      Log::Warning("Unknown pivot: " + s);
    } else {
      Codec<Vec2>::Read(j, mValue, ctx);
    }
  }
  void Write(Json& j, WriteContext& ctx) const override {
    // An offset equal to a named one is saved by name, so (0.5, 0.5) becomes "Center"; others are
    // saved as a vector.
    for (int i = 0; i < 9; ++i) {
      if (PivotOffset(static_cast<Pivot>(i)) == mValue) {
        j = kPivotNames[i];
        return;
      }
    }
    Codec<Vec2>::Write(j, mValue, ctx);
  }

 private:
  Vec2& mValue;
};

// "shader": a UI shader's name; kept as written, an unknown one is reported.
class ShaderField final : public FieldBase {
 public:
  ShaderField(std::string& name, UIShader::Kind& kind) : mName(name), mKind(kind) {}
  void Read(const Json& j, ReadContext& ctx) override {
    if (!j.is_string()) {
      ctx.Expected("a UI shader name", j, "drawn with the default");
      return;
    }
    // Stored before it is resolved, so an unknown name is still written back unchanged.
    mName = j.get<std::string>();
    Resolve(mName, mKind);
  }
  void Write(Json& j, WriteContext&) const override { j = mName; }
  static void Resolve(const std::string& name, UIShader::Kind& kind) {
    if (!UIShader::Parse(name, kind)) Log::Warning("Unknown UI shader: " + name + " (drawn with the default)");
  }

 private:
  std::string& mName;
  UIShader::Kind& mKind;
};

}  // namespace

ENG_REGISTER(Widget)

Vec2 PivotOffset(Pivot pivot) {
  // The enum runs row by row from the top, three to a row, while y grows upwards. BottomRight is
  // 8: column 2 gives x = 1, row 2 gives y = 0.
  const int i = static_cast<int>(pivot);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

void Widget::Describe(FieldVisitor& v) {
  v.Field("width", mWidth);
  v.Field("height", mHeight);
  // The wrapper refers to mPivot itself, so reading bypasses SetPivot and its version bump.
  PivotField pivot(mPivot);
  v.Visit("pivot", pivot);
  v.Field("depth", mDepth);
  v.Field("color", mColor);
  ShaderField shader(mShaderName, mShaderKind);
  v.Visit("shader", shader);
  v.Field("hitBox", mHitBox);
  v.Field("hitBoxSize", mHitBoxSize);
  v.Field("hitBoxOffset", mHitBoxOffset);
}

void Widget::SetWidth(float w) { SetSize(w, mHeight); }
void Widget::SetHeight(float h) { SetSize(mWidth, h); }

void Widget::SetSize(float w, float h) {
  // Negative sizes become 0, and so does NaN, because std::max keeps its first argument when the
  // comparison fails.
  w = std::max(0.0f, w);
  h = std::max(0.0f, h);
  if (w == mWidth && h == mHeight) return;
  mWidth = w;
  mHeight = h;
  MarkChanged();
  // Comes last so that an override sees the new size and version.
  OnResized();
}

void Widget::SetPivot(const Vec2& offset) {
  if (offset == mPivot) return;
  mPivot = offset;
  MarkChanged();
}

void Widget::SetDepth(int depth) {
  if (depth == mDepth) return;
  mDepth = depth;
  MarkChanged();
}

void Widget::SetColor(const Color& c) {
  if (c == mColor) return;
  mColor = c;
  MarkChanged();
}

void Widget::SetShaderName(const std::string& name) {
  if (name == mShaderName) return;
  mShaderName = name;
  ShaderField::Resolve(mShaderName, mShaderKind);
  MarkChanged();
}

void Widget::SetAlpha(float a) {
  Color c = mColor;
  c.a = a;
  SetColor(c);
}

Color Widget::InheritedColor(const Node* n) {
  for (; n; n = n->parent()) {
    // The widget is looked for first: its finalColor already includes a panel on the same node and
    // everything above, so no alpha is multiplied twice.
    if (auto* w = n->GetComponent<Widget>()) return w->finalColor();
    if (auto* p = n->GetComponent<Panel>()) {
      // A panel adds its alpha and passes the colour from above through.
      Color c = InheritedColor(n->parent());
      c.a *= p->alpha();
      return c;
    }
  }
  return Color::White();
}

Color Widget::finalColor() const {
  Color c = mColor;
  // The inherited colour starts at the parent, so a panel on this very node has to be counted
  // here.
  if (auto* p = node()->GetComponent<Panel>()) c.a *= p->alpha();
  return c * InheritedColor(node()->parent());
}

Widget::Rect Widget::localRect() const {
  Rect r;
  // The pivot is the local origin: a 100 x 40 widget with pivot (0, 0.5) spans x 0 to 100 and y
  // -20 to 20.
  r.min = Vec2(-mPivot.x * mWidth, -mPivot.y * mHeight);
  r.max = r.min + Vec2(mWidth, mHeight);
  return r;
}

Widget::Rect Widget::hitRect() const {
  const Rect r = localRect();
  // One positive side is enough to leave this branch and use the explicit size.
  if (mHitBoxSize.x <= 0 && mHitBoxSize.y <= 0) {
    return {r.min + mHitBoxOffset, r.max + mHitBoxOffset};
  }
  const Vec2 c = r.center() + mHitBoxOffset;
  return {c - mHitBoxSize * 0.5f, c + mHitBoxSize * 0.5f};
}

std::array<Vec3, 4> Widget::worldCorners() const {
  const Rect r = localRect();
  const Transform* t = transform();
  return {t->TransformPoint(Vec3(r.min.x, r.min.y, 0)), t->TransformPoint(Vec3(r.min.x, r.max.y, 0)),
          t->TransformPoint(Vec3(r.max.x, r.max.y, 0)), t->TransformPoint(Vec3(r.max.x, r.min.y, 0))};
}

Panel* Widget::panel() const { return node()->GetComponentInParent<Panel>(); }

UIRoot* Widget::root() const { return node()->GetComponentInParent<UIRoot>(); }

bool Widget::ScreenToLocal(const Vec2& screen, Vec2& local) const {
  Vec3 origin, dir;
  if (UIRoot* r = root()) {
    origin = r->ScreenToWorld(screen);
    dir = r->viewDirection();
  } else {
    // Without a root, UI units are pixels around the screen centre.
    const ScreenInfo& s = Engine::Current()->screen();
    origin = Vec3(screen.x - s.width * 0.5f, screen.y - s.height * 0.5f, 0);
    dir = Vec3(0, 0, 1);
  }
  // The touch is a ray along the view direction; meet it with the widget's plane.
  const Mat4 toLocal = transform()->worldToLocalMatrix();
  // w = 1 applies the translation to the point; w = 0 keeps it out of the direction.
  const Vec3 o = Vec3(toLocal * Vec4(origin, 1));
  const Vec3 d = Vec3(toLocal * Vec4(dir, 0));
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) || std::fabs(d.z) < 1e-6f) return false;
  // Solves o.z + d.z * s = 0. With o = (3, 4, -10) and d = (1, 0, 2), s is 5 and the hit is (8,
  // 4). A negative s counts too.
  const float s = -o.z / d.z;
  local = Vec2(o.x + d.x * s, o.y + d.y * s);
  // Catches what the test above lets through, such as a NaN direction.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool Widget::HitTest(const Vec2& screen) const {
  Vec2 local;
  // Pure geometry: the mHitBox switch is not consulted.
  if (!ScreenToLocal(screen, local) || !hitRect().Contains(local)) return false;
  const Vec3 world = transform()->TransformPoint(Vec3(local, 0));
  // Starts at the widget's own node and asks every panel up to the top, not just the nearest.
  for (const Node* n = node(); n; n = n->parent()) {
    if (auto* p = n->GetComponent<Panel>()) {
      if (!p->IsVisible(world)) return false;
    }
  }
  return true;
}

Vec2 Widget::WorldToScreen(const Vec3& world) const {
  if (UIRoot* r = root()) return r->WorldToScreen(world);
  const ScreenInfo& s = Engine::Current()->screen();
  // Reverses the rootless case of ScreenToLocal: on an 800 x 600 screen, world (0, 0) is pixel
  // (400, 300).
  return Vec2(world.x + s.width * 0.5f, world.y + s.height * 0.5f);
}

Vec2 Widget::screenCenter() const {
  const Rect r = mHitBox ? hitRect() : localRect();
  return WorldToScreen(transform()->TransformPoint(Vec3(r.center(), 0)));
}

}  // namespace eng
