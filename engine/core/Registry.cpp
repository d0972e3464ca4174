/*
 * Keeps one process-wide table from type name to factory, filled by registrars and read when a
 * document names a component.
 */
#include "engine/core/Registry.h"

#include <map>

#include "engine/core/Component.h"

namespace eng {
namespace {
// A function-local static is built on first use, so registrars that run during static
// initialization in other source files find it ready.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

void ComponentRegistry::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Factories().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (auto& [name, f] : Factories()) names.push_back(name);
  return names;
}

}  // namespace eng
