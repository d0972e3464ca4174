// The base of everything the UI draws: a rectangle of width x height around a pivot
// in its node's local space, with depth, colour and alpha (multiplied down to child
// widgets), and an optional hit box that lets it receive touches.
#pragma once
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"
#include "engine/ui/UIShader.h"

namespace eng {

class Panel;
class UIRoot;

// The nine named pivots; a widget may also use any offset in [0, 1] x [0, 1]
// ((0, 0) bottom-left, (1, 1) top-right).
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
Vec2 PivotOffset(Pivot pivot);

class Widget : public Component {
  ENG_COMPONENT(Widget)

 public:
  struct Rect {
    Vec2 min{0}, max{0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };

  void Describe(FieldVisitor& v) override;

  float width() const { return mWidth; }
  float height() const { return mHeight; }
  Vec2 size() const { return {mWidth, mHeight}; }
  void SetWidth(float w);
  void SetHeight(float h);
  void SetSize(float w, float h);

  const Vec2& pivotOffset() const { return mPivot; }
  void SetPivot(Pivot pivot) { SetPivot(PivotOffset(pivot)); }
  void SetPivot(const Vec2& offset);

  int depth() const { return mDepth; }
  void SetDepth(int depth);

  // Own colour; its alpha is the widget's alpha.
  const Color& color() const { return mColor; }
  void SetColor(const Color& c);
  float alpha() const { return mColor.a; }
  void SetAlpha(float a);
  // Own colour times the colours of the widgets above and the alphas of the panels
  // on the way up.
  Color finalColor() const;
  float finalAlpha() const { return finalColor().a; }
  // The final colour a child of `node` inherits (white at the top).
  static Color InheritedColor(const Node* node);

  // The shader it is drawn with, by name (the UIShader names: "" the default,
  // additive, light add). An unknown name is reported and drawn with the default.
  const std::string& shaderName() const { return mShaderName; }
  void SetShaderName(const std::string& name);
  UIShader::Kind shaderKind() const { return mShaderKind; }

  // Touches reach the widget only while its hit box is on. The box is the widget's
  // rectangle unless hitBoxSize is non-zero (then that size, centred on the
  // rectangle's centre plus hitBoxOffset).
  bool hitBox() const { return mHitBox; }
  void SetHitBox(bool on) { mHitBox = on; }
  const Vec2& hitBoxSize() const { return mHitBoxSize; }
  const Vec2& hitBoxOffset() const { return mHitBoxOffset; }
  void SetHitBoxSize(const Vec2& size) { mHitBoxSize = size; }
  void SetHitBoxOffset(const Vec2& offset) { mHitBoxOffset = offset; }

  Rect localRect() const;
  Rect hitRect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;

  // The nearest panel at or above this node, and the UI root above it (or null).
  Panel* panel() const;
  UIRoot* root() const;

  // Where the touch at `screen` (pixels) meets the widget's plane, in local units;
  // false when the widget is seen edge-on or collapsed to nothing.
  bool ScreenToLocal(const Vec2& screen, Vec2& local) const;
  // The point lies in the hit box and inside every clipping panel above.
  bool HitTest(const Vec2& screen) const;
  // Screen pixels of the hit box's centre (the rectangle's without a hit box).
  Vec2 screenCenter() const;
  // World point <-> screen pixels through this widget's root.
  Vec2 WorldToScreen(const Vec3& world) const;

  // Bumps on every change that alters what is drawn.
  unsigned version() const { return mVersion; }

 protected:
  void MarkChanged() { ++mVersion; }
  // After the size changed through a setter.
  virtual void OnResized() {}

 private:
  float mWidth = 100;
  float mHeight = 100;
  Vec2 mPivot{0.5f, 0.5f};
  int mDepth = 0;
  Color mColor;
  std::string mShaderName;
  UIShader::Kind mShaderKind = UIShader::Kind::Default;
  bool mHitBox = false;
  Vec2 mHitBoxSize{0};
  Vec2 mHitBoxOffset{0};
  unsigned mVersion = 1;
};

}  // namespace eng
