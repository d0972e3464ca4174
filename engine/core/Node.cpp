/*
 * Builds and rearranges the node tree, in which a parent owns its children and a scene owns its
 * roots. A node moves by being detached from its owner, pushed into another list and given the new
 * scene down its subtree. SetActive and SetParent first settle mActiveInHierarchy below the node,
 * collecting the nodes that changed, and then run the component callbacks, which therefore see the
 * finished state. Destroy only flags and queues; the current Engine does the teardown.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"

namespace eng {

Node::Node() : mTransform(this) {}

Node::~Node() {
  // Children go first, then this node's components.
  mChildren.clear();
  // Members die in reverse order of declaration, mTransform first. Clearing here lets component
  // destructors run while the transform still exists.
  mComponents.clear();
}

// A parent decides the scene, and the scene argument then goes unused. The new node has no
// components yet, so its inherited activity needs no callbacks.
Node* Node::CreateIn(Scene* scene, Node* parent, const std::string& name) {
  std::unique_ptr<Node> owned(new Node());
  Node* n = owned.get();
  n->mName = name;
  if (parent) {
    n->mScene = parent->mScene;
    n->mActiveInHierarchy = parent->mActiveInHierarchy;
    n->mParent = parent;
    parent->mChildren.push_back(std::move(owned));
  } else {
    if (!scene) scene = Engine::Current()->scenes().activeScene();
    n->mScene = scene;
    scene->mRoots.push_back(std::move(owned));
  }
  return n;
}

Node* Node::Create(const std::string& name, Node* parent) { return CreateIn(nullptr, parent, name); }

void Node::Destroy(Node* node, float delay) {
  if (!node) return;
  node->mDestroyPending = true;
  Engine::Current()->QueueDestroy(node, delay);
}

void Node::Destroy(Component* component, float delay) {
  if (!component) return;
  // GetComponent and the other lookups skip the component from here on, although mComponents still
  // holds it.
  component->mDestroyPending = true;
  Engine::Current()->QueueDestroy(component, delay);
}

void Node::DestroyImmediate(Node* node) {
  if (node) Engine::Current()->DestroyNodeNow(node);
}

Node* Node::Instantiate(const Node* original, Node* parent) {
  if (!original) return nullptr;
  return SceneBuilder::Clone(*original, parent);
}

void Node::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Scene* runWide = Engine::Current()->scenes().runWideScene();
  // Only roots are moved between scenes here, so a child first becomes a root of its own scene,
  // keeping its world pose.
  if (node->mParent) node->SetParent(nullptr, true);
  if (node->mScene == runWide) return;
  std::unique_ptr<Node> self = node->DetachFromOwner();
  runWide->mRoots.push_back(std::move(self));
  node->SetSceneRecursive(runWide);
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer out of range: " + std::to_string(layer));
    return;
  }
  mLayer = layer;
}

void Node::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& c : mChildren) c->SetLayerRecursively(layer);
}

// Descent stops at a node whose state stays the same, because its children depend on nothing else
// above them. Switching off a parent thus leaves the subtree of an already inactive child out of
// the list.
void Node::UpdateActiveInHierarchy(bool parentActive, std::vector<Node*>& changed) {
  const bool now = parentActive && mActiveSelf;
  if (now != mActiveInHierarchy) {
    mActiveInHierarchy = now;
    changed.push_back(this);
    for (auto& c : mChildren) c->UpdateActiveInHierarchy(now, changed);
  }
}

void Node::SetActive(bool active) {
  if (mActiveSelf == active) return;
  mActiveSelf = active;
  std::vector<Node*> changed;
  UpdateActiveInHierarchy(mParent ? mParent->mActiveInHierarchy : true, changed);
  RunActivityCallbacks(changed);
}

void Node::RunActivityCallbacks(const std::vector<Node*>& changed) {
  Engine* engine = Engine::Current();
  if (changed.empty() || engine->activationSuspended()) return;
  // Callbacks may add or destroy components and nodes, so the components are gathered as Refs
  // first; one destroyed along the way reads as null and is skipped.
  std::vector<Ref<Component>> comps;
  for (Node* n : changed) {
    for (auto& c : n->mComponents) comps.emplace_back(c.get());
  }
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    // Activity is read again here, as an earlier callback may have switched the node since the
    // list was made.
    if (c->mNode->mActiveInHierarchy) {
      engine->AwakeAndEnable(c);
    } else if (c->mEnableCalled) {
      // Cleared before the call, so that a nested deactivation from OnDisable does not run it
      // twice.
      c->mEnableCalled = false;
      c->OnDisable();
    }
  }
}

// Finds the owning list through mParent or mScene, so mScene must still name the old scene;
// callers set the new one afterwards. The caller must store the returned pointer, or the node is
// destroyed.
std::unique_ptr<Node> Node::DetachFromOwner() {
  auto& owner = mParent ? mParent->mChildren : mScene->mRoots;
  auto it = std::find_if(owner.begin(), owner.end(), [this](const std::unique_ptr<Node>& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  owner.erase(it);
  mParent = nullptr;
  return self;
}

void Node::SetSceneRecursive(Scene* scene) {
  mScene = scene;
  for (auto& c : mChildren) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == mParent) return;
  // A node owned by its own descendant would form a cycle cut off from the scene.
  if (parent && (parent == this || parent->IsDescendantOf(this))) {
    Log::Error("Cannot parent " + mName + " under its own descendant");
    return;
  }
  // The world pose depends on the old parent chain, so it is read before detaching.
  const Vec3 worldPos = mTransform.position();
  const Quat worldRot = mTransform.rotation();
  const Vec3 worldScale = mTransform.lossyScale();
  Scene* scene = parent ? parent->mScene : mScene;
  std::unique_ptr<Node> self = DetachFromOwner();
  if (parent) {
    mParent = parent;
    parent->mChildren.push_back(std::move(self));
  } else {
    scene->mRoots.push_back(std::move(self));
  }
  SetSceneRecursive(scene);
  mTransform.MarkDirty();
  if (worldPositionStays) {
    mTransform.SetPosition(worldPos);
    mTransform.SetRotation(worldRot);
    // The local scale is the world scale divided by the parent's, axis by axis: world 6 under a
    // parent of 2 gives 3. An axis where the parent is 0 keeps the world value.
    const Vec3 ps = parent ? parent->transform()->lossyScale() : Vec3(1);
    mTransform.SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
  }
  // Activity follows the new parent.
  std::vector<Node*> changed;
  UpdateActiveInHierarchy(parent ? parent->mActiveInHierarchy : true, changed);
  RunActivityCallbacks(changed);
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(mChildren.size())) return nullptr;
  return mChildren[index].get();
}

int Node::siblingIndex() const {
  const auto& owner = mParent ? mParent->mChildren : mScene->mRoots;
  for (size_t i = 0; i < owner.size(); ++i) {
    if (owner[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// Empty parts and "." are skipped, so "a//b" equals "a/b" and an empty path gives this node. There
// is no backtracking: with two children named "a", only the first is searched.
Node* Node::Find(const std::string& path) const {
  std::stringstream ss(path);
  std::string part;
  const Node* n = this;
  while (std::getline(ss, part, '/')) {
    if (part.empty() || part == ".") continue;
    const Node* next = nullptr;
    for (auto& c : n->mChildren) {
      if (c->mName == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    n = next;
  }
  return const_cast<Node*>(n);
}

Node* Node::FindDeep(const std::string& name) {
  if (mName == name) return this;
  for (auto& c : mChildren) {
    if (Node* n = c->FindDeep(name)) return n;
  }
  return nullptr;
}

bool Node::IsDescendantOf(const Node* other) const {
  for (const Node* p = mParent; p; p = p->mParent) {
    if (p == other) return true;
  }
  return false;
}

std::string Node::path() const { return mParent ? mParent->path() + "/" + mName : mName; }

Component* Node::AddComponent(const std::string& typeName) {
  std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
  if (!c) {
    Log::Error("Unknown component type " + typeName);
    return nullptr;
  }
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->mNode = this;
  mComponents.push_back(std::move(component));
  Engine* engine = Engine::Current();
  engine->RegisterComponent(c);
  // While activation is suspended, or under an inactive node, the component is registered but not
  // awakened here; RunActivityCallbacks can do it when the node becomes active.
  if (mActiveInHierarchy && !engine->activationSuspended()) engine->AwakeAndEnable(c);
}

bool Node::SendMessage(const std::string& method, const std::string& argument) {
  std::vector<Ref<Component>> comps;
  for (auto& c : mComponents) comps.emplace_back(c.get());
  bool handled = false;
  for (auto& ref : comps) {
    // OnMessage stands left of the ||, so a message already handled still reaches the remaining
    // components.
    if (Component* c = ref.get()) handled = c->OnMessage(method, argument) || handled;
  }
  return handled;
}

}  // namespace eng
