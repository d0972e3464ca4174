// Builds nodes from scene and template documents, resolves node-path references once
// a document is built, and copies live subtrees.
//
// A node: {"name", "active", "layer", "tag", "position", "rotation", "scale",
//          "components": [{"type": "T", "enabled": true, ...fields}],
//          "children": [nodes], "template": "Game/X" (build that template here),
//          "overrides": [...]}.
// A scene: {"name": "Boot", "nodes": [nodes]}; a template: one node, optionally with
// "base": "Game/Y" naming the template it derives from.
//
// Documents from outside are read without trusting them: every value of the wrong
// kind is logged with its document, its place (a JSON pointer) and what was expected,
// and then falls back: a scene that is not an object with a node list is not loaded
// (the current scene stays); an entry that is not a node, a component without a known
// type, or an override that does not apply is skipped; a property or field of the
// wrong kind keeps its default; a template that cannot be built leaves the instancing
// node plain (a missing base: no template at all).
// An override: {"path": "A/B" (from the template root; "." is the root),
//   "node": {node properties}, "components": {"Type": {fields}},
//   "addComponents": [...], "removeComponents": ["Type"], "addChildren": [nodes],
//   "remove": true}.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Node;
class Scene;
class ReadContext;
class Resources;
struct Template;

class SceneBuilder {
 public:
  // True when `doc` is an object with a node list; else logs why it is no scene.
  static bool IsSceneDocument(const nlohmann::json& doc, const std::string& documentName);
  // Builds and wakes a scene document's nodes as roots of `scene`; false (nothing
  // built) when it is no scene document.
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
  static bool ResolveTemplate(const nlohmann::json& doc, Resources& resources, nlohmann::json& out, int depth,
                              const std::string& documentName);
  static void ApplyOverride(nlohmann::json& root, const nlohmann::json& override, ReadContext& ctx);
};

}  // namespace eng
