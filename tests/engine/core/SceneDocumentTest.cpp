/*
 * Drives the path from JSON text to live nodes and back: scene documents, templates with a base
 * and overrides, in-memory copies and written documents. The tests put their files in place first,
 * then start the engine, then load or instantiate, and read the outcome through node paths and
 * component fields. References are the common thread: in documents they are written as paths and
 * looked up in the scope of the scene or template that holds them, while a copy has to redirect
 * pointers that lead into the copied tree. Broken input is expected to give log entries and empty
 * results while the engine carries on.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/FieldSample.h"

using namespace eng;

namespace {

using Linker = testsupport::FieldSample;
using Target = testsupport::FieldTarget;

// Holds an engine that is not started yet, because the tests differ in which resource files must
// exist before Start.
class SceneDocumentTest : public ::testing::Test {
 protected:
  testsupport::EngineFixture fx;
  // Writes an index that names a single scene, so the scene under test has index 0, then starts
  // the engine, loads it and runs one frame before handing out the active scene. It calls Start
  // itself, so a test that also needs templates writes them before calling this and does not start
  // the engine again. The returned reference belongs to the scene manager.
  Scene& LoadOnly(const std::string& scene) {
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/S"]})");
    fx.WriteResource("scenes/S.json", scene);
    fx.Start();
    fx.engine->scenes().LoadScene(0);
    fx.Frames(1);
    return *fx.engine->scenes().activeScene();
  }
};

TEST_F(SceneDocumentTest, ReferencesByNodePathResolveAfterTheWholeSceneIsBuilt) {
  // The linker comes first and points at nodes built after it.
  Scene& s = LoadOnly(R"({"name": "S", "nodes": [
    {"name": "L", "components": [{"type": "FieldSample", "node": "B/Deep", "target": "A",
       "targets": ["A", "B/Deep", "Missing"], "count": 8, "speed": 2.5, "flag": false, "label": "hi",
       "tint": "#ff800040", "offset": [4, 5, 6], "mask": [8, 12]}]},
    {"name": "A", "components": [{"type": "FieldTarget", "value": 1}]},
    {"name": "B", "position": [1, 0, 0], "rotation": [0, 90, 0], "children": [
      {"name": "Deep", "components": [{"type": "FieldTarget", "value": 2}]}]}]})");
  auto* l = s.FindRoot("L")->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  // The flag is recorded by the component during its own awake, so this shows that references were
  // already filled in at that point, even though A and B stand later in the document.
  EXPECT_TRUE(l->resolvedAtAwake);
  EXPECT_EQ(l->node.get(), s.Find("B/Deep"));
  ASSERT_TRUE(l->target);
  EXPECT_EQ(l->target->value, 1);
  // A path that finds nothing keeps its place in the list as an empty reference. "Missing" is
  // therefore entry 2, and the list has three entries, not two.
  ASSERT_EQ(l->targets.size(), 3u);
  EXPECT_EQ(l->targets[1]->value, 2);
  EXPECT_FALSE(l->targets[2]);
  EXPECT_EQ(l->count, 8);
  EXPECT_FLOAT_EQ(l->speed, 2.5f);
  EXPECT_FALSE(l->flag);
  EXPECT_EQ(l->label, "hi");
  // The colour is written as #rrggbbaa: in ff800040 green is 0x80 = 128 and alpha is 0x40 = 64,
  // both divided by 255.
  EXPECT_NEAR(l->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(l->tint.a, 64 / 255.0f, 1e-6);
  EXPECT_EQ(l->offset, Vec3(4, 5, 6));
  // The document lists bit positions, not a finished mask: [8, 12] becomes 256 + 4096 = 4352.
  EXPECT_EQ(l->mask.value, (1u << 8) | (1u << 12));
  // Child transform composes with its parent's position and rotation.
  const Vec3 deep = s.Find("B/Deep")->transform()->position();
  // Deep gives no position of its own, so it sits at the origin of B, whose x is 1.
  EXPECT_NEAR(deep.x, 1, 1e-5);
}

// One document holds three mistakes of different weight: a reference to a node that does not exist
// and an unknown component type are errors, a misspelt field is a warning.
TEST_F(SceneDocumentTest, UnresolvedReferencesAndUnknownTypesAreLoggedNotFatal) {
  LogCapture& log = fx.log;
  Scene& s = LoadOnly(R"({"name": "S", "nodes": [
    {"name": "L", "components": [{"type": "FieldSample", "target": "Nowhere", "typo": 1}, {"type": "NoSuchThing"}]}]})");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unresolved reference Nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown component type NoSuchThing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown field typo on FieldSample"));
  // The component with the bad reference and the bad field is still created; neither mistake
  // discards it or its node.
  EXPECT_NE(s.FindRoot("L")->GetComponent<Linker>(), nullptr);
}

TEST_F(SceneDocumentTest, TemplateWithBaseAndOverrides) {
  // The base gives the derived template something to inherit (layer 8), something to replace (the
  // values 1 and 10) and something to remove (Leg). Hand refers to its own parent by the path from
  // the template root.
  fx.WriteResource("Game/Base.json", R"({"name": "Base", "layer": 8, "components": [{"type": "FieldTarget", "value": 1}],
    "children": [{"name": "Arm", "components": [{"type": "FieldTarget", "value": 10}],
                  "children": [{"name": "Hand", "components": [{"type": "FieldSample", "target": "Arm"}]}]},
                 {"name": "Leg", "components": [{"type": "FieldTarget", "value": 20}]}]})");
  // The derived document changes the root through its own components list and reaches deeper nodes
  // through overrides, where a path starts below the root. One entry changes fields and the node's
  // position, one adds a child, one removes a node.
  fx.WriteResource("Game/Derived.json", R"({"base": "Game/Base", "name": "Derived",
    "components": [{"type": "FieldTarget", "value": 2}],
    "overrides": [
      {"path": "Arm", "components": {"FieldTarget": {"value": 11}}, "node": {"position": [0, 1, 0]}},
      {"path": "Arm/Hand", "addChildren": [{"name": "Finger"}]},
      {"path": "Leg", "remove": true}]})");
  fx.Start();
  Node* n = fx.engine->resources().Instantiate("Game/Derived");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->name(), "Derived");
  // The layer is given in the base alone, so 8 here shows that fields the derived document leaves
  // out are inherited.
  EXPECT_EQ(n->layer(), 8);
  EXPECT_EQ(n->GetComponent<Target>()->value, 2);
  EXPECT_EQ(n->Find("Arm")->GetComponent<Target>()->value, 11);
  EXPECT_EQ(n->Find("Arm")->transform()->localPosition(), Vec3(0, 1, 0));
  EXPECT_NE(n->Find("Arm/Hand/Finger"), nullptr);
  EXPECT_EQ(n->Find("Leg"), nullptr);
  // References inside a template are relative to its root.
  EXPECT_EQ(n->Find("Arm/Hand")->GetComponent<Linker>()->target->value, 11);
  // The base is untouched.
  Node* b = fx.engine->resources().Instantiate("Game/Base");
  // The base is instantiated after the derived template on purpose: had the overrides been merged
  // into a shared base document, Arm would now read 11 and Leg would be gone.
  EXPECT_EQ(b->Find("Arm")->GetComponent<Target>()->value, 10);
  EXPECT_NE(b->Find("Leg"), nullptr);
}

TEST_F(SceneDocumentTest, MissingOrCyclicTemplatesGiveNullAndAnError) {
  // The template names itself as its base. Resolving it has to notice the cycle, or it would never
  // come to an end.
  fx.WriteResource("Game/Loop.json", R"({"base": "Game/Loop"})");
  fx.WriteResource("Game/Bad.json", R"({"name": )");
  fx.Start();
  // Declared after Start, so that the count below is about the four Instantiate calls and not
  // about start-up.
  LogCapture log;
  EXPECT_EQ(fx.engine->resources().Instantiate("Game/Nope"), nullptr);
  EXPECT_EQ(fx.engine->resources().Instantiate("Game/Loop"), nullptr);
  EXPECT_EQ(fx.engine->resources().Instantiate("Game/Bad"), nullptr);
  // A path that climbs out with ".." gives null like a template that does not exist.
  EXPECT_EQ(fx.engine->resources().Instantiate("../etc/passwd"), nullptr);
  // Four failing calls need at least four errors; the bound is not exact because one call may log
  // more than one.
  EXPECT_GE(log.Count(LogLevel::Error), 4);
}

// Two scopes meet under Holder. Probe comes from the template and finds Part inside it, while
// Extra is added by the scene and finds Other among the scene's roots.
TEST_F(SceneDocumentTest, NestedTemplateInASceneKeepsItsOwnReferenceScope) {
  fx.WriteResource("Game/Thing.json", R"({"name": "Thing", "children": [
    {"name": "Part", "components": [{"type": "FieldTarget", "value": 5}]},
    {"name": "Probe", "components": [{"type": "FieldSample", "target": "Part"}]}]})");
  Scene& s = LoadOnly(R"({"name": "S", "nodes": [
    {"name": "Holder", "template": "Game/Thing", "overrides": [{"path": "Part", "components": {"FieldTarget": {"value": 6}}}],
     "children": [{"name": "Extra", "components": [{"type": "FieldSample", "target": "Other"}]}]},
    {"name": "Other", "components": [{"type": "FieldTarget", "value": 9}]}]})");
  Node* holder = s.FindRoot("Holder");
  ASSERT_NE(holder, nullptr);
  // The value is 6 and not 5 because the override is applied to the very Part that Probe refers
  // to.
  EXPECT_EQ(holder->Find("Probe")->GetComponent<Linker>()->target->value, 6);
  EXPECT_EQ(holder->Find("Extra")->GetComponent<Linker>()->target->value, 9);
}

TEST_F(SceneDocumentTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  fx.Start();
  Node* outside = Node::Create("Outside");
  auto* outsideTarget = outside->AddComponent<Target>();
  Node* root = Node::Create("Root");
  Node* child = Node::Create("Child", root);
  auto* inner = child->AddComponent<Target>();
  inner->value = 3;
  auto* l = root->AddComponent<Linker>();
  l->target = inner;
  l->node = outside;
  // The list mixes a reference that leaves the tree with one that stays inside it, so the copy
  // must decide entry by entry.
  l->targets = {Ref<Target>(outsideTarget), Ref<Target>(inner)};
  root->transform()->SetLocalPosition(Vec3(4, 5, 6));
  Node* copy = Node::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* cl = copy->GetComponent<Linker>();
  // The reference has to lead to the Child of the copy. Comparing values could not show this,
  // since the original target also holds 3.
  EXPECT_EQ(cl->target.get(), copy->Find("Child")->GetComponent<Target>());
  EXPECT_NE(cl->target.get(), inner);
  EXPECT_EQ(cl->target->value, 3);
  EXPECT_EQ(cl->node.get(), outside);
  EXPECT_EQ(cl->targets[0].get(), outsideTarget);
  // Two fields that shared one target in the original share one in the copy too.
  EXPECT_EQ(cl->targets[1].get(), cl->target.get());
  EXPECT_EQ(copy->transform()->localPosition(), Vec3(4, 5, 6));
}

TEST_F(SceneDocumentTest, HiddenNodesStayOutOfWrittenDocumentsAndCopies) {
  fx.Start();
  Node* root = Node::Create("Root");
  Node::Create("A", root);
  Node* helper = Node::Create("Helper", root);
  helper->SetHidden(true);
  // The hidden branch has content of its own, so leaving out Helper must leave out what is below
  // it as well.
  Node::Create("Inside", helper)->AddComponent<Target>();
  Node* b = Node::Create("B", root);
  auto* bTarget = b->AddComponent<Target>();
  auto* l = root->AddComponent<Linker>();
  l->target = bTarget;  // after the hidden sibling: its index must not count it
  l->node = helper;

  const Json doc = SceneBuilder::Serialize(*root);
  // Root has three children, A, Helper and B. Without Helper the document holds two, and B moves
  // from index 2 to index 1.
  ASSERT_EQ(doc["children"].size(), 2u);
  EXPECT_EQ(doc["children"][1]["name"], "B");

  Node* copy = Node::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->childCount(), 2);
  EXPECT_EQ(copy->Find("Helper"), nullptr);
  auto* cl = copy->GetComponent<Linker>();
  // B is child 2 of the original but child 1 of the copy, so a lookup by the original's unadjusted
  // index would miss it.
  EXPECT_EQ(cl->target.get(), copy->Find("B")->GetComponent<Target>());
  EXPECT_EQ(cl->node.get(), helper);  // a reference into the hidden part keeps the original
}

}  // namespace
