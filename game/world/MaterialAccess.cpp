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
  auto* r = node ? node->GetComponentInChildren<eng::MeshRenderer>(true) : nullptr;
  eng::Material* m = r ? r->material() : nullptr;
  if (!m) return false;
  m->SetColor(name, value);
  return true;
}

}  // namespace game
