// Instantiates arbitrary bytes as a UI layout (a template: base, overrides, nodes of
// widgets and screens, or of any other component) under a UI root in a headless
// engine over the game's content, wakes it, plays one frame with a physics step and
// destroys it: whatever a layout holds, building and waking it never crashes.
#include <cstddef>
#include <cstdint>

#include "engine/core/JsonRead.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneBuilder.h"
#include "fuzz/HeadlessContent.h"

namespace {

eng::Node* UIRootNode(eng::Engine& engine) {
  static eng::Node* root = [&] {
    eng::Json doc;
    std::string error;
    eng::ParseJson(R"({"name": "UI", "layer": 5, "components": [{"type": "UIRoot"}]})", doc, error);
    eng::Node* n = eng::SceneBuilder::BuildNode(doc, nullptr, "fuzz root");
    eng::Node::DontDestroyOnLoad(n);
    return n;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UIRootNode(fuzzing::Engine());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& engine = fuzzing::Engine();
  fuzzing::TrimCaches(engine);
  eng::Json doc;
  std::string error;
  if (!eng::ParseJson(fuzzing::Bytes(data, size), doc, error)) return 0;
  eng::Json resolved;
  if (!eng::SceneBuilder::ResolveTemplate(doc, engine.resources(), resolved, 0, "fuzz")) return 0;
  eng::Node* root = UIRootNode(engine);
  eng::Node* n = eng::SceneBuilder::BuildNode(resolved, root, "fuzz");
  fuzzing::Check(n != nullptr && n->parent() == root);
  // Long enough for a physics step as well.
  engine.Frame(1.0f / 30.0f);
  // What the layout made, under the root or beside it, goes with it.
  while (root->childCount() > 0) engine.DestroyNodeNow(root->GetChild(0));
  eng::Scene& scene = *engine.scenes().activeScene();
  while (!scene.roots().empty()) engine.DestroyNodeNow(scene.roots().front().get());
  return 0;
}
