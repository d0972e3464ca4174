#include "engine/core/Fields.h"

#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

std::string ReadContext::pointer() const {
  std::string p;
  for (const std::string& part : mWhere) {
    p += '/';
    for (char c : part) {
      if (c == '~') p += "~0";
      else if (c == '/') p += "~1";
      else p += c;
    }
  }
  return p;
}

std::string ReadContext::where() const {
  const std::string p = pointer();
  const std::string doc = documentName.empty() ? std::string("(document)") : documentName;
  return p.empty() ? doc : doc + " " + p;
}

void ReadContext::Expected(const std::string& what, const Json& found, const std::string& fallback) const {
  Log::Error(where() + ": expected " + what + ", found " + DescribeJson(found) + "; " + fallback);
}

void ReadContext::Problem(const std::string& text) const { Log::Error(where() + ": " + text); }

void Codec<Quat>::Read(const Json& j, Quat& v, ReadContext& ctx) {
  float f[4] = {0, 0, 0, 0};
  bool numbers = j.is_array() && (j.size() == 3 || j.size() == 4);
  for (size_t i = 0; numbers && i < j.size(); ++i) numbers = JsonToNumber(j[i], f[i]);
  if (!numbers) {
    ctx.Expected("[x, y, z] Euler degrees or an [x, y, z, w] quaternion", j);
    return;
  }
  if (j.size() == 3) {
    v = math::Euler(f[0], f[1], f[2]);
    return;
  }
  const Quat q(f[3], f[0], f[1], f[2]);
  const float length = glm::length(q);
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    ctx.Expected("a quaternion of non-zero length", j);
    return;
  }
  v = q / length;
}

void Codec<Quat>::Write(Json& j, const Quat& v, WriteContext&) { j = Json::array({v.x, v.y, v.z, v.w}); }

bool ParseColor(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return false;
    for (char ch : s) {
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    }
    auto channel = [&](int i) { return static_cast<float>(std::strtol(s.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = Color(channel(0), channel(1), channel(2), s.size() == 8 ? channel(3) : 1.0f);
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!JsonToNumber(j[i], c[i])) return false;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  return false;
}

void Codec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
  if (!ParseColor(j, v)) ctx.Expected("a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)])", j);
}

void Codec<Color>::Write(Json& j, const Color& v, WriteContext&) { j = Json::array({v.r, v.g, v.b, v.a}); }

void Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext& ctx) {
  if (j.is_array()) {
    unsigned bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      int layer = -1;
      if (!JsonToNumber(j[i], layer) || layer < 0 || layer > 31) {
        ReadContext::Scope at(ctx, i);
        ctx.Expected("a layer from 0 to 31", j[i], "the whole mask is ignored");
        return;
      }
      bits |= 1u << layer;
    }
    v.value = bits;
    return;
  }
  // A number is the bits themselves; -1 (every bit) is the usual "everything".
  long long bits = 0;
  if (!j.is_number_integer() || !JsonToNumber(j, bits) || bits < -1 || bits > 0xFFFFFFFFLL) {
    ctx.Expected("a list of layers or a 32-bit mask", j);
    return;
  }
  v.value = static_cast<unsigned>(bits & 0xFFFFFFFFLL);
}

template <class T>
void Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Read(const Json& j, T& v,
                                                                                           ReadContext& ctx) {
  if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
  else if (!JsonToNumber(j, v)) ctx.Expected(JsonNumberKind<T>(), j);
}

template <class T>
void Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Write(Json& j, const T& v,
                                                                                            WriteContext&) {
  j = v;
}

template struct Codec<char>;
template struct Codec<signed char>;
template struct Codec<unsigned char>;
template struct Codec<short>;
template struct Codec<unsigned short>;
template struct Codec<int>;
template struct Codec<unsigned>;
template struct Codec<long>;
template struct Codec<unsigned long>;
template struct Codec<long long>;
template struct Codec<unsigned long long>;
template struct Codec<float>;
template struct Codec<double>;

void Codec<bool>::Read(const Json& j, bool& v, ReadContext& ctx) {
  if (j.is_boolean()) v = j.get<bool>();
  else if (j.is_number()) v = j.get<double>() != 0;
  else ctx.Expected("true or false", j);
}

void Codec<bool>::Write(Json& j, const bool& v, WriteContext&) { j = v; }

void Codec<std::string>::Read(const Json& j, std::string& v, ReadContext& ctx) {
  if (j.is_string()) v = j.get<std::string>();
  else ctx.Expected("a string", j);
}

void Codec<std::string>::Write(Json& j, const std::string& v, WriteContext&) { j = v; }

namespace {

template <int N, class V>
void ReadVector(const Json& j, V& v, ReadContext& ctx) {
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

template <int N, class V>
void WriteVector(Json& j, const V& v) {
  j = Json::array();
  for (int i = 0; i < N; ++i) j.push_back(v[i]);
}

}  // namespace

void Codec<Vec2>::Read(const Json& j, Vec2& v, ReadContext& ctx) { ReadVector<2>(j, v, ctx); }
void Codec<Vec2>::Write(Json& j, const Vec2& v, WriteContext&) { WriteVector<2>(j, v); }
void Codec<Vec3>::Read(const Json& j, Vec3& v, ReadContext& ctx) { ReadVector<3>(j, v, ctx); }
void Codec<Vec3>::Write(Json& j, const Vec3& v, WriteContext&) { WriteVector<3>(j, v); }
void Codec<Vec4>::Read(const Json& j, Vec4& v, ReadContext& ctx) { ReadVector<4>(j, v, ctx); }
void Codec<Vec4>::Write(Json& j, const Vec4& v, WriteContext&) { WriteVector<4>(j, v); }

void Codec<LayerMask>::Write(Json& j, const LayerMask& v, WriteContext&) { j = v.value; }

namespace fieldjson {

template <class N>
bool ReadInteger(const Json& j, N& n, ReadContext& ctx) {
  if (JsonToNumber(j, n)) return true;
  ctx.Expected(JsonNumberKind<N>(), j);
  return false;
}

template bool ReadInteger(const Json&, char&, ReadContext&);
template bool ReadInteger(const Json&, signed char&, ReadContext&);
template bool ReadInteger(const Json&, unsigned char&, ReadContext&);
template bool ReadInteger(const Json&, short&, ReadContext&);
template bool ReadInteger(const Json&, unsigned short&, ReadContext&);
template bool ReadInteger(const Json&, int&, ReadContext&);
template bool ReadInteger(const Json&, unsigned&, ReadContext&);
template bool ReadInteger(const Json&, long&, ReadContext&);
template bool ReadInteger(const Json&, unsigned long&, ReadContext&);
template bool ReadInteger(const Json&, long long&, ReadContext&);
template bool ReadInteger(const Json&, unsigned long long&, ReadContext&);

void WriteInteger(Json& j, long long n) { j = n; }

bool ListSize(const Json& j, size_t& size, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Expected("a list", j);
    return false;
  }
  size = j.size();
  return true;
}

const Json& ListItem(const Json& j, size_t index) { return j[index]; }

void WriteList(Json& j, size_t size, const std::function<void(Json& item, size_t index)>& write) {
  j = Json::array();
  for (size_t i = 0; i < size; ++i) {
    Json item;
    write(item, i);
    j.push_back(std::move(item));
  }
}

namespace {

bool ReadIndices(const Json& j, std::vector<int>& out) {
  if (!j.is_array()) return false;
  for (const Json& e : j) {
    int i = 0;
    if (!JsonToNumber(e, i)) return false;
    out.push_back(i);
  }
  return true;
}

}  // namespace

Object* ReadReference(const Json& j, ReadContext& ctx, ReadContext::Assign assign) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) {
    ctx.DeferPath(j.get<std::string>(), std::move(assign));
    return nullptr;
  }
  size_t k = 0;
  std::vector<int> indices;
  if (const Json* ext = JsonMember(j, "$ext"); ext && JsonToNumber(*ext, k)) {
    return k < ctx.externals.size() ? ctx.externals[k] : nullptr;
  }
  if (const Json* node = JsonMember(j, "$node"); node && ReadIndices(*node, indices)) {
    int ci = -1;
    if (const Json* comp = JsonMember(j, "$comp")) JsonToNumber(*comp, ci);
    ctx.DeferIndices(std::move(indices), ci, std::move(assign));
    return nullptr;
  }
  ctx.Expected("a node path", j, "the reference is left empty");
  return nullptr;
}

void WriteReference(Json& j, const Node* node, const Component* component, WriteContext& ctx) {
  if (!node && !component) j = nullptr;
  else j = ctx.RefTo(node, component);
}

Component* ComponentAt(Node* node, int index) {
  const auto& cs = node->components();
  return index >= 0 && index < static_cast<int>(cs.size()) ? cs[index].get() : nullptr;
}

Component* FirstComponent(Node* node, bool (*matches)(Component*)) {
  for (const auto& c : node->components()) {
    if (!c->destroyPending() && matches(c.get())) return c.get();
  }
  return nullptr;
}

}  // namespace fieldjson

void Codec<Ref<Node>>::Read(const Json& j, Ref<Node>& v, ReadContext& ctx) {
  v.Reset();
  Object* external = fieldjson::ReadReference(j, ctx, [&v](Node* n, int) { v.Reset(n); });
  if (external) v.Reset(dynamic_cast<Node*>(external));
}

void Codec<Ref<Node>>::Write(Json& j, const Ref<Node>& v, WriteContext& ctx) {
  fieldjson::WriteReference(j, v.get(), nullptr, ctx);
}

const Json* FieldMember(const Json& j, const char* key) { return JsonMember(j, key); }

}  // namespace eng
