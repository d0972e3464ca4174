// A loaded scene: the root nodes built from one scene file, addressed by build index.
// The run-wide scene holds the nodes that survive scene loads.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scene {
 public:
  // Out of line, as is the destructor: both need the whole Node type.
  Scene(int buildIndex, std::string name);
  ~Scene();

  int buildIndex() const { return mBuildIndex; }
  const std::string& name() const { return mName; }
  const std::vector<std::unique_ptr<Node>>& roots() const { return mRoots; }
  Node* FindRoot(const std::string& name) const;
  // "Root/Child/Grandchild".
  Node* Find(const std::string& path) const;

 private:
  friend class Node;
  friend class SceneManager;
  friend class Engine;
  int mBuildIndex;
  std::string mName;
  std::vector<std::unique_ptr<Node>> mRoots;
};

}  // namespace eng
