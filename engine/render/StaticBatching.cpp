/*
 * Groups the renderers below a root by material, layer and shadow flags, then builds one combined
 * mesh for each group of two or more. Renderers are gathered before a batch node is made, and both
 * batches and their members are skipped, so a repeated call only takes up renderers not yet
 * batched.
 */
#include "engine/render/StaticBatching.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

int StaticBatching::Combine(Node* root) {
  if (!root) return 0;
  using Key = std::tuple<Material*, int, bool, bool>;
  std::map<Key, std::vector<MeshRenderer*>> groups;
  // The map sorts by material address, which can differ between runs; this list makes the batches
  // in the order their groups were found.
  std::vector<Key> order;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || r->isPartOfStaticBatch() || r->isStaticBatch()) continue;
    const auto& mesh = r->mesh();
    if (!mesh || mesh->dynamic || mesh->indices.empty() || r->sharedMaterials().size() != 1 || !r->sharedMaterial()) continue;
    const Key key{r->sharedMaterial().get(), r->node()->layer(), r->castShadows, r->receiveShadows};
    auto& list = groups[key];
    if (list.empty()) order.push_back(key);
    list.push_back(r);
  }
  int batches = 0;
  const Mat4 rootInverse = root->transform()->worldToLocalMatrix();
  for (const Key& key : order) {
    auto& list = groups[key];
    if (list.size() < 2) continue;
    std::vector<Mesh::CombineInstance> parts;
    // Vertices are brought into the root's space: a part at x = 5 under a root at x = 3, both
    // unrotated and unscaled, lands at x = 2.
    for (MeshRenderer* r : list) parts.push_back({r->mesh(), rootInverse * r->transform()->localToWorldMatrix()});
    auto combined = Mesh::Combine(parts);
    Material* material = std::get<0>(key);
    combined->name = "Combined Mesh (" + (material->name.empty() ? material->shaderName() : material->name) + ")";
    Node* n = Node::Create(combined->name, root);
    n->SetLayer(std::get<1>(key));
    auto* batch = n->AddComponent<MeshRenderer>();
    batch->SetMesh(combined);
    batch->SetSharedMaterial(list.front()->sharedMaterial());
    batch->castShadows = std::get<2>(key);
    batch->receiveShadows = std::get<3>(key);
    batch->MarkAsStaticBatch();
    for (MeshRenderer* r : list) r->SetPartOfStaticBatch(true);
    ++batches;
  }
  return batches;
}

}  // namespace eng
