// A primitive mesh described in data: {"shape": "capsule", "radius": 0.05,
// "height": 0.4, "axis": 1}. Shapes: box (size), sphere (radius), capsule and
// cylinder (radius, height, axis), cone (radius, height, axis), torus (radius, tube),
// plane (size [x, z], subdivisions), quad (size [x, y]); "segments" and "rings" set
// the tessellation. Equal descriptions share one mesh while it is in use.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MathUtil.h"

namespace eng {

class Mesh;

struct MeshShape {
  std::string shape;  // empty: no mesh
  Vec3 size{1};
  float radius = -1;  // negative: the shape's default
  float height = -1;
  float tube = -1;
  int axis = 1;
  int segments = 0;   // 0: the shape's default
  int rings = 0;
  int subdivisions = 1;

  bool empty() const { return shape.empty(); }
  // False (and `error` set) for an unknown shape or a malformed description. A bare
  // string names a shape with its defaults.
  static bool FromJson(const nlohmann::json& j, MeshShape& out, std::string& error);
  nlohmann::json ToJson() const;
  std::shared_ptr<Mesh> Build() const;
};

}  // namespace eng
