// A scene node: name, layer, tag, active state, parent and children, one transform
// and the components it owns. Structural changes (Destroy) take effect at the end
// of the frame.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
struct Template;

class Node : public Object {
 public:
  ~Node() override;

  // Creates an active node under `parent`, or as a root of the active scene.
  static Node* Create(const std::string& name = "Node", Node* parent = nullptr);
  // Deferred to the end of the frame (or `delay` seconds of game time later).
  static void Destroy(Node* node, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  // Immediate teardown; for engine internals and tests.
  static void DestroyImmediate(Node* node);
  // Deep copy of a node and everything under it, with references inside the copy
  // remapped to the copy. Placed under `parent`, or as a root of the active scene.
  static Node* Instantiate(const Node* original, Node* parent = nullptr);
  // Moves a root node (a node is first detached from its parent) to the run-wide scene.
  static void DontDestroyOnLoad(Node* node);

  const std::string& name() const { return mName; }
  void SetName(const std::string& name) { mName = name; }
  int layer() const { return mLayer; }
  void SetLayer(int layer);
  // Sets the layer of this node and every node below it.
  void SetLayerRecursively(int layer);
  const std::string& tag() const { return mTag; }
  void SetTag(const std::string& tag) { mTag = tag; }
  bool CompareTag(const std::string& tag) const { return mTag == tag; }
  // A hidden node (a helper made at run time) and everything under it stay out of
  // scenario reports, written node documents and copies.
  bool hidden() const { return mHidden; }
  void SetHidden(bool hidden) { mHidden = hidden; }

  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const { return mActiveInHierarchy; }
  void SetActive(bool active);

  Transform* transform() { return &mTransform; }
  const Transform* transform() const { return &mTransform; }

  Node* parent() const { return mParent; }
  void SetParent(Node* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(mChildren.size()); }
  Node* GetChild(int index) const;
  int siblingIndex() const;
  // Child by relative path "a/b/c" (first match by name at each level).
  Node* Find(const std::string& path) const;
  // First node named `name` in this node's subtree (this node included), depth first.
  Node* FindDeep(const std::string& name);
  bool IsDescendantOf(const Node* other) const;
  // Path from the scene root: "Root/Child/Grandchild".
  std::string path() const;
  Scene* scene() const { return mScene; }

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  // By registered type name; null (and an error in the log) for an unknown type.
  Component* AddComponent(const std::string& typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : mComponents) {
      if (c->destroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : mComponents) {
      if (c->destroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : mChildren) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->mParent) {
      if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }
  const std::vector<std::unique_ptr<Node>>& children() const { return mChildren; }

  // Calls OnMessage(method, argument) on every component of this node.
  bool SendMessage(const std::string& method, const std::string& argument = "");

  // Engine internals.
  void AttachComponent(std::unique_ptr<Component> component);
  // A new node under `parent`, or as a root of `scene` (the active scene when null).
  static Node* CreateIn(Scene* scene, Node* parent, const std::string& name);

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  friend class SceneBuilder;
  Node();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    for (auto& c : mComponents) {
      if (c->destroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (auto& child : mChildren) child->CollectInChildren<T>(out, includeInactive);
  }
  void UpdateActiveInHierarchy(bool parentActive, std::vector<Node*>& changed);
  void RunActivityCallbacks(const std::vector<Node*>& changed);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> DetachFromOwner();
  void AttachTo(Node* parent, std::unique_ptr<Node> self);

  std::string mName = "Node";
  int mLayer = 0;
  std::string mTag = "Untagged";
  bool mHidden = false;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = true;
  Node* mParent = nullptr;
  Scene* mScene = nullptr;
  std::vector<std::unique_ptr<Node>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
  Transform mTransform;
};

template <class T>
T* Component::GetComponent() const {
  return mNode->GetComponent<T>();
}

}  // namespace eng
