/*
 * Checks when a renderer's authored material gives way to the one held by ChangeMat: it is
 * replaced as the node starts, kept when the world is started as a small phone, and kept with a
 * warning when there is nothing to swap in.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/ChangeMat.h"
#include "tests/game/world/WorldScene.h"

namespace {

// The two materials carry different names, so a test can tell by name which one is in place.
constexpr const char* kSea = R"({"name": "Sea", "components": [
    {"type": "MeshRenderer", "mesh": {"shape": "plane"}, "material": {"shader": "Unlit/Color", "name": "Cheap"}},
    {"type": "ChangeMat", "mat": {"shader": "Custom/Sea", "name": "Rich"}}]})";

TEST(ChangeMatTest, TheRicherMaterialReplacesTheAuthoredOne) {
  testsupport::WorldScene world;
  world.Start();
  eng::Node* n = world.Build(kSea);
  auto* r = n->GetComponent<eng::MeshRenderer>();
  // Compares pointers, so the renderer has to hold ChangeMat's own material and not a copy.
  EXPECT_EQ(r->sharedMaterial(), n->GetComponent<game::ChangeMat>()->mat);
  EXPECT_EQ(r->material()->name, "Rich");
}

TEST(ChangeMatTest, ASmallPhoneKeepsTheAuthoredMaterial) {
  testsupport::WorldScene world;
  world.Start(1280, 720, 512);
  eng::Node* n = world.Build(kSea);
  world.Frames(1);
  EXPECT_EQ(n->GetComponent<eng::MeshRenderer>()->sharedMaterial()->name, "Cheap");
}

TEST(ChangeMatTest, WithoutARendererOrMaterialItWarnsAndChangesNothing) {
  testsupport::WorldScene world;
  world.Start();
  eng::LogCapture log;
  world.Build(R"({"name": "Bare", "components": [{"type": "ChangeMat", "mat": {"shader": "Custom/Sea"}}]})");
  eng::Node* n = world.Build(R"({"name": "NoMat", "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "plane"}, "material": {"shader": "Unlit/Color", "name": "Cheap"}},
      {"type": "ChangeMat"}]})");
  // One warning comes from each node: Bare has a material but no renderer, NoMat a renderer but no
  // replacement.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
  EXPECT_EQ(n->GetComponent<eng::MeshRenderer>()->sharedMaterial()->name, "Cheap");
}

}  // namespace
