#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {
namespace {

template <class T>
std::vector<T*> OnNode(const Camera& camera) {
  std::vector<T*> out;
  for (auto& c : camera.node()->components()) {
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

// What a renderer without a material draws with: the engine's fallback shader.
struct ErrorMaterialHolder {
  Material material{Shader::Error()};
};

// Null only with no engine alive, when there is no camera to draw for either.
Material* ErrorMaterial() {
  ErrorMaterialHolder* h = RenderLocal<ErrorMaterialHolder>();
  return h ? &h->material : nullptr;
}

// A hash of what a material holds: materials with equal contents get equal keys.
// Shaders and textures count by name, not by address, so that the draw order (and
// with it the picture where draws overlap) is the same in every run.
size_t ContentKey(const Material& m) {
  size_t h = std::hash<std::string>()(m.shader()->name());
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  const auto mixFloats = [&mix](const float* f, int n) {
    for (int i = 0; i < n; ++i) mix(std::hash<float>()(f[i]));
  };
  for (const auto& [name, value] : m.properties().values()) {
    mix(std::hash<std::string>()(name));
    mixFloats(glm::value_ptr(value.vector), 4);
    mixFloats(glm::value_ptr(value.textureST), 4);
    if (value.texture) {
      mix(std::hash<std::string>()(value.texture->name));
      mix(static_cast<size_t>(value.texture->width()) * 65536u + static_cast<size_t>(value.texture->height()));
    }
  }
  return h;
}

bool Culled(const MeshRenderer& r, const Camera& camera, const Frustum& frustum, bool casterPass) {
  if (!r.isActiveAndEnabled() || r.isPartOfStaticBatch()) return true;
  if (!camera.cullingMask.Contains(r.node()->layer())) return true;
  if (casterPass && !r.castShadows) return true;
  const auto& mesh = r.mesh();
  if (!mesh || mesh->indices.empty()) return true;
  return !frustum.Intersects(r.bounds());
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

int Renderer::AddCameraPass(CameraPass pass) {
  const int id = mNextPass++;
  mPasses[id] = std::move(pass);
  return id;
}

void Renderer::RemoveCameraPass(int id) { mPasses.erase(id); }

std::vector<Camera*> Renderer::SortedCameras() {
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled()) cams.push_back(c);
  }
  // Cameras that draw into a texture go first, so that whatever shows that texture
  // in the same frame (a UI picture, a material) sees this frame's image.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  return cams;
}

std::vector<MeshRenderer*> Renderer::VisibleRenderers(const Camera& camera) {
  const Frustum frustum = Frustum::FromMatrix(camera.viewProjectionMatrix());
  const bool casterPass = camera.replacementShader() != nullptr;
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : MeshRenderer::allRenderers()) {
    if (!Culled(*r, camera, frustum, casterPass)) out.push_back(r);
  }
  return out;
}

void Renderer::Render(int width, int height, unsigned fbo) {
  GraphicsDevice::ResetStats();
  mBatchesUsed = 0;
  GraphicsDevice::SetDefaultFramebuffer(fbo, width, height);
  if (!GraphicsDevice::available()) {
    mStats = RenderStats();
    return;
  }
  GraphicsDevice::InvalidateState();
  Camera::SetRenderSize(width, height);
  const std::vector<Camera*> cameras = SortedCameras();
  if (cameras.empty()) {
    GraphicsDevice::SetRenderTarget(nullptr);
    GraphicsDevice::Clear(true, true, emptyColor);
  }
  for (Camera* c : cameras) {
    // A camera destroyed by an earlier camera's hooks is skipped.
    if (std::find(Camera::allCameras().begin(), Camera::allCameras().end(), c) != Camera::allCameras().end()) {
      RenderCamera(*c, width, height);
    }
  }
  Camera::SetCurrent(nullptr);
  Camera::ClearRenderSize();
  Graphics::SetScreenTarget(nullptr, 0, 0, 0, 0);
  GraphicsDevice::SetRenderTarget(nullptr);
  RenderTexture::CollectTemporaries();
  // Particle meshes of systems that are gone.
  std::set<const ParticleSystem*> live(ParticleSystem::allSystems().begin(), ParticleSystem::allSystems().end());
  for (auto it = mParticleMeshes.begin(); it != mParticleMeshes.end();) {
    it = live.count(it->first) ? std::next(it) : mParticleMeshes.erase(it);
  }
  mStats = GraphicsDevice::stats();
}

namespace {

// The part of its target a camera draws: the whole target scaled by the camera's rect.
struct CameraArea {
  int x, y, width, height;
};

CameraArea AreaOf(const Camera& camera, const RenderTexture* target, int screenWidth, int screenHeight) {
  const int fullW = target ? target->width() : screenWidth;
  const int fullH = target ? target->height() : screenHeight;
  return {static_cast<int>(camera.rect.x * fullW), static_cast<int>(camera.rect.y * fullH),
          std::max(1, static_cast<int>(camera.rect.z * fullW + 0.5f)),
          std::max(1, static_cast<int>(camera.rect.w * fullH + 0.5f))};
}

// A picture of another size, or one lost with its context, is taken again.
bool PictureFits(const RenderTexture* picture, const CameraArea& area) {
  return picture && picture->IsCreated() && picture->width() == area.width && picture->height() == area.height;
}

// The picture carries no depth: cameras after this one find the depth buffer cleared.
void ShowPicture(RenderTexture& picture, RenderTexture* target, const CameraArea& area) {
  if (!GraphicsDevice::CopyColor(picture, target, area.x, area.y, area.width, area.height)) {
    Graphics::SetScreenTarget(target, area.x, area.y, area.width, area.height);
    Graphics::Blit(&picture, nullptr);
  }
  GraphicsDevice::Clear(false, true, Color::Clear());
}

}  // namespace

void Renderer::RenderCamera(Camera& camera, int width, int height) {
  Camera::SetCurrent(&camera);
  Ref<Camera> alive(&camera);
  // A held picture that still fits is all this camera draws: no hooks, no scene.
  if (camera.holdsPicture()) {
    const std::shared_ptr<RenderTexture> target = camera.targetTexture();
    const CameraArea area = AreaOf(camera, target.get(), width, height);
    if (PictureFits(camera.heldPicture().get(), area)) {
      GraphicsDevice::CountCamera();
      ShowPicture(*camera.heldPicture(), target.get(), area);
      return;
    }
  }
  for (CameraCallbacks* h : OnNode<CameraCallbacks>(camera)) h->OnPreCull();
  if (!alive || !camera.isActiveAndEnabled()) return;
  GraphicsDevice::CountCamera();

  const std::shared_ptr<RenderTexture> target = camera.targetTexture();
  const CameraArea area = AreaOf(camera, target.get(), width, height);
  const int vw = area.width, vh = area.height;
  const std::vector<ImageEffect*> effects = OnNode<ImageEffect>(camera);

  // A camera taking its held picture draws into the picture, then shows it.
  std::shared_ptr<RenderTexture> picture;
  if (camera.holdsPicture()) {
    picture = std::make_shared<RenderTexture>(vw, vh, 24);
    camera.SetHeldPicture(picture);
  }
  RenderTexture* const drawTarget = picture ? picture.get() : target.get();
  const int dx = picture ? 0 : area.x, dy = picture ? 0 : area.y;

  std::shared_ptr<RenderTexture> intermediate;
  if (!effects.empty()) {
    intermediate = RenderTexture::GetTemporary(vw, vh, 24);
    GraphicsDevice::SetRenderTarget(intermediate.get());
  } else {
    GraphicsDevice::SetRenderTarget(drawTarget, dx, dy, vw, vh);
  }
  // An effect chain or a held picture starts from a fresh buffer: it cannot show what
  // lies below.
  const bool fresh = intermediate != nullptr || picture != nullptr;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      GraphicsDevice::Clear(true, true, camera.backgroundColor);
      break;
    case CameraClearFlags::Depth:
      GraphicsDevice::Clear(fresh, true, Color::Clear());
      break;
    case CameraClearFlags::Nothing:
      if (fresh) GraphicsDevice::Clear(true, true, Color::Clear());
      break;
  }

  for (CameraCallbacks* h : OnNode<CameraCallbacks>(camera)) h->OnPreRender();
  if (!alive) return;
  const Mat4 view = camera.worldToCameraMatrix();
  const Mat4 projection = camera.projectionMatrix();
  Graphics::SetCameraInvertCulling(camera.invertCulling);
  DrawCameraContents(camera, view, projection, vw, vh);
  for (auto& [id, pass] : mPasses) pass(camera);
  for (CameraCallbacks* h : OnNode<CameraCallbacks>(camera)) h->OnPostRender();
  Graphics::SetCameraInvertCulling(false);
  if (!alive) return;

  if (intermediate) {
    std::shared_ptr<RenderTexture> source = intermediate;
    for (size_t i = 0; i < effects.size(); ++i) {
      const bool last = i + 1 == effects.size();
      std::shared_ptr<RenderTexture> destination =
          last ? (picture ? picture : target) : RenderTexture::GetTemporary(vw, vh, 0);
      Graphics::SetScreenTarget(drawTarget, dx, dy, vw, vh);
      effects[i]->OnRenderImage(source.get(), destination.get());
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
  }
  if (picture) ShowPicture(*picture, target.get(), area);
}

void Renderer::DrawCameraContents(Camera& camera, const Mat4& view, const Mat4& projection, int width, int height) {
  FrameUniforms f;
  f.view = view;
  f.projection = projection;
  f.viewProjection = projection * view;
  f.cameraPosition = camera.transform()->position();
  f.lightDirection = math::SafeNormalize(Light::CurrentDirectionToLight());
  f.lightColor = Light::CurrentColor();
  f.ambient = Light::CurrentAmbient();
  const float t = Time::time();
  f.time = Vec4(t / 20.0f, t, 2 * t, 3 * t);
  f.screen = Vec4(width, height, 1.0f / width, 1.0f / height);
  GraphicsDevice::SetFrame(f);

  const Frustum frustum = Frustum::FromMatrix(f.viewProjection);
  const Shader* replacement = camera.replacementShader().get();
  const Vec3 eye = f.cameraPosition;
  std::vector<DrawItem> opaque, transparent;
  for (MeshRenderer* r : MeshRenderer::allRenderers()) {
    if (Culled(*r, camera, frustum, replacement != nullptr)) continue;
    const Mat4& model = r->transform()->localToWorldMatrix();
    const float distance = glm::length(r->bounds().center - eye);
    const auto& mats = r->sharedMaterials();
    const size_t n = std::max<size_t>(1, mats.size());
    for (size_t i = 0; i < n; ++i) {
      Material* m = i < mats.size() && mats[i] ? mats[i].get() : ErrorMaterial();
      if (!m) continue;
      DrawItem item{r->mesh().get(), r, m, model, m->renderQueue(), distance, ContentKey(*m)};
      (item.queue <= 2500 ? opaque : transparent).push_back(item);
    }
  }
  if (!replacement) {
    const Vec3 right = camera.transform()->right(), up = camera.transform()->up();
    for (ParticleSystem* ps : ParticleSystem::allSystems()) {
      if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
      if (!camera.cullingMask.Contains(ps->node()->layer())) continue;
      auto& mesh = mParticleMeshes[ps];
      if (!mesh) mesh = std::make_shared<Mesh>();
      if (!ps->BuildMesh(*mesh, right, up)) continue;
      Material* m = ps->drawMaterial();
      transparent.push_back({mesh.get(), nullptr, m, Mat4(1), m->renderQueue(), glm::length(mesh->bounds().center - eye), 0});
    }
  }
  // Grouped by shader and by what the material holds (a software driver pays dearly
  // for every uniform change between draws, and materials alike can be drawn as one
  // batch), front to back inside a group. Nothing here compares addresses: draws that
  // overlap without a depth test (backdrops) keep one order from run to run.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    const Shader* sa = a.material->shader().get();
    const Shader* sb = b.material->shader().get();
    if (sa != sb && sa->name() != sb->name()) return sa->name() < sb->name();
    if (a.contentKey != b.contentKey) return a.contentKey < b.contentKey;
    return a.distance < b.distance;
  });
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance > b.distance;
  });
  DrawItems(opaque, replacement);
  if (!replacement) DrawProjectors(opaque);
  DrawItems(transparent, replacement);
}

namespace {
// Small meshes are merged on the CPU when consecutive draws share their shader and
// everything it reads: each draw costs the driver far more than moving a few hundred
// vertices. Larger meshes are drawn as they are.
constexpr int kBatchVertexLimit = 600;
constexpr size_t kBatchTotalVertices = 16384;

bool Batchable(const Mesh& mesh) { return mesh.vertexCount() <= kBatchVertexLimit; }
}  // namespace

void Renderer::DrawItems(const std::vector<DrawItem>& items, const Shader* replacement) {
  const auto shaderOf = [&](const DrawItem& item) -> const Shader& {
    return replacement ? *replacement : item.material->shader()->For(*item.material);
  };
  for (size_t i = 0; i < items.size();) {
    const DrawItem& first = items[i];
    const Shader& shader = shaderOf(first);
    const int passes = replacement ? std::min(1, shader.passCount()) : shader.passCount();
    size_t end = i + 1;
    if (dynamicBatching && passes == 1 && first.renderer && Batchable(*first.mesh)) {
      size_t vertices = first.mesh->vertices.size();
      while (end < items.size()) {
        const DrawItem& next = items[end];
        if (!next.renderer || !Batchable(*next.mesh) || &shaderOf(next) != &shader) break;
        if (vertices + next.mesh->vertices.size() > kBatchTotalVertices) break;
        if (!GraphicsDevice::DrawAlike(*first.material, *next.material, shader, 0)) break;
        vertices += next.mesh->vertices.size();
        ++end;
      }
    }
    if (end - i == 1) {
      for (int p = 0; p < passes; ++p) GraphicsDevice::DrawMesh(*first.mesh, first.model, *first.material, shader, p);
    } else {
      std::vector<Mesh::PlacedMesh> parts;
      parts.reserve(end - i);
      for (size_t k = i; k < end; ++k) parts.push_back({items[k].mesh, items[k].model});
      if (mBatchesUsed == mBatchMeshes.size()) {
        mBatchMeshes.push_back(std::make_unique<Mesh>());
        mBatchMeshes.back()->name = "Dynamic batch";
        mBatchMeshes.back()->dynamic = true;
      }
      Mesh& batch = *mBatchMeshes[mBatchesUsed++];
      Mesh::CombineInto(batch, parts);
      GraphicsDevice::DrawMesh(batch, Mat4(1), *first.material, shader, 0);
    }
    i = end;
  }
}

namespace {
// The corners of a projector's volume in the world, indexed by bits (x, y, z: bit set =
// the +1 side in normalised device coordinates).
std::array<Vec3, 8> VolumeCorners(const Mat4& projectorToWorld) {
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    const Vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
    const Vec4 w = projectorToWorld * ndc;
    out[i] = Vec3(w) / w.w;
  }
  return out;
}

bool InsideFrustum(const Frustum& f, const Vec3& p, float slack) {
  for (const Vec4& plane : f.planes) {
    if (glm::dot(Vec3(plane), p) + plane.w < -slack) return false;
  }
  return true;
}

bool InsideBox(const Vec3& lo, const Vec3& hi, const Vec3& p, float slack) {
  return glm::all(glm::greaterThanEqual(p, lo - slack)) && glm::all(glm::lessThanEqual(p, hi + slack));
}

// The vertices of the intersection of a box and a projector's volume (both convex):
// the corners of each inside the other and the points where the edges of each pass
// through the faces of the other. Empty when they do not meet.
std::vector<Vec3> BoxVolumeIntersection(const Vec3& lo, const Vec3& hi, const std::array<Vec3, 8>& volume,
                                        const Frustum& volumePlanes) {
  const float slack = 1e-4f * (1.0f + glm::length(hi - lo));
  std::array<Vec3, 8> box;
  for (int i = 0; i < 8; ++i) box[i] = Vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  std::vector<Vec3> out;
  const auto keep = [&](const Vec3& p) {
    if (InsideBox(lo, hi, p, slack) && InsideFrustum(volumePlanes, p, slack)) out.push_back(p);
  };
  for (const Vec3& c : box) keep(c);
  for (const Vec3& c : volume) keep(c);
  // Both shapes have their corners indexed by bits: an edge joins corners one bit apart.
  const auto edges = [](const std::array<Vec3, 8>& corners, auto&& visit) {
    for (int i = 0; i < 8; ++i) {
      for (int bit = 1; bit < 8; bit <<= 1) {
        if (!(i & bit)) visit(corners[i], corners[i | bit]);
      }
    }
  };
  const auto crossing = [&](const Vec3& a, const Vec3& b, const Vec3& n, float w) {
    const float da = glm::dot(n, a) + w, db = glm::dot(n, b) + w;
    if ((da < 0) == (db < 0) || da == db) return;
    keep(a + (b - a) * (da / (da - db)));
  };
  edges(box, [&](const Vec3& a, const Vec3& b) {
    for (const Vec4& plane : volumePlanes.planes) crossing(a, b, Vec3(plane), plane.w);
  });
  edges(volume, [&](const Vec3& a, const Vec3& b) {
    for (int axis = 0; axis < 3; ++axis) {
      Vec3 n(0);
      n[axis] = 1;
      crossing(a, b, n, -lo[axis]);
      crossing(a, b, n, -hi[axis]);
    }
  });
  return out;
}

// Where a set of world points lands on the screen, in normalised device coordinates;
// false when one of them lies behind the camera (then they may touch the whole screen).
bool ScreenRect(const std::vector<Vec3>& points, const Mat4& viewProjection, Vec2& min, Vec2& max) {
  min = Vec2(std::numeric_limits<float>::max());
  max = Vec2(-std::numeric_limits<float>::max());
  for (const Vec3& p : points) {
    const Vec4 clip = viewProjection * Vec4(p, 1.0f);
    if (clip.w <= 1e-4f) return false;
    const Vec2 s = Vec2(clip) / clip.w;
    min = glm::min(min, s);
    max = glm::max(max, s);
  }
  return true;
}
}  // namespace

void Renderer::DrawProjectors(const std::vector<DrawItem>& opaque) {
  const std::vector<Projector*> projectors = Projector::allProjectors();
  if (projectors.empty()) return;
  FrameUniforms f = GraphicsDevice::frame();
  for (Projector* p : projectors) {
    if (!p->isActiveAndEnabled() || !p->material || !p->hasContent()) continue;
    const Frustum frustum = Frustum::FromMatrix(p->contentMatrix());
    f.projector = p->textureMatrix();
    f.projectorDirection = p->transform()->forward();
    GraphicsDevice::SetFrame(f);
    const Material& m = *p->material;
    const Shader& shader = m.shader()->For(m);
    // A projection covers a small part of the screen while the receivers it is drawn
    // over may fill it: each receiver is drawn only where it meets the part of the
    // projector's volume its image has content in, so the fragments elsewhere are
    // never shaded.
    const std::array<Vec3, 8> volume = VolumeCorners(glm::inverse(p->contentMatrix()));
    std::set<const MeshRenderer*> done;
    for (const DrawItem& item : opaque) {
      const MeshRenderer* r = item.renderer;
      // One projection per renderer, however many materials it has.
      if (!r || !done.insert(r).second) continue;
      if (!r->receiveShadows || !p->Affects(r->node()->layer()) || !frustum.Intersects(r->bounds())) continue;
      const std::vector<Vec3> meet = BoxVolumeIntersection(r->bounds().min(), r->bounds().max(), volume, frustum);
      if (meet.empty()) continue;
      Vec2 sLo, sHi;
      const bool limited = ScreenRect(meet, f.viewProjection, sLo, sHi);
      if (limited && (sHi.x < -1 || sHi.y < -1 || sLo.x > 1 || sLo.y > 1)) continue;  // off screen
      if (limited) GraphicsDevice::SetScissorNdc(sLo, sHi);
      for (int pass = 0; pass < shader.passCount(); ++pass) GraphicsDevice::DrawMesh(*item.mesh, item.model, m, shader, pass);
      if (limited) GraphicsDevice::ClearScissor();
    }
  }
}

}  // namespace eng
