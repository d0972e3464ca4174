// The field table of a component: Describe(FieldVisitor&) names each authored field,
// and a Codec<T> per field type reads it from and writes it to JSON. References to
// nodes and components (Ref<T>) are written as node paths and resolved after the
// whole document is built. The JSON work of every codec is in Fields.cpp, so that a
// component's header and its Describe need only the forward declaration of the JSON type.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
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

// Numbers: integers within the field type's range, finite floats; true and false
// read as 1 and 0. Defined for every arithmetic type in Fields.cpp.
template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx);
  static void Write(Json& j, const T& v, WriteContext&);
};

template <>
struct Codec<bool> {
  static void Read(const Json& j, bool& v, ReadContext& ctx);
  static void Write(Json& j, const bool& v, WriteContext&);
};

// The non-template halves of the enumeration, list and reference codecs.
namespace fieldjson {
// An integer of type N (the enumeration's underlying type); false, after saying what
// was expected, when `j` is none in N's range. Defined for every integer type.
template <class N>
bool ReadInteger(const Json& j, N& n, ReadContext& ctx);
void WriteInteger(Json& j, long long n);
// The length of the list `j`; false, after saying a list was expected, when it is none.
bool ListSize(const Json& j, size_t& size, ReadContext& ctx);
const Json& ListItem(const Json& j, size_t index);
// Makes `j` a list of `size` items, each written by `write`.
void WriteList(Json& j, size_t size, const std::function<void(Json& item, size_t index)>& write);
// Reads a reference: a node path or node indices are deferred to `assign`; an object
// outside a copy is returned at once; null and malformed references give null.
Object* ReadReference(const Json& j, ReadContext& ctx, ReadContext::Assign assign);
void WriteReference(Json& j, const Node* node, const Component* component, WriteContext& ctx);
// The component `index` of `node`, or null.
Component* ComponentAt(Node* node, int index);
// The first component of `node` not about to be destroyed that `matches`, or null.
Component* FirstComponent(Node* node, bool (*matches)(Component*));
}  // namespace fieldjson

// Every enumeration read this way has a fixed underlying type (an enum class or
// ": int"), so any number of that type is a valid value.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    std::underlying_type_t<T> n{};
    if (fieldjson::ReadInteger(j, n, ctx)) v = static_cast<T>(n);
  }
  static void Write(Json& j, const T& v, WriteContext&) { fieldjson::WriteInteger(j, static_cast<long long>(v)); }
};

template <>
struct Codec<std::string> {
  static void Read(const Json& j, std::string& v, ReadContext& ctx);
  static void Write(Json& j, const std::string& v, WriteContext&);
};

// [x, y(, z(, w))]: a shorter list sets the first components only.
template <>
struct Codec<Vec2> {
  static void Read(const Json& j, Vec2& v, ReadContext& ctx);
  static void Write(Json& j, const Vec2& v, WriteContext&);
};
template <>
struct Codec<Vec3> {
  static void Read(const Json& j, Vec3& v, ReadContext& ctx);
  static void Write(Json& j, const Vec3& v, WriteContext&);
};
template <>
struct Codec<Vec4> {
  static void Read(const Json& j, Vec4& v, ReadContext& ctx);
  static void Write(Json& j, const Vec4& v, WriteContext&);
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
  static void Write(Json& j, const LayerMask& v, WriteContext&);
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    size_t size = 0;
    if (!fieldjson::ListSize(j, size, ctx)) return;
    v.clear();
    v.resize(size);  // sized first: deferred references point into the elements
    for (size_t i = 0; i < size; ++i) {
      ReadContext::Scope at(ctx, i);
      Codec<T>::Read(fieldjson::ListItem(j, i), v[i], ctx);
    }
  }
  static void Write(Json& j, const std::vector<T>& v, WriteContext& ctx) {
    fieldjson::WriteList(j, v.size(), [&](Json& item, size_t i) { Codec<T>::Write(item, v[i], ctx); });
  }
};

// A node path, or in copies {"$ext": k} (an object outside the copy) or
// {"$node": [child indices], "$comp": index}; null clears the reference. A reference
// to a component names its node; without "$comp" it is the node's first of its type.
template <>
struct Codec<Ref<Node>> {
  static void Read(const Json& j, Ref<Node>& v, ReadContext& ctx);
  static void Write(Json& j, const Ref<Node>& v, WriteContext& ctx);
};

template <class T>
struct Codec<Ref<T>> {
  static void Assign(Ref<T>& v, Node* node, int componentIndex) {
    if (!node) {
      v.Reset();
    } else if (componentIndex >= 0) {
      v.Reset(dynamic_cast<T*>(fieldjson::ComponentAt(node, componentIndex)));
    } else {
      v.Reset(dynamic_cast<T*>(fieldjson::FirstComponent(node, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; })));
    }
  }
  static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
    v.Reset();
    if (Object* external = fieldjson::ReadReference(j, ctx, [&v](Node* n, int ci) { Assign(v, n, ci); })) {
      v.Reset(dynamic_cast<T*>(external));
    }
  }
  static void Write(Json& j, const Ref<T>& v, WriteContext& ctx) {
    const T* p = v.get();
    fieldjson::WriteReference(j, p ? static_cast<const Component*>(p)->node() : nullptr, p, ctx);
  }
};

// Reads the member `key` of the object `j` through its codec when it is there,
// reporting at the member's own place; false when there is no such member.
const Json* FieldMember(const Json& j, const char* key);
template <class T>
bool ReadMember(const Json& j, const char* key, T& value, ReadContext& ctx) {
  const Json* m = FieldMember(j, key);
  if (!m) return false;
  ReadContext::Scope at(ctx, key);
  Codec<T>::Read(*m, value, ctx);
  return true;
}

}  // namespace eng

