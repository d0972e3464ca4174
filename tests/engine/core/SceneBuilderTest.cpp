// Scene and template documents with values of the wrong kind: each one is logged with
// its document, its place and what was expected, and falls back; nothing throws.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/FieldSample.h"

using namespace eng;

namespace {

using testsupport::FieldSample;

using Check = std::function<void(const Scene&)>;

// One malformed document and what must come of it. The test loads the scene, looks for the message
// in the log and then hands the active scene to the check.
struct Case {
  // Also supplies the test's name once everything but letters and digits is dropped, so two rows
  // must not differ in spaces or punctuation alone.
  const char* what;
  // Raw resource text, which in some rows is deliberately not valid JSON.
  std::string scene;
  std::string message;  // a part of the error logged
  Check check;          // the fallback
};

FieldSample* SampleOn(const Scene& s, const char* root = "A") {
  Node* n = s.FindRoot(root);
  // Null when either the root or its component is missing, so one assertion on the result covers
  // both.
  return n ? n->GetComponent<FieldSample>() : nullptr;
}

// A scene whose node "A" carries a FieldSample with `fields`.
std::string SampleScene(const std::string& fields) {
  // The argument is pasted in as raw JSON members right after the type. The sample is the first
  // component of the first node, which is why messages for its fields are placed at
  // /nodes/0/components/0.
  return R"({"name": "S", "nodes": [{"name": "A", "components": [{"type": "FieldSample", )" + fields + "}]}]}";
}

// Each case runs with a fresh fixture, so errors in the log come from that case's documents alone.
class SceneBuilderTest : public ::testing::TestWithParam<Case> {
 protected:
  // The good scene 0 is loaded first, then the case's scene 1.
  const Scene& LoadAfterGood(const std::string& scene) {
    // The order in this list gives the build indices: Good is 0 and the scene under test is 1. The
    // checks use the index to tell which of them is active.
    fx.WriteResource("scenes/index.json", R"({"scenes": ["scenes/Good", "scenes/S"]})");
    fx.WriteResource("scenes/Good.json", R"({"name": "Good", "nodes": [{"name": "Keep"}]})");
    fx.WriteResource("scenes/S.json", scene);
    // The root's count is 1 and the arm's is 2, so a check can tell which template value survived
    // an override.
    fx.WriteResource("Game/T.json", R"({"name": "T", "components": [{"type": "FieldSample", "count": 1}],
      "children": [{"name": "Arm", "components": [{"type": "FieldSample", "count": 2}]}]})");
    fx.Start();
    // Loading a sound scene first gives a refused scene something to leave in place; its node Keep
    // is the mark that the checks look for.
    fx.engine->scenes().LoadScene(0);
    fx.Frames(1);
    fx.engine->scenes().LoadScene(1);
    fx.Frames(1);
    // The result may be either scene: the good one if the case's document was refused, otherwise
    // the one built from it.
    return *fx.engine->scenes().activeScene();
  }
  testsupport::EngineFixture fx;
};

TEST_P(SceneBuilderTest, LogsWhereAndWhatAndFallsBack) {
  const Case& c = GetParam();
  // A reference to the fixture's log, so it also shows the messages logged by the loading below.
  LogCapture& log = fx.log;
  const Scene& s = LoadAfterGood(c.scene);
  // Looks for a part of the message, so a row can leave out the wording that is not its concern.
  EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.what;
  // Only the codecs speak: no reader threw into the builder's last guard.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "the field cannot be read")) << c.what;
  // Runs after the log checks, so a case can fail on its message, on its fallback or on both.
  c.check(s);
}

// For documents refused as a whole: the earlier scene must still be active, with its node intact.
const Check kSceneNotLoaded = [](const Scene& s) {
  EXPECT_EQ(s.buildIndex(), 0);
  EXPECT_NE(s.FindRoot("Keep"), nullptr);
};

// For a bad value in a field of the sample. All the fields are compared, so a reader that fails on
// one field and disturbs another is caught too.
const Check kSampleDefaults = [](const Scene& s) {
  FieldSample* f = SampleOn(s);
  // A fatal assertion leaves only this function, which is enough here because the reads through f
  // come after it.
  ASSERT_NE(f, nullptr);
  // Expected values come from a newly constructed sample and not from literals, so changing a
  // default in the class needs no change here.
  const FieldSample fresh;
  EXPECT_EQ(f->count, fresh.count);
  EXPECT_EQ(f->speed, fresh.speed);
  EXPECT_EQ(f->flag, fresh.flag);
  EXPECT_EQ(f->label, fresh.label);
  EXPECT_EQ(f->tint, fresh.tint);
  EXPECT_EQ(f->offset, fresh.offset);
  EXPECT_EQ(f->turn, fresh.turn);
  EXPECT_EQ(f->mask, fresh.mask);
  EXPECT_EQ(f->mode, fresh.mode);
  // An unread reference must be empty and not point at some node.
  EXPECT_FALSE(f->node);
  EXPECT_TRUE(f->nodes.empty());
};

// Builds a scene check from a node check. It first makes sure that the case's scene was loaded and
// still has its root A, so a refused document fails here and not inside the node check.
Check NodeA(std::function<void(const Node&)> check) {
  // The inner check is captured by copy, because the parameter is gone by the time the lambda
  // runs.
  return [check](const Scene& s) {
    EXPECT_EQ(s.buildIndex(), 1);
    Node* a = s.FindRoot("A");
    ASSERT_NE(a, nullptr);
    check(*a);
  };
}

// The rows copy the check objects defined above, which must therefore stay earlier in the file:
// globals of one file are initialised from top to bottom. Numbers are picked to just miss or far
// exceed a limit: 300 brackets against 200 levels, 1e39 against a float's maximum of about 3.4e38,
// 3000000000 against 2147483647. In the last row a bad count covers the template's 1, and the
// result must be 7, not 1: the override replaces the template's value before the field is read.
const Case kCases[] = {
    // The document as a whole.
    {"top level is an array", "[]", "scenes/S: expected a scene object", kSceneNotLoaded},
    {"top level is a string", R"("nodes")", "found a string (\"nodes\"); the scene is not loaded", kSceneNotLoaded},
    {"no node list", R"({"name": "S"})", "scenes/S /nodes: expected a list of nodes, found null", kSceneNotLoaded},
    {"node list is an object", R"({"nodes": {"A": {}}})", "/nodes: expected a list of nodes, found an object",
     kSceneNotLoaded},
    {"malformed text", R"({"nodes": [)", "Malformed JSON in resource scenes/S", kSceneNotLoaded},
    {"nested beyond the limit", std::string(300, '[') + std::string(300, ']'), "nested deeper than 200 levels",
     kSceneNotLoaded},
    {"scene name is a number", R"({"name": 3, "nodes": [{"name": "A"}]})", "/name: expected a string",
     [](const Scene& s) { EXPECT_EQ(s.name(), "scenes/S"); }},
    // Node entries and their properties.
    {"node entry is a number", R"({"nodes": [5, {"name": "A"}]})",
     "scenes/S /nodes/0: expected a node object, found the number 5; it is skipped",
     [](const Scene& s) {
       // The bad entry leaves no empty node behind, so a list of two entries gives one root. The
       // message still counts positions in the document's list.
       ASSERT_EQ(s.roots().size(), 1u);
       EXPECT_NE(s.FindRoot("A"), nullptr);
     }},
    {"name is not a string", R"({"nodes": [{"name": ["A"]}]})", "/nodes/0/name: expected a string, found an array",
     [](const Scene& s) { EXPECT_NE(s.FindRoot("Node"), nullptr); }},
    {"layer is a string", R"({"nodes": [{"name": "A", "layer": "5"}]})",
     "/nodes/0/layer: expected a layer from 0 to 31, found a string (\"5\")",
     NodeA([](const Node& a) { EXPECT_EQ(a.layer(), 0); })},
    {"layer beyond 31", R"({"nodes": [{"name": "A", "layer": 40}]})", "/nodes/0/layer: expected a layer from 0 to 31",
     NodeA([](const Node& a) { EXPECT_EQ(a.layer(), 0); })},
    {"active is a string", R"({"nodes": [{"name": "A", "active": "no"}]})", "/nodes/0/active: expected true or false",
     NodeA([](const Node& a) { EXPECT_TRUE(a.activeSelf()); })},
    {"tag is a number", R"({"nodes": [{"name": "A", "tag": 1}]})", "/nodes/0/tag: expected a string",
     NodeA([](const Node& a) { EXPECT_EQ(a.tag(), "Untagged"); })},
    {"position is a string", R"({"nodes": [{"name": "A", "position": "up"}]})",
     "/nodes/0/position: expected a list of up to 3 numbers",
     NodeA([](const Node& a) { EXPECT_EQ(a.transform()->localPosition(), Vec3(0)); })},
    {"position holds a string", R"({"nodes": [{"name": "A", "position": [1, "2", 3]}]})",
     "/nodes/0/position/1: expected a number, found a string (\"2\"); the whole list is ignored",
     NodeA([](const Node& a) { EXPECT_EQ(a.transform()->localPosition(), Vec3(0)); })},
    {"rotation of two numbers", R"({"nodes": [{"name": "A", "rotation": [90, 0]}]})",
     "/nodes/0/rotation: expected [x, y, z] Euler degrees or an [x, y, z, w] quaternion",
     NodeA([](const Node& a) { EXPECT_EQ(a.transform()->localRotation(), Quat(1, 0, 0, 0)); })},
    {"rotation of zero length", R"({"nodes": [{"name": "A", "rotation": [0, 0, 0, 0]}]})",
     "/nodes/0/rotation: expected a quaternion of non-zero length",
     NodeA([](const Node& a) { EXPECT_EQ(a.transform()->localRotation(), Quat(1, 0, 0, 0)); })},
    {"scale is an object", R"({"nodes": [{"name": "A", "scale": {"x": 2}}]})", "/nodes/0/scale: expected a list",
     NodeA([](const Node& a) { EXPECT_EQ(a.transform()->localScale(), Vec3(1)); })},
    {"children is an object", R"({"nodes": [{"name": "A", "children": {"name": "B"}}]})",
     "/nodes/0/children: expected a list, found an object; the node has no children",
     NodeA([](const Node& a) { EXPECT_EQ(a.childCount(), 0); })},
    {"child entry is null", R"({"nodes": [{"name": "A", "children": [null, {"name": "B"}]}]})",
     "/nodes/0/children/0: expected a node object, found null",
     NodeA([](const Node& a) { EXPECT_NE(a.Find("B"), nullptr); })},
    // Components.
    {"components is an object", R"({"nodes": [{"name": "A", "components": {"type": "FieldSample"}}]})",
     "/nodes/0/components: expected a list, found an object; the node has no components",
     NodeA([](const Node& a) { EXPECT_TRUE(a.components().empty()); })},
    {"component entry is a number", R"({"nodes": [{"name": "A", "components": [3, {"type": "FieldSample"}]}]})",
     "/nodes/0/components/0: expected a component object, found the number 3",
     NodeA([](const Node& a) { EXPECT_NE(a.GetComponent<FieldSample>(), nullptr); })},
    {"component without a type", R"({"nodes": [{"name": "A", "components": [{"count": 1}]}]})",
     "/nodes/0/components/0/type: expected a component type name, found null; the component is skipped",
     NodeA([](const Node& a) { EXPECT_TRUE(a.components().empty()); })},
    {"component type is a number", R"({"nodes": [{"name": "A", "components": [{"type": 12}]}]})",
     "/nodes/0/components/0/type: expected a component type name, found the number 12",
     NodeA([](const Node& a) { EXPECT_TRUE(a.components().empty()); })},
    {"unknown component type", R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/S /nodes/0/components/0: Unknown component type Nope; the component is skipped",
     NodeA([](const Node& a) { EXPECT_TRUE(a.components().empty()); })},
    {"enabled is a string", SampleScene(R"("enabled": "off")"), "/components/0/enabled: expected true or false",
     [](const Scene& s) { EXPECT_TRUE(SampleOn(s)->enabled()); }},
    // Fields of every codec: the default stays.
    {"integer field holds a string", SampleScene(R"("count": "many")"),
     "/nodes/0/components/0/count: expected an integer from -2147483648 to 2147483647, found a string (\"many\"); "
     "the default is kept",
     kSampleDefaults},
    {"integer field beyond its range", SampleScene(R"("count": 1e300)"),
     "/components/0/count: expected an integer from -2147483648 to 2147483647, found the number 1e+300",
     kSampleDefaults},
    {"float field beyond float", SampleScene(R"("speed": 1e39)"), "/components/0/speed: expected a number",
     kSampleDefaults},
    {"bool field holds an object", SampleScene(R"("flag": {})"), "/components/0/flag: expected true or false",
     kSampleDefaults},
    {"string field holds a number", SampleScene(R"("label": 5)"), "/components/0/label: expected a string",
     kSampleDefaults},
    {"colour is not hexadecimal", SampleScene(R"("tint": "#zzzzzz")"), "/components/0/tint: expected a colour",
     kSampleDefaults},
    {"vector is too long", SampleScene(R"("offset": [1, 2, 3, 4])"),
     "/components/0/offset: expected a list of up to 3 numbers", kSampleDefaults},
    {"rotation holds null", SampleScene(R"("turn": [0, null, 0])"), "/components/0/turn: expected [x, y, z]",
     kSampleDefaults},
    {"layer mask names layer 40", SampleScene(R"("mask": [1, 40])"),
     "/components/0/mask/1: expected a layer from 0 to 31, found the number 40; the whole mask is ignored",
     kSampleDefaults},
    {"layer mask is a word", SampleScene(R"("mask": "all")"), "/components/0/mask: expected a list of layers",
     kSampleDefaults},
    {"enumeration beyond its type", SampleScene(R"("mode": 3000000000)"),
     "/components/0/mode: expected an integer from -2147483648 to 2147483647", kSampleDefaults},
    {"reference is a number", SampleScene(R"("node": 5)"),
     "/components/0/node: expected a node path, found the number 5; the reference is left empty", kSampleDefaults},
    {"reference in a copy holds bad indices", SampleScene(R"("node": {"$node": ["x"]})"),
     "/components/0/node: expected a node path", kSampleDefaults},
    {"list field is a string", SampleScene(R"("nodes": "A")"), "/components/0/nodes: expected a list",
     kSampleDefaults},
    {"list element of the wrong kind", SampleScene(R"("nodes": ["A", 3])"),
     "/components/0/nodes/1: expected a node path, found the number 3",
     [](const Scene& s) {
       FieldSample* f = SampleOn(s);
       // Unlike a bad node entry, a bad list element keeps its place, so later elements would not
       // move to other indices.
       ASSERT_EQ(f->nodes.size(), 2u);
       // The path "A" names the node that carries the component, so the good element resolves to
       // its own node.
       EXPECT_EQ(f->nodes[0].get(), s.FindRoot("A"));
       EXPECT_FALSE(f->nodes[1]);
     }},
    // Template instances and their overrides.
    {"template path is a number", R"({"nodes": [{"name": "A", "template": 4}]})",
     "/nodes/0/template: expected a template path, found the number 4; the node is built without a template",
     NodeA([](const Node& a) { EXPECT_EQ(a.childCount(), 0); })},
    {"template is missing", R"({"nodes": [{"name": "A", "template": "Game/None"}]})",
     "scenes/S /nodes/0: Cannot build template Game/None; the node is built without it",
     NodeA([](const Node& a) { EXPECT_EQ(a.childCount(), 0); })},
    {"overrides is a number", R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": 1}]})",
     "/nodes/0/overrides: expected a list, found the number 1; no override is applied",
     NodeA([](const Node& a) { EXPECT_EQ(a.Find("Arm")->GetComponent<FieldSample>()->count, 2); })},
    {"override is a string", R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": ["Arm"]}]})",
     "/nodes/0/overrides/0: expected an override object, found a string (\"Arm\"); it is skipped",
     NodeA([](const Node& a) { EXPECT_NE(a.Find("Arm"), nullptr); })},
    {"override path is a number",
     R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": [{"path": 1, "remove": true}]}]})",
     "/nodes/0/overrides/0/path: expected a node path, found the number 1; the override is skipped",
     NodeA([](const Node& a) { EXPECT_NE(a.Find("Arm"), nullptr); })},
    {"override path leads nowhere",
     R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": [{"path": "Leg", "remove": true}]}]})",
     "/nodes/0/overrides/0/path: Override path not found: Leg; the override is skipped",
     NodeA([](const Node& a) { EXPECT_NE(a.Find("Arm"), nullptr); })},
    {"override remove is a string",
     R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": [{"path": "Arm", "remove": "yes"}]}]})",
     "/nodes/0/overrides/0/remove: expected true or false",
     NodeA([](const Node& a) { EXPECT_NE(a.Find("Arm"), nullptr); })},
    {"override fields are a list",
     R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": [{"path": "Arm", "components": {"FieldSample": [5]}}]}]})",
     "/nodes/0/overrides/0/components/FieldSample: expected an object of component fields, found an array",
     NodeA([](const Node& a) { EXPECT_EQ(a.Find("Arm")->GetComponent<FieldSample>()->count, 2); })},
    {"override removes a component named by a number",
     R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": [{"path": "Arm", "removeComponents": [7]}]}]})",
     "/nodes/0/overrides/0/removeComponents/0: expected a component type name, found the number 7",
     NodeA([](const Node& a) { EXPECT_NE(a.Find("Arm")->GetComponent<FieldSample>(), nullptr); })},
    {"override adds children from an object",
     R"({"nodes": [{"name": "A", "template": "Game/T", "overrides": [{"path": "Arm", "addChildren": {"name": "H"}}]}]})",
     "/nodes/0/overrides/0/addChildren: expected a list, found an object; no child is added",
     NodeA([](const Node& a) { EXPECT_EQ(a.Find("Arm")->childCount(), 0); })},
    {"instance components are a number", R"({"nodes": [{"name": "A", "template": "Game/T", "components": 2}]})",
     "/nodes/0/components: expected components by type or a list of components, found the number 2",
     NodeA([](const Node& a) { EXPECT_EQ(a.GetComponent<FieldSample>()->count, 1); })},
    {"a template's field of the wrong kind names the template and its instance",
     R"({"nodes": [{"name": "A", "template": "Game/T", "components": {"FieldSample": {"count": "x"}}}]})",
     "Game/T (instanced in scenes/S /nodes/0) /components/0/count: expected an integer",
     NodeA([](const Node& a) { EXPECT_EQ(a.GetComponent<FieldSample>()->count, 7); })},
};

// Makes one test out of each row and names it after the row's description.
INSTANTIATE_TEST_SUITE_P(Malformed, SceneBuilderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // GoogleTest wants names of letters and digits without spaces: "layer
                           // beyond 31" becomes layerbeyond31.
                           for (const char* p = info.param.what; *p; ++p) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

// Template files themselves: each is refused or built without the part that is wrong.
class TemplateDocumentTest : public ::testing::Test {
 protected:
  // Writes the template under test beside a sound base with one child, Arm, then starts the engine
  // and builds an instance. The result is null when the template is refused. Any further resource
  // a test needs has to be written before this call.
  Node* Instantiate(const std::string& text) {
    fx.WriteResource("Game/Base.json", R"({"name": "Base", "children": [{"name": "Arm"}]})");
    fx.WriteResource("Game/X.json", text);
    fx.Start();
    // Goes straight to the resources without loading a scene, so messages begin with the
    // template's own path.
    return fx.engine->resources().Instantiate("Game/X");
  }
  testsupport::EngineFixture fx;
};

TEST_F(TemplateDocumentTest, ATemplateThatIsNoObjectIsRefused) {
  LogCapture& log = fx.log;
  // The one element would be a fine template by itself, but a template is a single object, and the
  // list around it is not unwrapped.
  EXPECT_EQ(Instantiate(R"([{"name": "X"}])"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Game/X: expected a template object (one node), found an array; the template cannot be built"));
}

TEST_F(TemplateDocumentTest, ABaseNamedByANumberIsLeftOut) {
  LogCapture& log = fx.log;
  // The base is not a path at all, so it is dropped and the rest is built: Leg comes from the
  // document's own children, and Arm is absent because no base was applied.
  Node* n = Instantiate(R"({"name": "X", "base": 3, "children": [{"name": "Leg"}]})");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /base: expected a template path, found the number 3"));
  EXPECT_NE(n->Find("Leg"), nullptr);
  EXPECT_EQ(n->Find("Arm"), nullptr);
}

TEST_F(TemplateDocumentTest, AMissingBaseRefusesTheTemplate) {
  LogCapture& log = fx.log;
  // Stricter than a base of the wrong kind: this path is well formed but leads to nothing, so the
  // whole template is refused and no half-built node comes back.
  EXPECT_EQ(Instantiate(R"({"base": "Game/Gone"})"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /base: Base template Game/Gone cannot be loaded"));
}

TEST_F(TemplateDocumentTest, ChildrenAddedToABaseFromAnObjectAreLeftOut) {
  LogCapture& log = fx.log;
  // Two separate mistakes in one document, to show that the first does not stop the second from
  // being reported. The base itself is sound.
  Node* n = Instantiate(R"({"base": "Game/Base", "children": {"name": "Leg"}, "overrides": [{"path": "Arm", "node": 5}]})");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /children: expected a list, found an object; no child is added"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /overrides/0/node: expected an object of node properties"));
  // Arm comes from the base and outlives the bad override aimed at it.
  EXPECT_NE(n->Find("Arm"), nullptr);
  // An object in place of the list is not taken as a single child, even though it looks like a
  // node.
  EXPECT_EQ(n->Find("Leg"), nullptr);
}

TEST_F(TemplateDocumentTest, FieldsMergedUnderAnEmptyTypeNameLeaveEntriesThatAreNoComponentsAlone) {
  LogCapture& log = fx.log;
  // The override gives no path and acts on the template's own root. Its components are merged into
  // a list whose only entry is the number 5, which has no type to compare with.
  Node* n = Instantiate(R"({"name": "X", "components": [5], "overrides": [{"components": {"": {"count": 1}}}]})");
  ASSERT_NE(n, nullptr);
  // Neither entry turns into a component, yet the node itself is still built.
  EXPECT_TRUE(n->components().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /components/0: expected a component object, found the number 5"));
  // Index 1 shows that the merge added an entry of its own after the 5 instead of writing into it.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /components/1: Unknown component type ; the component is skipped"));
}

TEST_F(TemplateDocumentTest, ABaseComponentListOfTheWrongKindIsReplacedByWhatTheDerivedAdds) {
  // Written before Instantiate, because that call starts the engine and builds the template at
  // once.
  fx.WriteResource("Game/Odd.json", R"({"name": "Odd", "components": "none"})");
  LogCapture& log = fx.log;
  // The derived template has one component to add, but the base offers a string where a list
  // belongs, so there is nothing to append to.
  Node* n = Instantiate(R"({"base": "Game/Odd", "components": [{"type": "FieldSample", "count": 3}]})");
  ASSERT_NE(n, nullptr);
  // The mistake sits in Game/Odd, but the place named is that of the template being built from it.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game/X /components: expected a list, found a string (\"none\")"));
  ASSERT_NE(n->GetComponent<FieldSample>(), nullptr);
  // The count of 3 proves that the derived entry was kept with its fields and not merely created
  // by type.
  EXPECT_EQ(n->GetComponent<FieldSample>()->count, 3);
}

}  // namespace
