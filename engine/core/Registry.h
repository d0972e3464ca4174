// Component types by name, so that scene files can name them. A component class
// puts ENG_COMPONENT(Type) in its body and ENG_REGISTER(Type) in its source file.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& name, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Register(name, [] { return std::unique_ptr<Component>(new T()); });
  }
};

}  // namespace eng

#define ENG_COMPONENT(Type)                                            \
 public:                                                               \
  static constexpr const char* kTypeName = #Type;                      \
  const char* TypeName() const override { return kTypeName; }          \
                                                                       \
 private:

#define ENG_REGISTER(Type) static ::eng::ComponentRegistrar<Type> sRegistrar_##Type(#Type);
