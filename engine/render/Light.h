// The scene's directional light: colour and intensity, shining along its node's
// forward axis, plus the ambient colour that lit shaders add. The first enabled light
// is the one used; without any, a soft default light from above-front is.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace eng {

class Light : public Component {
  ENG_COMPONENT(Light)
 public:
  ~Light() override;
  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Color color = Color::White();
  float intensity = 1;
  Color ambient{0.4f, 0.4f, 0.42f, 1};

  // Unit vector from the lit surface towards the light.
  Vec3 directionToLight() const;

  static Light* main();
  // What lit shaders receive: the main light's values, or the defaults.
  static Vec3 CurrentDirectionToLight();
  static Color CurrentColor();
  static Color CurrentAmbient();
};

}  // namespace eng
