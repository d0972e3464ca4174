// A keyframe clip: curves over descendant nodes' local position, rotation or scale,
// read from JSON inside a component's fields:
//   {"name": "Idle", "loop": true, "length": 3,
//    "curves": [{"path": "Body/Arm", "property": "rotation", "interpolation": "smooth",
//                "keys": [[0, [0, 0, 0]], [1.5, [0, 0, 20]], [3, [0, 0, 0]]]}]}
// A key is [time, value]: [x, y, z] for position and scale; Euler degrees [x, y, z] or
// a quaternion [x, y, z, w] for rotation (turns take the shorter way between keys, so
// a full spin needs keys less than half a turn apart). "linear" interpolation runs at
// a steady rate; "smooth" eases in and out of every key. The length defaults to the
// last key's time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"

namespace eng {

struct AnimationCurve {
  enum class Property { Position, Rotation, Scale };
  std::string path;  // below the animated root, "A/B"; "." or "" the root itself
  Property property = Property::Position;
  bool smooth = false;
  std::vector<float> times;     // ascending
  std::vector<Vec3> vectors;    // position and scale keys
  std::vector<Quat> rotations;  // rotation keys

  Vec3 SampleVector(float t) const;
  Quat SampleRotation(float t) const;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  float length = 0;
  std::vector<AnimationCurve> curves;
  bool valid = false;  // false when no clip was read, or it did not parse
  Json source;         // as authored, written back unchanged

  // False (and `error` set) when `j` is no clip.
  static bool FromJson(const Json& j, AnimationClip& out, std::string& error);
};

// A clip that does not parse is logged with its place and left invalid (the owner
// skips it); the rest of the document still loads.
template <>
struct Codec<AnimationClip> {
  static void Read(const Json& j, AnimationClip& v, ReadContext& ctx);
  static void Write(Json& j, const AnimationClip& v, WriteContext&) { j = v.source; }
};

}  // namespace eng
