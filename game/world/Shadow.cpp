#include "game/world/Shadow.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/services/Phone.h"
#include "game/world/ShadowBlur.h"

namespace game {
namespace {

// The shadow camera draws before every scene camera, so the projection always shows
// this frame's casters.
constexpr float SHADOW_CAMERA_DEPTH = -100;
constexpr int DEFAULT_TEXTURE_SIZE = 512;

std::shared_ptr<eng::Material> RuntimeMaterial(const char* shaderName) {
  auto m = std::make_shared<eng::Material>(shaderName);
  m->dontSave = true;
  return m;
}

}  // namespace

ENG_REGISTER(Shadow)

void Shadow::Describe(eng::FieldVisitor& v) {
  v.Field("useBlur", useBlur);
  v.Field("brightness", brightness);
  v.Field("viewSize", viewSize);
  v.Field("shadowDistance", shadowDistance);
  v.Field("textureSize", textureSize);
  v.Field("lightEulerAngles", lightEulerAngles);
  v.Field("shadowCasterLayer", shadowCasterLayer);
  v.Field("shadowReceiverLayer", shadowReceiverLayer);
  v.Field("fallOffTex", fallOffTex);
  v.Field("shadowMat", shadowMat);
  v.Field("projectorMat", projectorMat);
  v.Field("projectorNoFallOffMat", projectorNoFallOffMat);
  v.Field("target", target);
}

eng::Transform* Shadow::shadowProjectorTrans() const {
  eng::Node* n = mProjectorNode.get();
  return n ? n->transform() : nullptr;
}

void Shadow::OnEnable() {
  Phone::Init();
  if (Phone::IsLittlePhone()) {
    node()->SetActive(false);
    return;
  }
  CreateShadowMap();
  // A root of the shadow's own scene, so that it goes with that scene.
  eng::Node* holder = eng::Node::CreateIn(node()->scene(), nullptr, PROJECTOR_NODE_NAME);
  holder->SetHidden(true);
  holder->transform()->SetEulerAngles(lightEulerAngles);
  if (eng::Node* t = target.get()) holder->transform()->SetPosition(t->transform()->position());
  mProjectorNode = holder;
  CreateCamera(holder);
  if (useBlur) holder->AddComponent<ShadowBlur>();
  CreateProjector(holder);
  eng::Shader::SetGlobalColor("_ShadowLightness", eng::Color(brightness, brightness, brightness, 1));
}

void Shadow::CreateShadowMap() {
  int size = textureSize;
  if (size < 1 || size > MAX_TEXTURE_SIZE) {
    eng::Log::Warning("Shadow texture size " + std::to_string(size) + " is out of range; using " +
                      std::to_string(DEFAULT_TEXTURE_SIZE));
    size = DEFAULT_TEXTURE_SIZE;
  }
  const auto format = eng::RenderTexture::SupportsFormat(eng::RenderTextureFormat::ARGB1555)
                          ? eng::RenderTextureFormat::ARGB1555
                          : eng::RenderTextureFormat::Default;
  mShadowMap = std::make_shared<eng::RenderTexture>(size, size, 0, format);
  mShadowMap->name = SHADOW_MAP_NAME;
  mShadowMap->dontSave = true;
}

void Shadow::CreateCamera(eng::Node* holder) {
  if (!shadowMat) shadowMat = RuntimeMaterial("MyShader/ShadowMat");
  eng::Camera* cam = holder->AddComponent<eng::Camera>();
  cam->clearFlags = eng::CameraClearFlags::SolidColor;
  cam->backgroundColor = eng::Color::White();
  cam->cullingMask = shadowCasterLayer;
  cam->orthographic = true;
  cam->SetAspect(1);
  cam->orthographicSize = viewSize;
  cam->nearClipPlane = -viewSize;
  cam->farClipPlane = viewSize;
  cam->depth = SHADOW_CAMERA_DEPTH;
  cam->SetTargetTexture(mShadowMap);
  cam->SetReplacementShader(shadowMat->shader());
  shadowCamera = cam;
}

void Shadow::CreateProjector(eng::Node* holder) {
  if (fallOffTex) {
    if (!projectorMat) projectorMat = RuntimeMaterial("Projector/Multiply");
    projectorMat->SetTexture("_FalloffTex", fallOffTex);
    mProjection = projectorMat;
  } else {
    if (!projectorNoFallOffMat) projectorNoFallOffMat = RuntimeMaterial("Projector/Multiply");
    mProjection = projectorNoFallOffMat;
  }
  mProjection->SetTexture("_ShadowTex", mShadowMap);

  eng::Projector* p = holder->AddComponent<eng::Projector>();
  p->orthographic = true;
  p->orthographicSize = viewSize;
  p->aspectRatio = 1;
  p->ignoreLayers.value = ~shadowReceiverLayer.value;
  p->nearClipPlane = -0.2f * viewSize;
  p->farClipPlane = shadowDistance + p->nearClipPlane;
  p->material = mProjection;
  shadowProjector = p;
}

void Shadow::LateUpdate() {
  eng::Node* t = target.get();
  eng::Transform* holder = shadowProjectorTrans();
  if (t && holder) holder->SetPosition(t->transform()->position());
  FitProjectionToCasters();
}

void Shadow::FitProjectionToCasters() {
  eng::Projector* p = shadowProjector.get();
  if (!p) return;
  // The shadow camera sees exactly what the projector projects (same node, same box),
  // so the casters' bounds in the projector's space are where the shadow image is not
  // white; everywhere else the projection would multiply by one.
  const eng::Mat4 toProjector = p->projectionMatrix() * p->worldToProjectorMatrix();
  eng::Vec2 lo(1), hi(-1);
  for (eng::MeshRenderer* r : eng::MeshRenderer::allRenderers()) {
    if (!r->isActiveAndEnabled() || !r->castShadows || !shadowCasterLayer.Contains(r->node()->layer())) continue;
    const eng::Bounds& b = r->bounds();
    for (int i = 0; i < 8; ++i) {
      const eng::Vec3 corner((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                             (i & 4) ? b.max().z : b.min().z);
      const eng::Vec2 q(toProjector * eng::Vec4(corner, 1.0f));
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
  }
  // A few texels more for the blur and the texture's filtering.
  const int size = mShadowMap ? std::max(1, mShadowMap->width()) : DEFAULT_TEXTURE_SIZE;
  const float margin = (useBlur ? 8.0f : 2.0f) * 2.0f / static_cast<float>(size);
  p->contentMin = lo - margin;
  p->contentMax = hi + margin;
}

void Shadow::OnDisable() {
  // At once, not at the end of the frame: enabling again in the same frame must not
  // find the old helper still standing.
  if (eng::Node* holder = mProjectorNode.get()) eng::Node::DestroyImmediate(holder);
  mProjectorNode.Reset();
  shadowCamera.Reset();
  shadowProjector.Reset();
  // The projection material may be a shared resource: it must not keep the texture alive.
  if (mProjection) mProjection->SetTexture("_ShadowTex", nullptr);
  mProjection.reset();
  if (mShadowMap) mShadowMap->Release();
  mShadowMap.reset();
}

}  // namespace game
