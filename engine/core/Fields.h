// The field table of a component: Describe(FieldVisitor&) names each authored field,
// and a Codec<T> per field type reads it from and writes it to JSON. References to
// nodes and components (Ref<T>) are written as node paths and resolved after the
// whole document is built.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/JsonRead.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace eng {

class Node;
class Component;
using Json = nlohmann::json;

// A set of layers as bits (layer n is bit 1 << n).
struct LayerMask {
  unsigned value = 0;
  bool Contains(int layer) const { return (value >> layer) & 1u; }
  bool operator==(const LayerMask& o) const { return value == o.value; }
};

// Collects the references of one document for resolution once it is built, and
// reports what does not read: each message names the document, the place inside it
// (a JSON pointer such as "/nodes/2/components/0/speed") and what was expected.
class ReadContext {
 public:
  using Assign = std::function<void(Node* node, int componentIndex)>;
  // A path from the document's top ("Root/Child" in a scene, "Child/Grandchild" or
  // "." in a template).
  void DeferPath(const std::string& path, Assign assign) { mPaths.push_back({path, {}, -1, std::move(assign)}); }
  // Child indices from the document's root, and a component index (-1: by type).
  void DeferIndices(std::vector<int> indices, int componentIndex, Assign assign) {
    mPaths.push_back({std::string(), std::move(indices), componentIndex, std::move(assign)});
  }
  // Objects outside a copied subtree, referred to by number.
  std::vector<Object*> externals;

  struct Pending {
    std::string path;
    std::vector<int> indices;
    int componentIndex;
    Assign assign;
  };
  std::vector<Pending>& pending() { return mPaths; }
  // Where to report unresolved references.
  std::string documentName;

  // Reading is inside the member `key` (or the element `index`) while this lives.
  class Scope {
   public:
    Scope(ReadContext& ctx, const std::string& key) : mCtx(ctx) { mCtx.mWhere.push_back(key); }
    Scope(ReadContext& ctx, size_t index) : mCtx(ctx) { mCtx.mWhere.push_back(std::to_string(index)); }
    ~Scope() { mCtx.mWhere.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& mCtx;
  };
  // The JSON pointer of the place being read ("" for the document itself).
  std::string pointer() const;
  // "<document> <pointer>", for messages.
  std::string where() const;
  // Logs the error "<where>: expected <what>, found <found>; <fallback>".
  void Expected(const std::string& what, const Json& found, const std::string& fallback = "the default is kept") const;
  // Logs the error "<where>: <text>".
  void Problem(const std::string& text) const;

 private:
  std::vector<Pending> mPaths;
  std::vector<std::string> mWhere;
};

class WriteContext {
 public:
  explicit WriteContext(const Node* root) : root(root) {}
  const Node* root;
  std::vector<Object*> externals;
  Json RefTo(const Node* node, const Component* component);
};

template <class T, class Enable = void>
struct Codec;

class FieldBase {
 public:
  virtual ~FieldBase() = default;
  virtual void Read(const Json& j, ReadContext& ctx) = 0;
  virtual void Write(Json& j, WriteContext& ctx) const = 0;
};

template <class T>
class FieldOf final : public FieldBase {
 public:
  explicit FieldOf(T& v) : mValue(v) {}
  void Read(const Json& j, ReadContext& ctx) override { Codec<T>::Read(j, mValue, ctx); }
  void Write(Json& j, WriteContext& ctx) const override { Codec<T>::Write(j, mValue, ctx); }

 private:
  T& mValue;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void Field(const char* name, T& value) {
    FieldOf<T> f(value);
    Visit(name, f);
  }
  virtual void Visit(const char* name, FieldBase& field) = 0;
};

// ---- codecs ----------------------------------------------------------------
// Every Read keeps the value it was given when the JSON does not fit, and says so
// through the context; none throws.

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
    else if (!JsonToNumber(j, v)) ctx.Expected(JsonNumberKind<T>(), j);
  }
  static void Write(Json& j, const T& v, WriteContext&) { j = v; }
};

template <>
struct Codec<bool> {
  static void Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number()) v = j.get<double>() != 0;
    else ctx.Expected("true or false", j);
  }
  static void Write(Json& j, const bool& v, WriteContext&) { j = v; }
};

// Every enumeration read this way has a fixed underlying type (an enum class or
// ": int"), so any number of that type is a valid value.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    std::underlying_type_t<T> n{};
    if (JsonToNumber(j, n)) v = static_cast<T>(n);
    else ctx.Expected(JsonNumberKind<std::underlying_type_t<T>>(), j);
  }
  static void Write(Json& j, const T& v, WriteContext&) { j = static_cast<long long>(v); }
};

template <>
struct Codec<std::string> {
  static void Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.Expected("a string", j);
  }
  static void Write(Json& j, const std::string& v, WriteContext&) { j = v; }
};

// [x, y(, z(, w))]: a shorter list sets the first components only.
template <int N>
struct VecCodec {
  template <class V>
  static void Read(const Json& j, V& v, ReadContext& ctx) {
    if (!j.is_array() || j.size() > static_cast<size_t>(N)) {
      ctx.Expected("a list of up to " + std::to_string(N) + " numbers", j);
      return;
    }
    V read = v;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!JsonToNumber(j[i], read[static_cast<int>(i)])) {
        ReadContext::Scope at(ctx, i);
        ctx.Expected("a number", j[i], "the whole list is ignored");
        return;
      }
    }
    v = read;
  }
  template <class V>
  static void Write(Json& j, const V& v) {
    j = Json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
  }
};

template <>
struct Codec<Vec2> {
  static void Read(const Json& j, Vec2& v, ReadContext& ctx) { VecCodec<2>::Read(j, v, ctx); }
  static void Write(Json& j, const Vec2& v, WriteContext&) { VecCodec<2>::Write(j, v); }
};
template <>
struct Codec<Vec3> {
  static void Read(const Json& j, Vec3& v, ReadContext& ctx) { VecCodec<3>::Read(j, v, ctx); }
  static void Write(Json& j, const Vec3& v, WriteContext&) { VecCodec<3>::Write(j, v); }
};
template <>
struct Codec<Vec4> {
  static void Read(const Json& j, Vec4& v, ReadContext& ctx) { VecCodec<4>::Read(j, v, ctx); }
  static void Write(Json& j, const Vec4& v, WriteContext&) { VecCodec<4>::Write(j, v); }
};

// Rotations: [x, y, z] Euler degrees or [x, y, z, w] quaternion; written as a quaternion.
template <>
struct Codec<Quat> {
  static void Read(const Json& j, Quat& v, ReadContext&);
  static void Write(Json& j, const Quat& v, WriteContext&);
};

// Colours: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
template <>
struct Codec<Color> {
  static void Read(const Json& j, Color& v, ReadContext&);
  static void Write(Json& j, const Color& v, WriteContext&);
};
// False (and `out` unchanged) when `j` is not a colour in one of these forms.
bool ParseColor(const Json& j, Color& out);

// Layer masks: a number (the bits) or a list of layer numbers.
template <>
struct Codec<LayerMask> {
  static void Read(const Json& j, LayerMask& v, ReadContext&);
  static void Write(Json& j, const LayerMask& v, WriteContext&) { j = v.value; }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Expected("a list", j);
      return;
    }
    v.clear();
    v.resize(j.size());  // sized first: deferred references point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::Scope at(ctx, i);
      Codec<T>::Read(j[i], v[i], ctx);
    }
  }
  static void Write(Json& j, const std::vector<T>& v, WriteContext& ctx) {
    j = Json::array();
    for (const auto& e : v) {
      Json item;
      Codec<T>::Write(item, e, ctx);
      j.push_back(std::move(item));
    }
  }
};

inline Component* ComponentAt(Node* node, int index) {
  const auto& cs = node->components();
  return index >= 0 && index < static_cast<int>(cs.size()) ? cs[index].get() : nullptr;
}
inline const Node* NodeOf(const Component* c) { return c->node(); }

template <class T>
struct Codec<Ref<T>> {
  static void Assign(Ref<T>& v, Node* node, int componentIndex) {
    if (!node) {
      v.Reset();
      return;
    }
    if constexpr (std::is_same_v<T, Node>) {
      v.Reset(node);
    } else {
      if (componentIndex >= 0) {
        v.Reset(dynamic_cast<T*>(ComponentAt(node, componentIndex)));
      } else {
        v.Reset(node->GetComponent<T>());
      }
    }
  }
  // A node path, or in copies {"$ext": k} (an object outside the copy) or
  // {"$node": [child indices], "$comp": index}; null clears the reference.
  static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
    v.Reset();
    if (j.is_null()) return;
    if (j.is_string()) {
      ctx.DeferPath(j.get<std::string>(), [&v](Node* n, int ci) { Assign(v, n, ci); });
      return;
    }
    size_t k = 0;
    std::vector<int> indices;
    if (const Json* ext = JsonMember(j, "$ext"); ext && JsonToNumber(*ext, k)) {
      if (k < ctx.externals.size()) {
        Object* o = ctx.externals[k];
        if constexpr (std::is_same_v<T, Node>) {
          v.Reset(dynamic_cast<Node*>(o));
        } else {
          v.Reset(dynamic_cast<T*>(o));
        }
      }
    } else if (const Json* node = JsonMember(j, "$node"); node && ReadIndices(*node, indices)) {
      int ci = -1;
      if (const Json* comp = JsonMember(j, "$comp")) JsonToNumber(*comp, ci);
      ctx.DeferIndices(std::move(indices), ci, [&v](Node* n, int c) { Assign(v, n, c); });
    } else {
      ctx.Expected("a node path", j, "the reference is left empty");
    }
  }
  static bool ReadIndices(const Json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    for (const Json& e : j) {
      int i = 0;
      if (!JsonToNumber(e, i)) return false;
      out.push_back(i);
    }
    return true;
  }
  static void Write(Json& j, const Ref<T>& v, WriteContext& ctx) {
    T* p = v.get();
    if (!p) {
      j = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, Node>) {
      j = ctx.RefTo(p, nullptr);
    } else {
      j = ctx.RefTo(NodeOf(static_cast<const Component*>(p)), p);
    }
  }
};

// Reads the member `key` of the object `j` through its codec when it is there,
// reporting at the member's own place; false when there is no such member.
template <class T>
bool ReadMember(const Json& j, const char* key, T& value, ReadContext& ctx) {
  const Json* m = JsonMember(j, key);
  if (!m) return false;
  ReadContext::Scope at(ctx, key);
  Codec<T>::Read(*m, value, ctx);
  return true;
}

}  // namespace eng

