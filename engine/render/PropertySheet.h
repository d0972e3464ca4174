// Named shader inputs (floats, vectors and colours, textures, matrices), as held by
// a material or by the global property set. Every change takes a new version from
// one counter shared by all sheets of the engine, so a version names one set of
// contents and the renderer re-uploads only what changed.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"

namespace eng {

class Texture;

enum class PropertyType { Float, Vector, Texture, Matrix };

struct PropertyValue {
  PropertyType type = PropertyType::Float;
  Vec4 vector{0};  // a float lives in x
  Mat4 matrix{1};
  std::shared_ptr<Texture> texture;
  Vec4 textureST{1, 1, 0, 0};  // tiling (xy) and offset (zw) of a texture
};

class PropertySheet {
 public:
  void SetFloat(const std::string& name, float value);
  void SetVector(const std::string& name, const Vec4& value);
  void SetColor(const std::string& name, const Color& value) { SetVector(name, Vec4(value.r, value.g, value.b, value.a)); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  void SetTextureScale(const std::string& name, const Vec2& scale);
  void SetTextureOffset(const std::string& name, const Vec2& offset);
  void SetMatrix(const std::string& name, const Mat4& value);
  void Remove(const std::string& name);

  const PropertyValue* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  const std::map<std::string, PropertyValue>& values() const { return mValues; }
  unsigned version() const { return mVersion; }

 private:
  PropertyValue& Slot(const std::string& name, PropertyType type);
  void Bump();

  std::map<std::string, PropertyValue> mValues;
  unsigned mVersion = 1;
};

inline Color ToColor(const Vec4& v) { return Color(v.x, v.y, v.z, v.w); }
inline Vec4 ToVec4(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }

}  // namespace eng
