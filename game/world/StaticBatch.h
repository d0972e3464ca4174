// Merges the static meshes under a node for drawing (nothing to merge headless).
#pragma once

namespace eng {
class Node;
}

namespace game {

class StaticBatch {
 public:
  static void Combine(eng::Node* root);
};

}  // namespace game
