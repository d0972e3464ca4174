// Builds arbitrary bytes as a scene document and as a template document in a headless
// engine over the game's content, without waking what is built: parsing, node and
// field building, template bases and overrides, and reference resolution must hold
// for any input (no exception, no sanitizer report, every built node in its scene).
#include <cstddef>
#include <cstdint>

#include "engine/core/JsonRead.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "fuzz/HeadlessContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& engine = fuzzing::Engine();
  fuzzing::TrimCaches(engine);
  eng::Json doc;
  std::string error;
  if (!eng::ParseJson(fuzzing::Bytes(data, size), doc, error)) {
    fuzzing::Check(!error.empty());
    return 0;
  }
  engine.SuspendActivation();
  {
    eng::Scene scene(99, "Fuzz");
    const bool built = eng::SceneBuilder::BuildScene(doc, scene, "fuzz");
    fuzzing::Check(built == eng::SceneBuilder::IsSceneDocument(doc, "fuzz"));
    for (const auto& root : scene.roots()) fuzzing::Check(root->scene() == &scene && root->parent() == nullptr);
    while (!scene.roots().empty()) engine.DestroyNodeNow(scene.roots().front().get());
  }
  eng::Json resolved;
  if (eng::SceneBuilder::ResolveTemplate(doc, engine.resources(), resolved, 0, "fuzz")) {
    fuzzing::Check(resolved.is_object());
    eng::Node* n = eng::SceneBuilder::BuildNode(resolved, nullptr, "fuzz");
    fuzzing::Check(n != nullptr);
    engine.DestroyNodeNow(n);
  }
  engine.ResumeActivation();
  return 0;
}
