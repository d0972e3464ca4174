/*
 * Sets named shader values by going from a node to its mesh renderer and on to that renderer's
 * material, returning whether at least one material was found to write to.
 */
#include "game/world/MaterialAccess.h"

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {
eng::Material* MaterialOf(eng::Node* node) {
  auto* r = node ? node->GetComponent<eng::MeshRenderer>() : nullptr;
  return r ? r->material() : nullptr;
}
}  // namespace

bool MaterialAccess::SetFloat(eng::Node* node, const std::string& name, float value) {
  eng::Material* m = MaterialOf(node);
  if (!m) return false;
  // The true below reports only that a material was found; whether it knows `name` is not checked
  // here.
  m->SetFloat(name, value);
  return true;
}

bool MaterialAccess::SetColor(eng::Node* node, const std::string& name, const eng::Color& value) {
  eng::Material* m = MaterialOf(node);
  if (!m) return false;
  m->SetColor(name, value);
  return true;
}

bool MaterialAccess::SetColorInChildren(eng::Node* node, const std::string& name, const eng::Color& value) {
  if (!node) return false;
  // A figure is built from many renderers, so the colour goes to each of them.
  bool any = false;
  // A renderer without a material is skipped and does not stop the rest: with three renderers, one
  // of them lacking a material, two are coloured and the result is true.
  for (eng::MeshRenderer* r : node->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    if (eng::Material* m = r->material()) {
      m->SetColor(name, value);
      any = true;
    }
  }
  return any;
}

}  // namespace game
