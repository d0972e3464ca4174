// Test components for scene and template documents: FieldSample has one field of each
// kind the engine's own codecs read, with defaults a fallback can be told from;
// FieldTarget is what its component references point at.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace testsupport {

class FieldTarget : public eng::Component {
  ENG_COMPONENT(FieldTarget)
 public:
  void Describe(eng::FieldVisitor& v) override;
  int value = 0;
};

class FieldSample : public eng::Component {
  ENG_COMPONENT(FieldSample)
 public:
  enum class Mode { Off, On };
  void Describe(eng::FieldVisitor& v) override;
  void Awake() override { resolvedAtAwake = target.get() != nullptr; }

  int count = 7;
  float speed = 1.5f;
  bool flag = true;
  std::string label = "default";
  eng::Color tint = eng::Color::White();
  eng::Vec3 offset{1, 2, 3};
  eng::Quat turn{1, 0, 0, 0};
  eng::LayerMask mask{4};
  Mode mode = Mode::On;
  eng::Ref<eng::Node> node;
  std::vector<eng::Ref<eng::Node>> nodes;
  eng::Ref<FieldTarget> target;
  std::vector<eng::Ref<FieldTarget>> targets;
  // The component reference was resolved before Awake.
  bool resolvedAtAwake = false;
};

}  // namespace testsupport
