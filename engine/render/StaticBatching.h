// Merges the meshes of the renderers under a root that share a material (and layer
// and shadow flags) into one mesh each, drawn by a new child of the root, so scenery
// costs one draw call per material. The merged renderers stay in place but are no
// longer drawn; later changes to them (moving, hiding) do not reach the batch.
#pragma once

namespace eng {

class Node;

class StaticBatching {
 public:
  // Returns the number of batches made (groups of two or more renderers).
  static int Combine(Node* root);
};

}  // namespace eng
