// Builds nodes from scene and template documents, resolves node-path references once
// a document is built, and copies live subtrees.
//
// A node: {"name", "active", "layer", "tag", "position", "rotation", "scale",
//          "components": [{"type": "T", "enabled": true, ...fields}],
//          "children": [nodes], "template": "Game/X" (build that template here),
//          "overrides": [...]}.
// A scene: {"name": "Boot", "nodes": [nodes]}; a template: one node, optionally with
// "base": "Game/Y" naming the template it derives from.
// An override: {"path": "A/B" (from the template root; "." is the root),
//   "node": {node properties}, "components": {"Type": {fields}},
//   "addComponents": [...], "removeComponents": ["Type"], "addChildren": [nodes],
//   "remove": true}.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Node;
class Scene;
class Resources;
struct Template;

class SceneBuilder {
 public:
  // Builds and wakes a scene document's nodes as roots of `scene`.
  static bool BuildScene(const nlohmann::json& doc, Scene& scene, const std::string& documentName);
  // Builds and wakes a template's nodes under `parent`, or as a root of the active scene.
  static Node* Instantiate(const Template& t, Node* parent);
  // Builds and wakes a node document (no base); for code that makes nodes from JSON.
  static Node* BuildNode(const nlohmann::json& nodeDoc, Node* parent, const std::string& documentName);
  // Deep copy of a live subtree.
  static Node* Clone(const Node& original, Node* parent);
  // Writes a live subtree as a node document; references outside it are left null.
  static nlohmann::json Serialize(const Node& root);

  // Applies "base" (recursively) and "overrides" of a template document.
  static bool ResolveTemplate(const nlohmann::json& doc, Resources& resources, nlohmann::json& out, int depth);
  static void ApplyOverride(nlohmann::json& root, const nlohmann::json& override);
};

}  // namespace eng
