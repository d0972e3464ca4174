// The physics settings a scene carries: gravity, solver iterations and the layer
// pairs that do not meet. Applied to the world when the component wakes; the layer
// matrix is reset first, so the scene's list is the whole of it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Registry.h"

namespace eng {

// Two layers, written [a, b] in scene files. An entry that does not read stays at
// -1, which Apply passes over.
struct LayerPair {
  int a = -1;
  int b = -1;
};

template <>
struct Codec<LayerPair> {
  static void Read(const Json& j, LayerPair& v, ReadContext& ctx);
  static void Write(Json& j, const LayerPair& v, WriteContext&);
};

class PhysicsSettings : public Component {
  ENG_COMPONENT(PhysicsSettings)
 public:
  Vec3 gravity{0, -9.81f, 0};
  int solverIterations = 100;
  std::vector<LayerPair> ignoredLayerPairs;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  // Puts these settings into the running world.
  void Apply() const;
};

}  // namespace eng
