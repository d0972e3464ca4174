#include "engine/render/MeshShape.h"

#include <map>
#include <set>

#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"

namespace eng {
namespace {

const std::set<std::string>& Shapes() {
  static const std::set<std::string> shapes = {"box", "cube", "sphere", "capsule", "cylinder",
                                               "cone", "torus", "plane", "quad"};
  return shapes;
}

float Or(float v, float fallback) { return v < 0 ? fallback : v; }
int Or(int v, int fallback) { return v <= 0 ? fallback : v; }

}  // namespace

bool MeshShape::FromJson(const nlohmann::json& j, MeshShape& out, std::string& error) {
  out = MeshShape();
  if (j.is_null()) return true;
  if (j.is_string()) {
    out.shape = j.get<std::string>();
  } else if (j.is_object()) {
    if (!j.contains("shape") || !j["shape"].is_string()) {
      error = "mesh description without a shape";
      return false;
    }
    out.shape = j["shape"].get<std::string>();
    ReadContext ctx;
    if (j.contains("size")) {
      if (j["size"].is_number()) out.size = Vec3(j["size"].get<float>());
      else if (j["size"].is_array() && j["size"].size() == 2) {
        Vec2 s(1);
        Codec<Vec2>::Read(j["size"], s, ctx);
        out.size = out.shape == "plane" ? Vec3(s.x, 1, s.y) : Vec3(s.x, s.y, 1);
      } else {
        Codec<Vec3>::Read(j["size"], out.size, ctx);
      }
    }
    auto num = [&](const char* key, auto& field) {
      if (j.contains(key) && j[key].is_number()) field = j[key].get<std::decay_t<decltype(field)>>();
    };
    num("radius", out.radius);
    num("height", out.height);
    num("tube", out.tube);
    num("axis", out.axis);
    num("segments", out.segments);
    num("rings", out.rings);
    num("subdivisions", out.subdivisions);
  } else {
    error = "mesh must be a shape name or a description";
    return false;
  }
  if (!Shapes().count(out.shape)) {
    error = "unknown mesh shape " + out.shape;
    out = MeshShape();
    return false;
  }
  if (out.axis < 0 || out.axis > 2) out.axis = 1;
  return true;
}

nlohmann::json MeshShape::ToJson() const {
  if (empty()) return nullptr;
  nlohmann::json j;
  j["shape"] = shape;
  j["size"] = {size.x, size.y, size.z};
  if (radius >= 0) j["radius"] = radius;
  if (height >= 0) j["height"] = height;
  if (tube >= 0) j["tube"] = tube;
  j["axis"] = axis;
  if (segments > 0) j["segments"] = segments;
  if (rings > 0) j["rings"] = rings;
  j["subdivisions"] = subdivisions;
  return j;
}

std::shared_ptr<Mesh> MeshShape::Build() const {
  if (empty()) return nullptr;
  static std::map<std::string, std::weak_ptr<Mesh>> cache;
  const std::string key = ToJson().dump();
  auto it = cache.find(key);
  if (it != cache.end()) {
    if (auto m = it->second.lock()) return m;
  }
  std::shared_ptr<Mesh> m;
  if (shape == "box" || shape == "cube") m = Mesh::Box(size);
  else if (shape == "sphere") m = Mesh::Sphere(Or(radius, 0.5f), Or(segments, 16), Or(rings, 10));
  else if (shape == "capsule") m = Mesh::Capsule(Or(radius, 0.5f), Or(height, 2.0f), axis, Or(segments, 12), Or(rings, 3));
  else if (shape == "cylinder") m = Mesh::Cylinder(Or(radius, 0.5f), Or(height, 2.0f), axis, Or(segments, 16));
  else if (shape == "cone") m = Mesh::Cone(Or(radius, 0.5f), Or(height, 1.0f), axis, Or(segments, 16));
  else if (shape == "torus") m = Mesh::Torus(Or(radius, 0.5f), Or(tube, 0.1f), Or(segments, 24), Or(rings, 10));
  else if (shape == "plane") m = Mesh::Plane(Vec2(size.x, size.z), subdivisions);
  else if (shape == "quad") m = Mesh::Quad(Vec2(size.x, size.y));
  if (m) cache[key] = m;
  return m;
}

}  // namespace eng
