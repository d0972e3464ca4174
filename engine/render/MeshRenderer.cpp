/*
 * Gives a node a mesh and a list of materials, and keeps a list of enabled renderers. The mesh is
 * either set directly or described by a shape that is built on the first call to mesh(), with
 * mMeshBuilt telling whether that has been done. Materials start out shared; material() and
 * materials() swap in private copies, which mInstances records. Each listed renderer stores its
 * own position in mRegistryIndex, so it can be removed without a search.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {
namespace {

// "mesh": a shape description, or the "$handle" of a live mesh in copies.
class MeshField final : public FieldBase {
 public:
  MeshField(MeshShape& shape, std::shared_ptr<Mesh>& mesh) : mShape(shape), mMesh(mesh) {}
  void Read(const Json& j, ReadContext& ctx) override {
    int handle = 0;
    if (const Json* h = JsonMember(j, "$handle"); h && JsonToNumber(*h, handle)) {
      // A live mesh wins over the shape, which is then kept only as its description. If the handle
      // finds nothing, reading falls through to the shape alone.
      if (auto m = AssetHandles<Mesh>::Get(handle)) {
        mMesh = m;
        mShape = MeshShape();
        if (j.contains("shape")) {
          std::string error;
          MeshShape::FromJson(j, mShape, error);
        }
        return;
      }
    }
    std::string error;
    if (!MeshShape::FromJson(j, mShape, error)) ctx.Problem("Bad mesh: " + error + "; the renderer has no mesh");
    // Drops any earlier mesh, so that mesh() builds from the shape just read.
    mMesh.reset();
  }
  void Write(Json& j, WriteContext&) const override {
    j = mShape.ToJson();
    if (mMesh) {
      // An empty shape may be written as null, which has to become an object before it can hold
      // the handle.
      if (j.is_null()) j = Json::object();
      j["$handle"] = AssetHandles<Mesh>::Of(mMesh);
    }
  }

 private:
  MeshShape& mShape;
  std::shared_ptr<Mesh>& mMesh;
};

// "material": shorthand for the first entry of "materials"; copies write the list.
class FirstMaterialField final : public FieldBase {
 public:
  explicit FirstMaterialField(std::vector<std::shared_ptr<Material>>& list) : mList(list) {}
  void Read(const Json& j, ReadContext& ctx) override {
    std::shared_ptr<Material> m;
    Codec<std::shared_ptr<Material>>::Read(j, m, ctx);
    // A missing or unreadable material leaves the list as "materials" filled it.
    if (!m) return;
    if (mList.empty()) mList.push_back(m);
    else mList[0] = m;
  }
  void Write(Json& j, WriteContext&) const override { j = nullptr; }

 private:
  std::vector<std::shared_ptr<Material>>& mList;
};

}  // namespace

ENG_REGISTER(MeshRenderer)

MeshRenderer::~MeshRenderer() { OnDisable(); }

// Handles both reading and writing. "material" must be visited after "materials", since it
// replaces the first entry of the list read there.
void MeshRenderer::Describe(FieldVisitor& v) {
  MeshField meshField(mShape, mMesh);
  v.Visit("mesh", meshField);
  v.Field("materials", mMaterials);
  FirstMaterialField first(mMaterials);
  v.Visit("material", first);
  v.Field("castShadows", castShadows);
  v.Field("receiveShadows", receiveShadows);
  // Reading may have replaced the shape, so without a live mesh the next mesh() call has to build
  // again.
  mMeshBuilt = mMesh != nullptr;
}

void MeshRenderer::OnEnable() {
  if (mRegistryIndex >= 0) return;
  std::vector<MeshRenderer*>* all = LiveList<MeshRenderer>();
  if (!all) return;
  mRegistryIndex = static_cast<int>(all->size());
  all->push_back(this);
}

void MeshRenderer::OnDisable() {
  if (mRegistryIndex < 0) return;
  LiveComponents<MeshRenderer>* live = FindRenderLocal<LiveComponents<MeshRenderer>>();
  std::vector<MeshRenderer*>* list = live ? &live->items : nullptr;
  // Checks that the slot really holds this renderer before touching the list; if the list is gone
  // or differs, only the stale index is cleared.
  if (!list || mRegistryIndex >= static_cast<int>(list->size()) || (*list)[mRegistryIndex] != this) {
    mRegistryIndex = -1;
    return;
  }
  auto& all = *list;
  // Swap-remove keeps this O(1) for scenes with many renderers.
  MeshRenderer* last = all.back();
  // Removing B from [A, B, C, D] moves D into slot 1 and gives [A, D, C], so the order of the list
  // is not stable.
  all[mRegistryIndex] = last;
  last->mRegistryIndex = mRegistryIndex;
  all.pop_back();
  // Must come last: when this renderer is itself the last entry, the lines above have just written
  // its old index back.
  mRegistryIndex = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return LiveItems<MeshRenderer>(); }

const std::shared_ptr<Mesh>& MeshRenderer::mesh() const {
  if (!mMeshBuilt) {
    // Set before building, so a shape that yields no mesh is not tried again on each call.
    mMeshBuilt = true;
    if (!mMesh) mMesh = mShape.Build();
  }
  return mMesh;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  mMesh = std::move(mesh);
  // The old shape no longer describes the mesh, so it is cleared and will not be written out with
  // it.
  mShape = MeshShape();
  mMeshBuilt = true;
}

void MeshRenderer::SetMesh(const MeshShape& shape) {
  mShape = shape;
  mMesh.reset();
  mMeshBuilt = false;
}

void MeshRenderer::Own(size_t i) {
  if (Owned(i)) return;
  // This refers to the slot itself, so the copy and its name must be made before the slot is
  // overwritten. An empty slot gets a new Standard material instead.
  const auto& shared = mMaterials[i];
  auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Standard");
  // "Ring" becomes "Ring (Instance)"; an unnamed material uses its shader name.
  if (shared) copy->name = (shared->name.empty() ? shared->shaderName() : shared->name) + " (Instance)";
  mMaterials[i] = copy;
  if (mInstances.size() <= i) mInstances.resize(i + 1);
  mInstances[i] = copy;
}

// Changes through the returned pointer affect this renderer alone. The renderer keeps ownership,
// so do not hold the pointer after the slot is replaced.
Material* MeshRenderer::material() {
  if (mMaterials.empty()) mMaterials.push_back(nullptr);
  Own(0);
  return mMaterials[0].get();
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  // Static, so the returned reference stays valid when there is no material.
  static const std::shared_ptr<Material> none;
  return mMaterials.empty() ? none : mMaterials[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (mMaterials.empty()) mMaterials.push_back(nullptr);
  mMaterials[0] = std::move(material);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  if (mInstances.empty()) mInstances.resize(1);
  // Recorded the way Own records its copies, so the given material counts as this renderer's own.
  mInstances[0] = mMaterials[0];
}

std::vector<Material*> MeshRenderer::materials() {
  if (mMaterials.empty()) mMaterials.push_back(nullptr);
  std::vector<Material*> out;
  for (size_t i = 0; i < mMaterials.size(); ++i) {
    Own(i);
    out.push_back(mMaterials[i].get());
  }
  return out;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  mMaterials = std::move(materials);
}

Bounds MeshRenderer::bounds() const {
  // May build the mesh. Without one, the result is a zero-sized box at the node's position.
  const auto& m = mesh();
  if (!m) return Bounds(transform()->position(), Vec3(0));
  return m->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace eng
