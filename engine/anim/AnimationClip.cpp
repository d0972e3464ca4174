/*
 * Turns clip JSON into curves and samples those curves at a given time. The codec calls FromJson,
 * which calls ReadCurve for each curve; the first failure sets the error text and rejects the
 * whole clip, which the codec then reports. Sampling rests on what reading has checked: at least
 * one key, times that never go back, and one value for each time. Both sample methods find their
 * pair of keys through Segment.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonRead.h"

namespace eng {

namespace {

bool Fail(std::string& error, const std::string& text) {
  error = text;
  return false;
}

// Index of the key segment holding t and the factor within it.
void Segment(const std::vector<float>& times, float t, bool smooth, size_t& i, float& f) {
  // Before the first key its value holds. A single key also ends here, so the code below can count
  // on two.
  if (t <= times.front() || times.size() == 1) {
    i = 0;
    f = 0;
    return;
  }
  if (t >= times.back()) {
    // The last segment with factor 1 gives the last key's value and keeps i + 1 in range: with
    // three keys, i is 1 and the value comes from key 2.
    i = times.size() - 2;
    f = 1;
    return;
  }
  // upper_bound finds the first key later than t, so i is the last key at or before it. With times
  // 0, 1.5, 3 and t = 2, i is 1 and f is 0.5 / 1.5, a third; smoothing turns that into about 0.26.
  i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  const float span = times[i + 1] - times[i];
  f = span > 0 ? (t - times[i]) / span : 1.0f;
  if (smooth) f = f * f * (3 - 2 * f);
}

bool ReadVec3(const Json& j, Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (size_t k = 0; k < 3; ++k) {
    if (!JsonToNumber(j[k], out[static_cast<int>(k)]) || !std::isfinite(out[static_cast<int>(k)])) return false;
  }
  return true;
}

// The number of elements picks the form: three are Euler angles, four a quaternion.
bool ReadRotation(const Json& j, Quat& out) {
  if (!j.is_array()) return false;
  if (j.size() == 3) {
    Vec3 e;
    if (!ReadVec3(j, e)) return false;
    out = math::Euler(e);
    return true;
  }
  if (j.size() != 4) return false;
  float q[4];
  for (size_t k = 0; k < 4; ++k) {
    if (!JsonToNumber(j[k], q[k]) || !std::isfinite(q[k])) return false;
  }
  // The constructor takes w first, while the JSON has it last.
  Quat r(q[3], q[0], q[1], q[2]);
  const float len = glm::length(r);
  // A quaternion of almost no length has no direction to normalise; others are scaled to unit
  // length, so [0, 0, 0, 2] reads as [0, 0, 0, 1].
  if (len < 1e-6f) return false;
  out = r / len;
  return true;
}

// Fills `c` as it goes, so after a failure it is half read and has to be dropped, as FromJson
// does.
bool ReadCurve(const Json& j, AnimationCurve& c, std::string& error) {
  if (!j.is_object()) return Fail(error, "a curve is not an object");
  const Json* path = JsonMember(j, "path");
  if (!path || !path->is_string()) return Fail(error, "a curve has no \"path\" text");
  c.path = path->get<std::string>();
  const Json* property = JsonMember(j, "property");
  const std::string p = property && property->is_string() ? property->get<std::string>() : "";
  if (p == "position") c.property = AnimationCurve::Property::Position;
  else if (p == "rotation") c.property = AnimationCurve::Property::Rotation;
  else if (p == "scale") c.property = AnimationCurve::Property::Scale;
  else return Fail(error, "curve \"" + c.path + "\": \"property\" is not position, rotation or scale");
  if (const Json* interp = JsonMember(j, "interpolation")) {
    const std::string s = interp->is_string() ? interp->get<std::string>() : "";
    if (s == "smooth") c.smooth = true;
    else if (s != "linear") return Fail(error, "curve \"" + c.path + "\": \"interpolation\" is not linear or smooth");
  }
  const Json* keys = JsonMember(j, "keys");
  if (!keys || !keys->is_array() || keys->empty()) return Fail(error, "curve \"" + c.path + "\" has no keys");
  for (const Json& k : *keys) {
    float t = 0;
    if (!k.is_array() || k.size() != 2 || !JsonToNumber(k[0], t) || !std::isfinite(t) || t < 0) {
      return Fail(error, "curve \"" + c.path + "\": a key is not [time, value]");
    }
    // Equal times pass, and make the value jump: with keys at 0, 1, 1, 2, sampling at 1 takes the
    // later of the two.
    if (!c.times.empty() && t < c.times.back()) return Fail(error, "curve \"" + c.path + "\": key times go back");
    bool ok;
    if (c.property == AnimationCurve::Property::Rotation) {
      Quat q;
      ok = ReadRotation(k[1], q);
      // Neighbouring keys on the same hemisphere, so each segment turns the short way.
      if (ok && !c.rotations.empty() && glm::dot(c.rotations.back(), q) < 0) q = -q;
      if (ok) c.rotations.push_back(q);
    } else {
      Vec3 v;
      ok = ReadVec3(k[1], v);
      if (ok) c.vectors.push_back(v);
    }
    if (!ok) return Fail(error, "curve \"" + c.path + "\": a key's value is not a " +
                            (c.property == AnimationCurve::Property::Rotation ? "rotation" : "3-vector"));
    // Pushed only once the value has been read, which keeps times and values the same size.
    c.times.push_back(t);
  }
  return true;
}

}  // namespace

Vec3 AnimationCurve::SampleVector(float t) const {
  size_t i;
  float f;
  Segment(times, t, smooth, i, f);
  // A curve with one key is constant, and has no key i + 1 to read below.
  if (vectors.size() == 1) return vectors[0];
  return vectors[i] + (vectors[i + 1] - vectors[i]) * f;
}

Quat AnimationCurve::SampleRotation(float t) const {
  size_t i;
  float f;
  Segment(times, t, smooth, i, f);
  if (rotations.size() == 1) return rotations[0];
  return glm::normalize(glm::slerp(rotations[i], rotations[i + 1], f));
}

// Builds into a local clip, so `out` is untouched on failure.
bool AnimationClip::FromJson(const Json& j, AnimationClip& out, std::string& error) {
  AnimationClip clip;
  if (!j.is_object()) return Fail(error, "a clip is not an object");
  if (const Json* name = JsonMember(j, "name")) {
    if (!name->is_string()) return Fail(error, "the clip's \"name\" is not text");
    clip.name = name->get<std::string>();
  }
  if (const Json* loop = JsonMember(j, "loop")) {
    if (!loop->is_boolean()) return Fail(error, "the clip's \"loop\" is not true or false");
    clip.loop = loop->get<bool>();
  }
  const Json* curves = JsonMember(j, "curves");
  if (!curves || !curves->is_array()) return Fail(error, "the clip has no \"curves\" list");
  float last = 0;
  for (const Json& c : *curves) {
    AnimationCurve curve;
    if (!ReadCurve(c, curve, error)) return false;
    // back() needs a key, and ReadCurve refuses curves without any. Curves ending at 1.5 and 3
    // give a length of 3.
    last = std::max(last, curve.times.back());
    clip.curves.push_back(std::move(curve));
  }
  clip.length = last;
  // An authored length replaces the last key's time. A longer one holds the final values until the
  // end; a shorter one cuts off the later keys.
  if (const Json* length = JsonMember(j, "length")) {
    if (!JsonToNumber(*length, clip.length) || !std::isfinite(clip.length) || clip.length < 0) {
      return Fail(error, "the clip's \"length\" is not a number of seconds");
    }
  }
  clip.valid = true;
  clip.source = j;
  out = std::move(clip);
  return true;
}

void Codec<AnimationClip>::Read(const Json& j, AnimationClip& v, ReadContext& ctx) {
  std::string error;
  if (!AnimationClip::FromJson(j, v, error)) {
    v = AnimationClip();
    // Keeping the source means that Write gives back the rejected JSON as it was read.
    v.source = j;
    ctx.Problem(error + "; the clip is skipped");
  }
}

}  // namespace eng
