// Named material properties on a node's renderer, for the game components that set
// shader values (ring diameter, sea waves, scene tint).
#pragma once
#include <string>

#include "engine/core/Color.h"

namespace eng {
class Node;
}

namespace game {

class MaterialAccess {
 public:
  // On the node's own renderer (its material instance); false without one.
  static bool SetFloat(eng::Node* node, const std::string& name, float value);
  static bool SetColor(eng::Node* node, const std::string& name, const eng::Color& value);
  // On every renderer under the node (the node included), inactive ones too.
  static bool SetColorInChildren(eng::Node* node, const std::string& name, const eng::Color& value);
};

}  // namespace game
