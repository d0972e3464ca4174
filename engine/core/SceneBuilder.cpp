/*
 * Builds live nodes from JSON documents and writes nodes back to JSON. Build creates nodes and
 * components depth first while references collect in the context's pending list; Resolve assigns
 * them once the document's nodes exist. Activation is suspended meanwhile, and trees wake after
 * the outermost build. A template instance is a patched copy of the template's JSON, built with a
 * context of its own, so its references are looked up inside it. Clone writes a tree and builds it
 * again, carrying pointers that lead outside the tree in the externals list.
 */
#include "engine/core/SceneBuilder.h"

#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {
namespace {

using Json = nlohmann::json;
// Bounds both nested instances and chains of bases, so a template that contains or extends itself
// ends with a reported problem instead of endless recursion.
constexpr int kMaxTemplateDepth = 16;
// Opens the message of a field whose reader threw after all.
constexpr char kFieldFailure[] = "the field cannot be read (";

// Empty parts and "." vanish: "A//./B" gives A and B, and "." gives an empty list, which stands
// for the starting node. ".." is kept as an ordinary name.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (!part.empty() && part != ".") parts.push_back(part);
  }
  return parts;
}

// These keys are overwritten whole by an instance or a derived template. Components, children and
// overrides are not among them, because they are merged or appended by their own rules.
bool IsNodeProperty(const std::string& key) {
  static const std::set<std::string> keys = {"name", "active", "layer", "tag", "position", "rotation", "scale"};
  return keys.count(key) > 0;
}

// Field reader over one component object; remembers which keys it used.
class ReadVisitor : public FieldVisitor {
 public:
  ReadVisitor(const Json& obj, ReadContext& ctx) : mObj(obj), mCtx(ctx) {}
  void Visit(const char* name, FieldBase& field) override {
    auto it = mObj.find(name);
    if (it == mObj.end()) return;
    // Marked before reading, so a field with a bad value is not reported a second time as unknown.
    mUsed.insert(name);
    ReadContext::Scope at(mCtx, name);
    // The codecs report what does not fit and never throw; this only keeps a field
    // type added later from taking the whole document down if it does.
    try {
      field.Read(*it, mCtx);
    } catch (const std::exception& e) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
      throw;  // a fuzzer reports it, with the input
#endif
      mCtx.Problem(std::string(kFieldFailure) + e.what() + "); the default is kept");
    }
  }
  void ReportUnknown(const std::string& type) const {
    for (auto it = mObj.begin(); it != mObj.end(); ++it) {
      const std::string& k = it.key();
      // ReadComponent handles these two keys itself; the others count as used only after Describe
      // has visited them, so this must run after it.
      if (k == "type" || k == "enabled" || mUsed.count(k)) continue;
      Log::Warning("Unknown field " + k + " on " + type + " in " + mCtx.where());
    }
  }

 private:
  const Json& mObj;
  ReadContext& mCtx;
  std::set<std::string> mUsed;
};

class WriteVisitor : public FieldVisitor {
 public:
  WriteVisitor(Json& obj, WriteContext& ctx) : mObj(obj), mCtx(ctx) {}
  void Visit(const char* name, FieldBase& field) override {
    Json value;
    field.Write(value, mCtx);
    mObj[name] = std::move(value);
  }

 private:
  Json& mObj;
  WriteContext& mCtx;
};

// The member `key` when it is a list; a member of another kind is reported and read
// as an empty list.
const Json* ListMember(const Json& j, const char* key, ReadContext& ctx, const char* fallback) {
  const Json* m = JsonMember(j, key);
  if (!m || m->is_array()) return m;
  ReadContext::Scope at(ctx, key);
  ctx.Expected("a list", *m, fallback);
  return nullptr;
}

// Locals start from the node's current state, so a value its reader leaves untouched is set back
// unchanged.
void ApplyNodeProperties(Node* n, const Json& j, ReadContext& ctx) {
  if (const Json* layer = JsonMember(j, "layer")) {
    int value = -1;
    ReadContext::Scope at(ctx, "layer");
    if (JsonToNumber(*layer, value) && value >= 0 && value <= 31) n->SetLayer(value);
    else ctx.Expected("a layer from 0 to 31", *layer, "the node keeps layer " + std::to_string(n->layer()));
  }
  std::string tag = n->tag();
  ReadMember(j, "tag", tag, ctx);
  n->SetTag(tag);
  Transform* t = n->transform();
  if (JsonMember(j, "position")) {
    Vec3 p = t->localPosition();
    ReadMember(j, "position", p, ctx);
    t->SetLocalPosition(p);
  }
  if (JsonMember(j, "rotation")) {
    Quat q = t->localRotation();
    ReadMember(j, "rotation", q, ctx);
    t->SetLocalRotation(q);
  }
  if (const Json* scale = JsonMember(j, "scale")) {
    Vec3 s = t->localScale();
    float uniform = 1;
    if (JsonToNumber(*scale, uniform)) s = Vec3(uniform);
    else ReadMember(j, "scale", s, ctx);
    t->SetLocalScale(s);
  }
}

void ReadComponent(Node* n, const Json& cj, ReadContext& ctx) {
  if (!cj.is_object()) {
    ctx.Expected("a component object", cj, "it is skipped");
    return;
  }
  const Json* typeJson = JsonMember(cj, "type");
  if (!typeJson || !typeJson->is_string()) {
    ReadContext::Scope at(ctx, "type");
    ctx.Expected("a component type name", typeJson ? *typeJson : Json(), "the component is skipped");
    return;
  }
  const std::string type = typeJson->get<std::string>();
  std::unique_ptr<Component> c = ComponentRegistry::Create(type);
  if (!c) {
    ctx.Problem("Unknown component type " + type + "; the component is skipped");
    return;
  }
  Component* raw = c.get();
  ReadVisitor reader(cj, ctx);
  raw->Describe(reader);
  reader.ReportUnknown(type);
  if (JsonMember(cj, "enabled")) {
    bool enabled = raw->enabled();
    ReadMember(cj, "enabled", enabled, ctx);
    raw->SetEnabled(enabled);
  }
  // Attached last, so the component already holds its document's field values and enabled state
  // when the node receives it.
  n->AttachComponent(std::move(c));
}

Json* FindChildJson(Json& node, const std::string& name) {
  Json* children = JsonMember(node, "children");
  if (!children || !children->is_array()) return nullptr;
  for (auto& c : *children) {
    // The first child of that name wins. The pointer leads into the children array and holds only
    // until that array is changed.
    if (c.is_object() && JsonString(c, "name", std::string()) == name) return &c;
  }
  return nullptr;
}

// The list member `key` of a node document, made a list when it is missing; a member
// of another kind is reported and replaced.
Json& ListToExtend(Json& node, const char* key, ReadContext& ctx) {
  // Indexing adds a null member when the key is missing; null is then turned into a list without a
  // report.
  Json& m = node[key];
  if (!m.is_array()) {
    if (!m.is_null()) {
      ReadContext::Scope at(ctx, key);
      ctx.Expected("a list", m, "it is replaced by the list of what is added to it");
    }
    m = Json::array();
  }
  return m;
}

// Merges component fields into a node document: {"Type": {fields}} or
// [{"type": "Type", fields}]; a type the node lacks is added.
void MergeComponents(Json& node, const Json& comps, ReadContext& ctx) {
  Json& list = ListToExtend(node, "components", ctx);
  ReadContext::Scope at(ctx, "components");
  // Merging goes key by key and replaces each value whole: {"type": "T", "a": 1, "b": 2} merged
  // with {"T": {"b": 3}} keeps a at 1 and gets b as 3. Only the first component of the type is
  // changed.
  auto mergeOne = [&](const std::string& type, const Json& fields) {
    if (!fields.is_object()) {
      ctx.Expected("an object of component fields", fields, "it is ignored");
      return;
    }
    for (auto& c : list) {
      if (c.is_object() && JsonString(c, "type", std::string()) == type) {
        for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
        return;
      }
    }
    Json c = fields;
    c["type"] = type;
    list.push_back(std::move(c));
  };
  if (comps.is_object()) {
    for (auto it = comps.begin(); it != comps.end(); ++it) {
      ReadContext::Scope in(ctx, it.key());
      mergeOne(it.key(), it.value());
    }
  } else if (comps.is_array()) {
    for (size_t i = 0; i < comps.size(); ++i) {
      ReadContext::Scope in(ctx, i);
      const Json* type = JsonMember(comps[i], "type");
      if (type && type->is_string()) mergeOne(type->get<std::string>(), comps[i]);
      else ctx.Expected("a component object with a type name", comps[i], "it is ignored");
    }
  } else {
    ctx.Expected("components by type or a list of components", comps, "they are ignored");
  }
}

class Builder {
 public:
  explicit Builder(Engine& engine) : mEngine(engine) {}

  // depth counts templates within templates, not levels of children: BuildChildren passes it on
  // unchanged and BuildInstance adds one.
  Node* Build(const Json& j, Node* parent, Scene* scene, ReadContext& ctx, int depth) {
    if (!j.is_object()) {
      ctx.Expected("a node object", j, "it is skipped");
      return nullptr;
    }
    if (const Json* t = JsonMember(j, "template")) {
      if (t->is_string()) return BuildInstance(j, parent, scene, ctx, depth);
      ReadContext::Scope at(ctx, "template");
      ctx.Expected("a template path", *t, "the node is built without a template");
    }
    return BuildPlain(j, parent, scene, ctx, depth);
  }

  // Resolves every deferred reference of a document. `roots` are the document's
  // top-level nodes; in a template scope the root itself is the top.
  void Resolve(ReadContext& ctx, const std::vector<Node*>& roots, bool templateScope) {
    for (auto& p : ctx.pending()) {
      Node* target = nullptr;
      // With neither path nor indices the reference means the top node, which FindPath returns in
      // a template scope. Otherwise indices lead down from the first root: [1, 0] is the first
      // child of its second child.
      if (!p.path.empty() || p.indices.empty()) {
        target = FindPath(p.path, roots, templateScope);
        if (!target) Log::Error("Unresolved reference " + p.path + " in " + ctx.documentName);
      } else {
        target = roots.empty() ? nullptr : roots[0];
        for (int i : p.indices) target = target ? target->GetChild(i) : nullptr;
      }
      // Called with null as well, so the field's own assign decides what an unresolved reference
      // leaves behind.
      p.assign(target, p.componentIndex);
    }
    ctx.pending().clear();
  }

 private:
  Node* FindPath(const std::string& path, const std::vector<Node*>& roots, bool templateScope) {
    auto parts = SplitPath(path);
    if (roots.empty()) return nullptr;
    Node* n = nullptr;
    size_t i = 0;
    if (templateScope) {
      // In a template scope the path starts below the root, so "Arm/Hand" looks for Arm inside it;
      // in a scene the first part must name a root.
      n = roots[0];
    } else {
      if (parts.empty()) return nullptr;
      for (Node* r : roots) {
        if (r->name() == parts[0]) {
          n = r;
          break;
        }
      }
      i = 1;
    }
    for (; n && i < parts.size(); ++i) n = n->Find(parts[i]);
    return n;
  }

  Node* BuildPlain(const Json& j, Node* parent, Scene* scene, ReadContext& ctx, int depth) {
    std::string name = "Node";
    ReadMember(j, "name", name, ctx);
    Node* n = Node::CreateIn(scene, parent, name);
    ApplyNodeProperties(n, j, ctx);
    if (JsonMember(j, "active")) {
      bool active = n->activeSelf();
      ReadMember(j, "active", active, ctx);
      n->SetActive(active);
    }
    if (const Json* comps = ListMember(j, "components", ctx, "the node has no components")) {
      ReadContext::Scope at(ctx, "components");
      for (size_t i = 0; i < comps->size(); ++i) {
        ReadContext::Scope item(ctx, i);
        ReadComponent(n, (*comps)[i], ctx);
      }
    }
    BuildChildren(j, n, scene, ctx, depth);
    return n;
  }

  void BuildChildren(const Json& j, Node* n, Scene* scene, ReadContext& ctx, int depth) {
    const Json* children = ListMember(j, "children", ctx, "the node has no children");
    if (!children) return;
    ReadContext::Scope at(ctx, "children");
    for (size_t i = 0; i < children->size(); ++i) {
      ReadContext::Scope item(ctx, i);
      Build((*children)[i], n, scene, ctx, depth);
    }
  }

  Node* BuildInstance(const Json& j, Node* parent, Scene* scene, ReadContext& outer, int depth) {
    const std::string path = j["template"].get<std::string>();
    auto t = depth < kMaxTemplateDepth ? mEngine.resources().LoadTemplate(path) : nullptr;
    if (!t) {
      outer.Problem("Cannot build template " + path + "; the node is built without it");
      // The fallback keeps the node with its own properties, components and children, so
      // references to it by path can still resolve. Its overrides are not applied.
      Json plain = j;
      plain.erase("template");
      return BuildPlain(plain, parent, scene, outer, depth);
    }
    // The template is cached and shared by its instances, so the changes below go into a copy.
    Json copy = t->root;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The instance's "template" key is not carried over. Otherwise Build below would start this
      // same instance again instead of going on to the template's own root.
      if (IsNodeProperty(it.key())) copy[it.key()] = it.value();
    }
    // Merged components are read with the inner context, so a reference path given in them starts
    // at the instance's root, not among the outer document's roots. Overrides follow and win over
    // values merged here.
    if (const Json* comps = JsonMember(j, "components")) MergeComponents(copy, *comps, outer);
    if (const Json* overrides = ListMember(j, "overrides", outer, "no override is applied")) {
      ReadContext::Scope at(outer, "overrides");
      for (size_t i = 0; i < overrides->size(); ++i) {
        ReadContext::Scope item(outer, i);
        SceneBuilder::ApplyOverride(copy, (*overrides)[i], outer);
      }
    }
    ReadContext inner;
    inner.documentName = path + " (instanced in " + outer.where() + ")";
    Node* n = Build(copy, parent, scene, inner, depth + 1);
    // Resolved before the outer document's children are added, so the template's references see
    // only its own nodes.
    if (n) Resolve(inner, {n}, true);
    // Children listed on the instancing node belong to the outer document.
    if (n) BuildChildren(j, n, scene, outer, depth);
    return n;
  }

  Engine& mEngine;
};

// Callers close this guard's scope before they ask activationSuspended(), so the answer tells only
// of builds around them. The destructor resumes activation on an exception too.
struct SuspendGuard {
  explicit SuspendGuard(Engine& e) : engine(e) { engine.SuspendActivation(); }
  ~SuspendGuard() { engine.ResumeActivation(); }
  Engine& engine;
};

// Position among the siblings that are written (hidden ones are not).
int WrittenIndex(const Node* n) {
  // With siblings A, a hidden one and B, B gets 1, its place in the written list.
  int i = 0;
  for (auto& c : n->parent()->children()) {
    if (c.get() == n) return i;
    if (!c->hidden()) ++i;
  }
  return -1;
}

// Recursing to the parent first puts the indices in order from the top down; the root gives an
// empty list. n must be root or lie below it, or the walk runs past the top.
void CollectIndices(const Node* root, const Node* n, std::vector<int>& out) {
  if (n == root) return;
  CollectIndices(root, n->parent(), out);
  out.push_back(WrittenIndex(n));
}

// Below `root`, inside a hidden subtree (which a written document leaves out).
bool InHiddenPart(const Node* root, const Node* n) {
  // The root itself is not tested, so a hidden node can still be the root of a copy.
  for (; n && n != root; n = n->parent()) {
    if (n->hidden()) return true;
  }
  return false;
}

Json SerializeNode(const Node& n, WriteContext& ctx) {
  Json j;
  j["name"] = n.name();
  j["active"] = n.activeSelf();
  j["layer"] = n.layer();
  j["tag"] = n.tag();
  const Transform* t = n.transform();
  Codec<Vec3>::Write(j["position"], t->localPosition(), ctx);
  Codec<Quat>::Write(j["rotation"], t->localRotation(), ctx);
  Codec<Vec3>::Write(j["scale"], t->localScale(), ctx);
  j["components"] = Json::array();
  for (auto& c : n.components()) {
    if (c->destroyPending()) continue;
    // ReadComponent creates components by registered name, so an unregistered one could not be
    // built again.
    if (!ComponentRegistry::Has(c->TypeName())) {
      Log::Warning(std::string("Cannot copy unregistered component ") + c->TypeName() + " on " + n.name());
      continue;
    }
    Json cj;
    cj["type"] = c->TypeName();
    cj["enabled"] = c->enabled();
    WriteVisitor writer(cj, ctx);
    c->Describe(writer);
    j["components"].push_back(std::move(cj));
  }
  j["children"] = Json::array();
  for (auto& child : n.children()) {
    // WrittenIndex must skip the same children as this loop, or index references would lead to the
    // wrong sibling.
    if (!child->hidden()) j["children"].push_back(SerializeNode(*child, ctx));
  }
  return j;
}

}  // namespace

Json WriteContext::RefTo(const Node* node, const Component* component) {
  if (!node) return nullptr;
  // A target that will be part of the written document is stored by position, so a copy refers to
  // its own node. One outside it, or in a hidden part that is not written, stays a pointer to the
  // existing object, listed in externals.
  if (root && (node == root || node->IsDescendantOf(root)) && !InHiddenPart(root, node)) {
    std::vector<int> indices;
    CollectIndices(root, node, indices);
    Json j;
    j["$node"] = indices;
    // Stays -1 when the reference is to the node and not to one of its components.
    int ci = -1;
    if (component) {
      const auto& cs = node->components();
      for (size_t i = 0; i < cs.size(); ++i) {
        if (cs[i].get() == component) ci = static_cast<int>(i);
      }
    }
    j["$comp"] = ci;
    return j;
  }
  Object* o = component ? static_cast<Object*>(const_cast<Component*>(component))
                        : static_cast<Object*>(const_cast<Node*>(node));
  externals.push_back(o);
  return Json{{"$ext", externals.size() - 1}};
}

// Checks only the outer shape, before anything is built; a bad entry within the list is reported
// and skipped later by Build.
bool SceneBuilder::IsSceneDocument(const Json& doc, const std::string& documentName) {
  ReadContext ctx;
  ctx.documentName = documentName;
  if (!doc.is_object()) {
    ctx.Expected("a scene object {\"name\", \"nodes\"}", doc, "the scene is not loaded");
    return false;
  }
  const Json* nodes = JsonMember(doc, "nodes");
  if (!nodes || !nodes->is_array()) {
    ReadContext::Scope at(ctx, "nodes");
    ctx.Expected("a list of nodes", nodes ? *nodes : Json(), "the scene is not loaded");
    return false;
  }
  return true;
}

bool SceneBuilder::BuildScene(const Json& doc, Scene& scene, const std::string& documentName) {
  Engine& engine = *Engine::Current();
  if (!IsSceneDocument(doc, documentName)) return false;
  std::vector<Node*> roots;
  {
    SuspendGuard guard(engine);
    Builder b(engine);
    ReadContext ctx;
    ctx.documentName = documentName;
    if (const Json* name = JsonMember(doc, "name"); name && !name->is_string()) {
      ReadContext::Scope at(ctx, "name");
      ctx.Expected("a string", *name, "the scene is named after its file");
    }
    const Json& nodes = doc["nodes"];
    ReadContext::Scope at(ctx, "nodes");
    for (size_t i = 0; i < nodes.size(); ++i) {
      ReadContext::Scope item(ctx, i);
      if (Node* n = b.Build(nodes[i], nullptr, &scene, ctx, 0)) roots.push_back(n);
    }
    // Runs once after all roots are built, so a node in the first root can refer to one in the
    // last.
    b.Resolve(ctx, roots, false);
  }
  // Inside another build the outer one wakes everything at its end.
  if (!engine.activationSuspended()) {
    for (Node* r : roots) engine.ActivateTree(r);
  }
  return true;
}

Node* SceneBuilder::BuildNode(const Json& nodeDoc, Node* parent, const std::string& documentName) {
  Engine& engine = *Engine::Current();
  Node* n = nullptr;
  {
    SuspendGuard guard(engine);
    Builder b(engine);
    ReadContext ctx;
    ctx.documentName = documentName;
    Scene* scene = parent ? parent->scene() : engine.scenes().activeScene();
    n = b.Build(nodeDoc, parent, scene, ctx, 0);
    // Paths in the document start at n itself, even when it is placed under a parent.
    if (n) b.Resolve(ctx, {n}, true);
  }
  if (n && !engine.activationSuspended()) engine.ActivateTree(n);
  return n;
}

Node* SceneBuilder::Instantiate(const Template& t, Node* parent) { return BuildNode(t.root, parent, t.path); }

Json SceneBuilder::Serialize(const Node& root) {
  WriteContext ctx(&root);
  Json j = SerializeNode(root, ctx);
  return j;
}

Node* SceneBuilder::Clone(const Node& original, Node* parent) {
  Engine& engine = *Engine::Current();
  WriteContext wctx(&original);
  // The document is finished before the first new node exists, so a copy placed inside its
  // original does not copy itself.
  Json doc = SerializeNode(original, wctx);
  Node* n = nullptr;
  {
    SuspendGuard guard(engine);
    Builder b(engine);
    ReadContext ctx;
    ctx.documentName = "copy of " + original.name();
    // The written "$ext" numbers are positions in this list, so it must be handed over unchanged:
    // {"$ext": 0} means externals[0].
    ctx.externals = wctx.externals;
    Scene* scene = parent ? parent->scene() : engine.scenes().activeScene();
    n = b.Build(doc, parent, scene, ctx, 0);
    if (n) b.Resolve(ctx, {n}, true);
  }
  if (n && !engine.activationSuspended()) engine.ActivateTree(n);
  return n;
}

// Finds one node of the document by path and changes it there, before any node is built. The steps
// run in a fixed order: removal of the node, properties, removed components, merged fields, added
// components, added children. Without a path the root is changed.
void SceneBuilder::ApplyOverride(Json& root, const Json& o, ReadContext& ctx) {
  if (!o.is_object()) {
    ctx.Expected("an override object", o, "it is skipped");
    return;
  }
  std::string path = ".";
  if (const Json* p = JsonMember(o, "path")) {
    ReadContext::Scope at(ctx, "path");
    if (!p->is_string()) {
      ctx.Expected("a node path", *p, "the override is skipped");
      return;
    }
    path = p->get<std::string>();
  }
  const auto parts = SplitPath(path);
  Json* node = &root;
  Json* parentNode = nullptr;
  for (size_t i = 0; i < parts.size(); ++i) {
    // A nested template instance: hand the rest of the path down to it.
    if (JsonMember(*node, "template") && !FindChildJson(*node, parts[i])) {
      Json down = o;
      std::string rest;
      // For path "A/B/C", where A is an instance that lists no child B, i is 1 and rest becomes
      // "B/C". Added at the end of A's overrides, it is applied after those already there when A's
      // template is built.
      for (size_t k = i; k < parts.size(); ++k) rest += (rest.empty() ? "" : "/") + parts[k];
      down["path"] = rest;
      ListToExtend(*node, "overrides", ctx).push_back(std::move(down));
      return;
    }
    Json* child = FindChildJson(*node, parts[i]);
    if (!child) {
      ReadContext::Scope at(ctx, "path");
      ctx.Problem("Override path not found: " + path + "; the override is skipped");
      return;
    }
    parentNode = node;
    node = child;
  }
  if (const Json* remove = JsonMember(o, "remove")) {
    bool yes = false;
    ReadContext::Scope at(ctx, "remove");
    Codec<bool>::Read(*remove, yes, ctx);
    if (yes && !parentNode) ctx.Problem("the root of a template cannot be removed; ignored");
    if (yes && parentNode) {
      auto& kids = (*parentNode)["children"];
      for (size_t k = 0; k < kids.size(); ++k) {
        // Compared by address, because siblings may share a name.
        if (&kids[k] == node) {
          kids.erase(k);
          break;
        }
      }
      // The erased element is what node pointed to, so the steps below must not run.
      return;
    }
  }
  if (const Json* props = JsonMember(o, "node")) {
    if (props->is_object()) {
      // Any key is accepted here, so a "children" member would replace the whole list instead of
      // extending it.
      for (auto it = props->begin(); it != props->end(); ++it) (*node)[it.key()] = it.value();
    } else {
      ReadContext::Scope at(ctx, "node");
      ctx.Expected("an object of node properties", *props, "they are ignored");
    }
  }
  if (const Json* types = ListMember(o, "removeComponents", ctx, "no component is removed")) {
    ReadContext::Scope at(ctx, "removeComponents");
    Json* comps = JsonMember(*node, "components");
    for (size_t i = 0; i < types->size(); ++i) {
      const Json& type = (*types)[i];
      if (!type.is_string()) {
        ReadContext::Scope item(ctx, i);
        ctx.Expected("a component type name", type, "it is ignored");
        continue;
      }
      for (size_t k = 0; comps && comps->is_array() && k < comps->size(); ++k) {
        // One entry removes one component; naming a type twice removes two of them.
        if ((*comps)[k].is_object() && JsonString((*comps)[k], "type", std::string()) == type.get<std::string>()) {
          comps->erase(k);
          break;
        }
      }
    }
  }
  // Merging follows removal, so a node's single component of a type named in both starts afresh
  // with just the fields given here.
  if (const Json* comps = JsonMember(o, "components")) MergeComponents(*node, *comps, ctx);
  if (const Json* add = ListMember(o, "addComponents", ctx, "no component is added")) {
    // Appended without a look at the type, so a node can get a second component of one type; bad
    // entries are reported when ReadComponent meets them.
    for (auto& c : *add) ListToExtend(*node, "components", ctx).push_back(c);
  }
  if (const Json* add = ListMember(o, "addChildren", ctx, "no child is added")) {
    for (auto& c : *add) ListToExtend(*node, "children", ctx).push_back(c);
  }
}

bool SceneBuilder::ResolveTemplate(const Json& doc, Resources& resources, Json& out, int depth,
                                   const std::string& documentName) {
  ReadContext ctx;
  ctx.documentName = documentName;
  if (!doc.is_object()) {
    ctx.Expected("a template object (one node)", doc, "the template cannot be built");
    return false;
  }
  const Json* base = JsonMember(doc, "base");
  if (base && !base->is_string()) {
    ReadContext::Scope at(ctx, "base");
    ctx.Expected("a template path", *base, "the template is built without a base");
    base = nullptr;
  }
  if (base) {
    const std::string basePath = base->get<std::string>();
    // Loads the base's raw document, not its finished template, so that depth is counted along the
    // whole chain and a circle of bases ends.
    auto baseDoc = depth < kMaxTemplateDepth ? resources.LoadJson(basePath) : nullptr;
    if (!baseDoc) {
      ReadContext::Scope at(ctx, "base");
      ctx.Problem("Base template " + basePath + " cannot be loaded; the template cannot be built");
      return false;
    }
    // The base fills out first, with its own overrides applied; this document's properties,
    // components, children and overrides then go on top.
    if (!ResolveTemplate(*baseDoc, resources, out, depth + 1, basePath)) return false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (IsNodeProperty(it.key())) out[it.key()] = it.value();
    }
    if (const Json* comps = JsonMember(doc, "components")) MergeComponents(out, *comps, ctx);
    if (const Json* children = ListMember(doc, "children", ctx, "no child is added")) {
      for (auto& c : *children) ListToExtend(out, "children", ctx).push_back(c);
    }
  } else {
    out = doc;
    // The overrides are applied from doc below. They must be erased before that, not after,
    // because ApplyOverride may put a list of its own here for a root that is itself an instance.
    out.erase("overrides");
  }
  if (const Json* overrides = ListMember(doc, "overrides", ctx, "no override is applied")) {
    ReadContext::Scope at(ctx, "overrides");
    for (size_t i = 0; i < overrides->size(); ++i) {
      ReadContext::Scope item(ctx, i);
      ApplyOverride(out, (*overrides)[i], ctx);
    }
  }
  // In the branch without a base, a member of the wrong kind came in with the copy of doc.
  out.erase("base");
  return true;
}

}  // namespace eng
