/*
 * Keeps enabled lights in a live list and answers what lit shaders need from its front entry,
 * falling back to fixed values when the list is empty.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/RenderLocal.h"

namespace eng {
ENG_REGISTER(Light)

Light::~Light() { RemoveLive(this); }

void Light::Describe(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambient", ambient);
}

void Light::OnEnable() {
  AddLive(this);
}

void Light::OnDisable() { RemoveLive(this); }

Vec3 Light::directionToLight() const { return -transform()->forward(); }

Light* Light::main() {
  const std::vector<Light*>& all = LiveItems<Light>();
  return all.empty() ? nullptr : all.front();
}

Vec3 Light::CurrentDirectionToLight() {
  if (Light* l = main()) return l->directionToLight();
  // Negated as in directionToLight: the rotated axis is the way the light travels.
  return -(math::Euler(50, -30, 0) * Vec3(0, 0, 1));
}

Color Light::CurrentColor() {
  if (Light* l = main()) {
    // Intensity scales this colour but not the ambient; alpha is put back to 1 afterwards.
    Color c = l->color * l->intensity;
    c.a = 1;
    return c;
  }
  return Color(1, 0.97f, 0.92f, 1);
}

Color Light::CurrentAmbient() {
  if (Light* l = main()) return l->ambient;
  return Color(0.4f, 0.4f, 0.42f, 1);
}

}  // namespace eng
