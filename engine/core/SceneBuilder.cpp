#include "engine/core/SceneBuilder.h"

#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {
namespace {

using Json = nlohmann::json;
constexpr int kMaxTemplateDepth = 16;

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (!part.empty() && part != ".") parts.push_back(part);
  }
  return parts;
}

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
    mUsed.insert(name);
    try {
      field.Read(*it, mCtx);
    } catch (const std::exception& e) {
      Log::Error(std::string("Bad value for field ") + name + " in " + mCtx.documentName + ": " + e.what());
    }
  }
  void ReportUnknown(const std::string& type) const {
    for (auto it = mObj.begin(); it != mObj.end(); ++it) {
      const std::string& k = it.key();
      if (k == "type" || k == "enabled" || mUsed.count(k)) continue;
      Log::Warning("Unknown field " + k + " on " + type + " in " + mCtx.documentName);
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

void ApplyNodeProperties(Node* n, const Json& j, ReadContext& ctx) {
  if (j.contains("name") && j["name"].is_string()) n->SetName(j["name"].get<std::string>());
  if (j.contains("layer") && j["layer"].is_number_integer()) n->SetLayer(j["layer"].get<int>());
  if (j.contains("tag") && j["tag"].is_string()) n->SetTag(j["tag"].get<std::string>());
  Transform* t = n->transform();
  if (j.contains("position")) {
    Vec3 p(0);
    Codec<Vec3>::Read(j["position"], p, ctx);
    t->SetLocalPosition(p);
  }
  if (j.contains("rotation")) {
    Quat q(1, 0, 0, 0);
    Codec<Quat>::Read(j["rotation"], q, ctx);
    t->SetLocalRotation(q);
  }
  if (j.contains("scale")) {
    Vec3 s(1);
    if (j["scale"].is_number()) s = Vec3(j["scale"].get<float>());
    else Codec<Vec3>::Read(j["scale"], s, ctx);
    t->SetLocalScale(s);
  }
}

void ReadComponent(Node* n, const Json& cj, ReadContext& ctx) {
  if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
    Log::Error("Component without a type in " + ctx.documentName);
    return;
  }
  const std::string type = cj["type"].get<std::string>();
  std::unique_ptr<Component> c = ComponentRegistry::Create(type);
  if (!c) {
    Log::Error("Unknown component type " + type + " in " + ctx.documentName);
    return;
  }
  Component* raw = c.get();
  ReadVisitor reader(cj, ctx);
  raw->Describe(reader);
  reader.ReportUnknown(type);
  if (cj.contains("enabled") && cj["enabled"].is_boolean()) raw->SetEnabled(cj["enabled"].get<bool>());
  n->AttachComponent(std::move(c));
}

Json* FindChildJson(Json& node, const std::string& name) {
  if (!node.contains("children") || !node["children"].is_array()) return nullptr;
  for (auto& c : node["children"]) {
    if (c.is_object() && c.value("name", std::string()) == name) return &c;
  }
  return nullptr;
}

void MergeComponents(Json& node, const Json& comps) {
  if (!node.contains("components") || !node["components"].is_array()) node["components"] = Json::array();
  auto mergeOne = [&](const std::string& type, const Json& fields) {
    for (auto& c : node["components"]) {
      if (c.value("type", std::string()) == type) {
        for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
        return;
      }
    }
    Json c = fields;
    c["type"] = type;
    node["components"].push_back(c);
  };
  if (comps.is_object()) {
    for (auto it = comps.begin(); it != comps.end(); ++it) mergeOne(it.key(), it.value());
  } else if (comps.is_array()) {
    for (auto& c : comps) {
      if (c.is_object() && c.contains("type")) mergeOne(c["type"].get<std::string>(), c);
    }
  }
}

class Builder {
 public:
  explicit Builder(Engine& engine) : mEngine(engine) {}

  Node* Build(const Json& j, Node* parent, Scene* scene, ReadContext& ctx, int depth) {
    if (!j.is_object()) {
      Log::Error("A node entry is not an object in " + ctx.documentName);
      return nullptr;
    }
    if (j.contains("template") && j["template"].is_string()) return BuildInstance(j, parent, scene, ctx, depth);
    return BuildPlain(j, parent, scene, ctx, depth);
  }

  // Resolves every deferred reference of a document. `roots` are the document's
  // top-level nodes; in a template scope the root itself is the top.
  void Resolve(ReadContext& ctx, const std::vector<Node*>& roots, bool templateScope) {
    for (auto& p : ctx.pending()) {
      Node* target = nullptr;
      if (!p.path.empty() || p.indices.empty()) {
        target = FindPath(p.path, roots, templateScope);
        if (!target) Log::Error("Unresolved reference " + p.path + " in " + ctx.documentName);
      } else {
        target = roots.empty() ? nullptr : roots[0];
        for (int i : p.indices) target = target ? target->GetChild(i) : nullptr;
      }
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
    Node* n = Node::CreateIn(scene, parent, j.value("name", std::string("Node")));
    ApplyNodeProperties(n, j, ctx);
    if (j.contains("active") && j["active"].is_boolean()) n->SetActive(j["active"].get<bool>());
    if (j.contains("components") && j["components"].is_array()) {
      for (auto& cj : j["components"]) ReadComponent(n, cj, ctx);
    }
    if (j.contains("children") && j["children"].is_array()) {
      for (auto& child : j["children"]) Build(child, n, scene, ctx, depth);
    }
    return n;
  }

  Node* BuildInstance(const Json& j, Node* parent, Scene* scene, ReadContext& outer, int depth) {
    const std::string path = j["template"].get<std::string>();
    auto t = depth < kMaxTemplateDepth ? mEngine.resources().LoadTemplate(path) : nullptr;
    if (!t) {
      Log::Error("Cannot build template " + path + " in " + outer.documentName);
      Json plain = j;
      plain.erase("template");
      return BuildPlain(plain, parent, scene, outer, depth);
    }
    Json copy = t->root;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (IsNodeProperty(it.key())) copy[it.key()] = it.value();
    }
    if (j.contains("components")) MergeComponents(copy, j["components"]);
    if (j.contains("overrides") && j["overrides"].is_array()) {
      for (auto& o : j["overrides"]) SceneBuilder::ApplyOverride(copy, o);
    }
    ReadContext inner;
    inner.documentName = path;
    Node* n = Build(copy, parent, scene, inner, depth + 1);
    if (n) Resolve(inner, {n}, true);
    // Children listed on the instancing node belong to the outer document.
    if (n && j.contains("children") && j["children"].is_array()) {
      for (auto& child : j["children"]) Build(child, n, scene, outer, depth);
    }
    return n;
  }

  Engine& mEngine;
};

struct SuspendGuard {
  explicit SuspendGuard(Engine& e) : engine(e) { engine.SuspendActivation(); }
  ~SuspendGuard() { engine.ResumeActivation(); }
  Engine& engine;
};

// Position among the siblings that are written (hidden ones are not).
int WrittenIndex(const Node* n) {
  int i = 0;
  for (auto& c : n->parent()->children()) {
    if (c.get() == n) return i;
    if (!c->hidden()) ++i;
  }
  return -1;
}

void CollectIndices(const Node* root, const Node* n, std::vector<int>& out) {
  if (n == root) return;
  CollectIndices(root, n->parent(), out);
  out.push_back(WrittenIndex(n));
}

// Below `root`, inside a hidden subtree (which a written document leaves out).
bool InHiddenPart(const Node* root, const Node* n) {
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
    if (!child->hidden()) j["children"].push_back(SerializeNode(*child, ctx));
  }
  return j;
}

}  // namespace

Json WriteContext::RefTo(const Node* node, const Component* component) {
  if (!node) return nullptr;
  if (root && (node == root || node->IsDescendantOf(root)) && !InHiddenPart(root, node)) {
    std::vector<int> indices;
    CollectIndices(root, node, indices);
    Json j;
    j["$node"] = indices;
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

bool SceneBuilder::BuildScene(const Json& doc, Scene& scene, const std::string& documentName) {
  Engine& engine = *Engine::Current();
  if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) {
    Log::Error("Scene document " + documentName + " has no node list");
    return false;
  }
  std::vector<Node*> roots;
  {
    SuspendGuard guard(engine);
    Builder b(engine);
    ReadContext ctx;
    ctx.documentName = documentName;
    for (auto& nj : doc["nodes"]) {
      if (Node* n = b.Build(nj, nullptr, &scene, ctx, 0)) roots.push_back(n);
    }
    b.Resolve(ctx, roots, false);
  }
  for (Node* r : roots) engine.ActivateTree(r);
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
  Json doc = SerializeNode(original, wctx);
  Node* n = nullptr;
  {
    SuspendGuard guard(engine);
    Builder b(engine);
    ReadContext ctx;
    ctx.documentName = "copy of " + original.name();
    ctx.externals = wctx.externals;
    Scene* scene = parent ? parent->scene() : engine.scenes().activeScene();
    n = b.Build(doc, parent, scene, ctx, 0);
    if (n) b.Resolve(ctx, {n}, true);
  }
  if (n && !engine.activationSuspended()) engine.ActivateTree(n);
  return n;
}

void SceneBuilder::ApplyOverride(Json& root, const Json& o) {
  if (!o.is_object()) return;
  const auto parts = SplitPath(o.value("path", std::string(".")));
  Json* node = &root;
  Json* parentNode = nullptr;
  for (size_t i = 0; i < parts.size(); ++i) {
    // A nested template instance: hand the rest of the path down to it.
    if (node->contains("template") && !FindChildJson(*node, parts[i])) {
      Json down = o;
      std::string rest;
      for (size_t k = i; k < parts.size(); ++k) rest += (rest.empty() ? "" : "/") + parts[k];
      down["path"] = rest;
      if (!node->contains("overrides")) (*node)["overrides"] = Json::array();
      (*node)["overrides"].push_back(down);
      return;
    }
    Json* child = FindChildJson(*node, parts[i]);
    if (!child) {
      Log::Error("Override path not found: " + o.value("path", std::string()));
      return;
    }
    parentNode = node;
    node = child;
  }
  if (o.value("remove", false) && parentNode) {
    auto& kids = (*parentNode)["children"];
    for (size_t k = 0; k < kids.size(); ++k) {
      if (&kids[k] == node) {
        kids.erase(k);
        break;
      }
    }
    return;
  }
  if (o.contains("node") && o["node"].is_object()) {
    for (auto it = o["node"].begin(); it != o["node"].end(); ++it) (*node)[it.key()] = it.value();
  }
  if (o.contains("removeComponents") && o["removeComponents"].is_array() && node->contains("components")) {
    auto& comps = (*node)["components"];
    for (auto& type : o["removeComponents"]) {
      for (size_t k = 0; k < comps.size(); ++k) {
        if (comps[k].value("type", std::string()) == type.get<std::string>()) {
          comps.erase(k);
          break;
        }
      }
    }
  }
  if (o.contains("components")) MergeComponents(*node, o["components"]);
  if (o.contains("addComponents") && o["addComponents"].is_array()) {
    if (!node->contains("components")) (*node)["components"] = Json::array();
    for (auto& c : o["addComponents"]) (*node)["components"].push_back(c);
  }
  if (o.contains("addChildren") && o["addChildren"].is_array()) {
    if (!node->contains("children")) (*node)["children"] = Json::array();
    for (auto& c : o["addChildren"]) (*node)["children"].push_back(c);
  }
}

bool SceneBuilder::ResolveTemplate(const Json& doc, Resources& resources, Json& out, int depth) {
  if (!doc.is_object()) {
    Log::Error("A template document is not an object");
    return false;
  }
  if (doc.contains("base") && doc["base"].is_string()) {
    const std::string basePath = doc["base"].get<std::string>();
    auto baseDoc = depth < kMaxTemplateDepth ? resources.LoadJson(basePath) : nullptr;
    if (!baseDoc) {
      Log::Error("Base template " + basePath + " cannot be loaded");
      return false;
    }
    if (!ResolveTemplate(*baseDoc, resources, out, depth + 1)) return false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (IsNodeProperty(it.key())) out[it.key()] = it.value();
    }
    if (doc.contains("components")) MergeComponents(out, doc["components"]);
    if (doc.contains("children") && doc["children"].is_array()) {
      if (!out.contains("children")) out["children"] = Json::array();
      for (auto& c : doc["children"]) out["children"].push_back(c);
    }
  } else {
    out = doc;
    out.erase("overrides");
  }
  if (doc.contains("overrides") && doc["overrides"].is_array()) {
    for (auto& o : doc["overrides"]) ApplyOverride(out, o);
  }
  out.erase("base");
  return true;
}

}  // namespace eng
