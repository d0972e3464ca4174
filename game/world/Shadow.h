// The ninja's projected blob shadow: while enabled, a small orthographic camera draws
// the casters flat into a texture and a projector lays that texture on the receivers,
// both on a hidden helper node that follows `target`. Off entirely on small phones.
#pragma once
#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderCodecs.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Camera;
class Material;
class Projector;
class RenderTexture;
class Texture;
}  // namespace eng

namespace game {

class Shadow : public BaseComponent {
  ENG_COMPONENT(Shadow)
 public:
  static constexpr const char* SHADOW_MAP_NAME = "_Shadowmap";
  static constexpr const char* PROJECTOR_NODE_NAME = "_ShadowProjector";
  static constexpr int MAX_TEXTURE_SIZE = 4096;

  bool useBlur = false;
  float brightness = 0.5f;
  float viewSize = 2.5f;
  float shadowDistance = 10;
  int textureSize = 512;
  eng::Vec3 lightEulerAngles{50, -50, 0};
  eng::LayerMask shadowCasterLayer;
  eng::LayerMask shadowReceiverLayer;
  std::shared_ptr<eng::Texture> fallOffTex;
  // Made from their shaders when absent (and then never written to scene data).
  std::shared_ptr<eng::Material> shadowMat;
  std::shared_ptr<eng::Material> projectorMat;
  std::shared_ptr<eng::Material> projectorNoFallOffMat;

  // Made on enable, gone on disable.
  eng::Ref<eng::Camera> shadowCamera;
  eng::Ref<eng::Projector> shadowProjector;
  eng::Transform* shadowProjectorTrans() const;

  // What the shadow follows: the ninja's pelvis.
  eng::Ref<eng::Node> target;

  void Describe(eng::FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  const std::shared_ptr<eng::RenderTexture>& shadowMap() const { return mShadowMap; }
  // The material the projector draws with while enabled.
  eng::Material* projectionMaterial() const { return mProjection.get(); }

 private:
  void CreateShadowMap();
  void CreateCamera(eng::Node* holder);
  void CreateProjector(eng::Node* holder);
  // Limits the projection to the part of the shadow image the casters can darken.
  void FitProjectionToCasters();

  eng::Ref<eng::Node> mProjectorNode;
  std::shared_ptr<eng::RenderTexture> mShadowMap;
  std::shared_ptr<eng::Material> mProjection;
};

}  // namespace game
