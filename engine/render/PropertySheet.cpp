/*
 * Stores shader inputs by name and gives the sheet a new version whenever a setter runs or an
 * entry is removed. Most setters go through Slot, which bumps the version and finds or makes the
 * entry. Setting a value equal to the old one also counts as a change.
 */
#include "engine/render/PropertySheet.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

namespace eng {

void PropertySheet::Bump() {
  // Without an engine nothing draws the sheet: any new number will do.
  const unsigned next = GraphicsDevice::NextPropertyVersion();
  mVersion = next ? next : mVersion + 1;
}

// Changes only the type of an existing entry; its other members keep their old values. The
// reference stays valid until the entry is removed, as std::map does not move its elements.
PropertyValue& PropertySheet::Slot(const std::string& name, PropertyType type) {
  Bump();
  PropertyValue& v = mValues[name];
  v.type = type;
  return v;
}

void PropertySheet::SetFloat(const std::string& name, float value) { Slot(name, PropertyType::Float).vector = Vec4(value, 0, 0, 0); }

void PropertySheet::SetVector(const std::string& name, const Vec4& value) { Slot(name, PropertyType::Vector).vector = value; }

void PropertySheet::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  auto it = mValues.find(name);
  // Tiling and offset outlive a change of texture, and may be set before it: a scale of (2, 2)
  // followed by SetTexture gives (2, 2, 0, 0).
  const Vec4 st = it != mValues.end() ? it->second.textureST : Vec4(1, 1, 0, 0);
  PropertyValue& v = Slot(name, PropertyType::Texture);
  v.texture = std::move(texture);
  v.textureST = st;
}

void PropertySheet::SetTextureScale(const std::string& name, const Vec2& scale) {
  auto it = mValues.find(name);
  if (it == mValues.end()) {
    // Makes an entry with no texture yet, so that the scale waits for a later SetTexture.
    PropertyValue& v = Slot(name, PropertyType::Texture);
    v.textureST.x = scale.x;
    v.textureST.y = scale.y;
    return;
  }
  Bump();
  it->second.textureST.x = scale.x;
  it->second.textureST.y = scale.y;
}

void PropertySheet::SetTextureOffset(const std::string& name, const Vec2& offset) {
  auto it = mValues.find(name);
  if (it == mValues.end()) {
    PropertyValue& v = Slot(name, PropertyType::Texture);
    v.textureST.z = offset.x;
    v.textureST.w = offset.y;
    return;
  }
  Bump();
  it->second.textureST.z = offset.x;
  it->second.textureST.w = offset.y;
}

void PropertySheet::SetMatrix(const std::string& name, const Mat4& value) { Slot(name, PropertyType::Matrix).matrix = value; }

void PropertySheet::Remove(const std::string& name) {
  // Removing an unknown name keeps the version, so nothing is uploaded again for it.
  if (mValues.erase(name)) Bump();
}

const PropertyValue* PropertySheet::Find(const std::string& name) const {
  auto it = mValues.find(name);
  return it == mValues.end() ? nullptr : &it->second;
}

}  // namespace eng
