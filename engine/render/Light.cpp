#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace eng {
namespace {

std::vector<Light*>& All() {
  static std::vector<Light*> all;
  return all;
}

void Remove(Light* l) { All().erase(std::remove(All().begin(), All().end(), l), All().end()); }

}  // namespace

ENG_REGISTER(Light)

Light::~Light() { Remove(this); }

void Light::Describe(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambient", ambient);
}

void Light::OnEnable() {
  if (std::find(All().begin(), All().end(), this) == All().end()) All().push_back(this);
}

void Light::OnDisable() { Remove(this); }

Vec3 Light::directionToLight() const { return -transform()->forward(); }

Light* Light::main() { return All().empty() ? nullptr : All().front(); }

Vec3 Light::CurrentDirectionToLight() {
  if (Light* l = main()) return l->directionToLight();
  return -(math::Euler(50, -30, 0) * Vec3(0, 0, 1));
}

Color Light::CurrentColor() {
  if (Light* l = main()) {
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
