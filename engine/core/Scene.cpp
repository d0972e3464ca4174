/*
 * Looks up nodes in a scene by root name or by a path that starts with one.
 */
#include "engine/core/Scene.h"

#include "engine/core/Node.h"

namespace eng {

Scene::Scene(int buildIndex, std::string name) : mBuildIndex(buildIndex), mName(std::move(name)) {}

Scene::~Scene() = default;

Node* Scene::FindRoot(const std::string& name) const {
  for (auto& r : mRoots) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

Node* Scene::Find(const std::string& path) const {
  // Without a slash, substr takes the whole path and the root itself is the answer.
  const auto slash = path.find('/');
  Node* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->Find(path.substr(slash + 1));
}

}  // namespace eng
