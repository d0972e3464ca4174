// Draws a mesh with one material per sub-range (one material for a whole mesh in
// practice; further materials draw the mesh again, as extra passes). Authored as
// {"type": "MeshRenderer", "mesh": {"shape": "capsule", ...}, "material": {...} or
// "materials/Path", "materials": [...], "castShadows": true, "receiveShadows": true}.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderCodecs.h"

namespace eng {

class Mesh;
class Material;

class MeshRenderer : public Component {
  ENG_COMPONENT(MeshRenderer)
 public:
  ~MeshRenderer() override;
  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<Mesh>& mesh() const;
  void SetMesh(std::shared_ptr<Mesh> mesh);
  void SetMesh(const MeshShape& shape);
  const MeshShape& shape() const { return mShape; }

  // The renderer's own copy of its first material, made on first access (the
  // shared material is left untouched). Never null: a renderer without a material
  // gets a "Standard" one.
  Material* material();
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Replaces the first material with `material` as this renderer's own.
  void SetMaterial(std::shared_ptr<Material> material);
  // Own copies of every material.
  std::vector<Material*> materials();
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return mMaterials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  bool castShadows = true;     // drawn by cameras with a replacement shader (shadow casters)
  bool receiveShadows = true;  // projectors fall on it

  // World-space box around the mesh.
  Bounds bounds() const;
  // Merged into a static batch: the batch draws it.
  bool isPartOfStaticBatch() const { return mBatched; }
  void SetPartOfStaticBatch(bool batched) { mBatched = batched; }
  // Draws a merged batch (made by StaticBatching).
  bool isStaticBatch() const { return mIsBatch; }
  void MarkAsStaticBatch() { mIsBatch = true; }

  static const std::vector<MeshRenderer*>& allRenderers();

 private:
  bool Owned(size_t i) const { return i < mInstances.size() && mInstances[i] && mInstances[i] == mMaterials[i]; }
  void Own(size_t i);

  MeshShape mShape;
  mutable std::shared_ptr<Mesh> mMesh;
  mutable bool mMeshBuilt = false;
  std::vector<std::shared_ptr<Material>> mMaterials;
  // Copies this renderer made; material i is its own while mMaterials[i] is mInstances[i].
  std::vector<std::shared_ptr<Material>> mInstances;
  bool mBatched = false;
  bool mIsBatch = false;
  int mRegistryIndex = -1;
};

}  // namespace eng
