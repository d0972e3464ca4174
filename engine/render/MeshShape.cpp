/*
 * Turns a shape description from JSON into a mesh and back. FromJson checks and stores the fields,
 * and Build picks the matching Mesh factory and fills in defaults for values left unset. Build
 * also uses the text of ToJson as its cache key, so a field that affects the mesh must be written
 * there, or two different shapes would share one mesh.
 */
#include "engine/render/MeshShape.h"

#include <map>
#include <set>

#include "engine/core/Fields.h"
#include "engine/core/JsonRead.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLocal.h"

namespace eng {
namespace {

const std::set<std::string>& Shapes() {
  static const std::set<std::string> shapes = {"box", "cube", "sphere", "capsule", "cylinder",
                                               "cone", "torus", "plane", "quad"};
  return shapes;
}

// Beyond this a primitive is no longer a prop but a memory bomb.
constexpr int kMaxSegments = 256;

// The float form keeps zero and replaces only negatives: Or(0.0f, 0.5f) is 0. The int form
// replaces zero as well: Or(0, 16) is 16.
float Or(float v, float fallback) { return v < 0 ? fallback : v; }
int Or(int v, int fallback) { return v <= 0 ? fallback : v; }

}  // namespace

// Resets `out` before parsing, so nothing carries over from an earlier description. Null succeeds
// and gives the empty shape, meaning no mesh.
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
    // Clears the fields already stored, so a failed parse never leaves a half-filled shape, and
    // returns false so that callers can return its result directly.
    auto bad = [&](const char* key, const char* what) {
      error = std::string("mesh ") + key + " must be " + what;
      out = MeshShape();
      return false;
    };
    // One number sets all three sides. Two numbers are the sides of a flat shape: [4, 2] becomes
    // (4, 1, 2) for a plane, which lies in x and z, and (4, 2, 1) otherwise. Three numbers go
    // straight into out.size.
    if (const Json* size = JsonMember(j, "size")) {
      float uniform = 1;
      Vec2 s(1);
      const bool pair = size->is_array() && size->size() == 2 && JsonToNumber((*size)[0], s.x) &&
                        JsonToNumber((*size)[1], s.y);
      bool triple = size->is_array() && size->size() == 3;
      for (size_t i = 0; triple && i < 3; ++i) triple = JsonToNumber((*size)[i], out.size[static_cast<int>(i)]);
      if (JsonToNumber(*size, uniform)) out.size = Vec3(uniform);
      else if (pair) out.size = out.shape == "plane" ? Vec3(s.x, 1, s.y) : Vec3(s.x, s.y, 1);
      else if (!triple) return bad("size", "a number or a list of 2 or 3 numbers");
    }
    const std::pair<const char*, float*> floats[] = {{"radius", &out.radius}, {"height", &out.height}, {"tube", &out.tube}};
    for (auto [key, field] : floats) {
      if (const Json* m = JsonMember(j, key); m && !JsonToNumber(*m, *field)) return bad(key, "a number");
    }
    const std::pair<const char*, int*> counts[] = {
        {"axis", &out.axis}, {"segments", &out.segments}, {"rings", &out.rings}, {"subdivisions", &out.subdivisions}};
    for (auto [key, field] : counts) {
      if (const Json* m = JsonMember(j, key); m && !JsonToNumber(*m, *field)) return bad(key, "an integer");
    }
    if (out.segments > kMaxSegments || out.rings > kMaxSegments || out.subdivisions > kMaxSegments) {
      return bad("segments, rings and subdivisions", "at most 256");
    }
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

// Values that mean "use the default" are left out, so a radius of -1 and one of -2 give the same
// text, just as Or treats them alike.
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

namespace {
// The engine's built shapes, shared while any renderer holds one.
struct MeshShapeCache {
  std::map<std::string, std::weak_ptr<Mesh>> meshes;
};
}  // namespace

std::shared_ptr<Mesh> MeshShape::Build() const {
  if (empty()) return nullptr;
  MeshShapeCache* cache = RenderLocal<MeshShapeCache>();
  // Keys compare as text, not as geometry: "box" and "cube", or a sphere with radius 0.5 and one
  // without a radius, are cached separately although they build the same mesh.
  const std::string key = ToJson().dump();
  if (cache) {
    auto it = cache->meshes.find(key);
    // The cache holds weak pointers, so an entry can outlive its mesh. Then lock() gives null and
    // the mesh built below replaces the entry.
    if (it != cache->meshes.end()) {
      if (auto m = it->second.lock()) return m;
    }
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
  if (m && cache) cache->meshes[key] = m;
  return m;
}

}  // namespace eng
