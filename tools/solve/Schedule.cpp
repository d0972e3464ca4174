/*
 * Builds the timings of an attempt and turns them into JSON and readable text. `Timings` exposes
 * the numbers for a search to change in place, while `ToJson` and `FromJson` carry a schedule
 * through files and the command line. The dumped JSON is also the key under which `TopScoreSearch`
 * remembers a played schedule, so a field that affects play has to appear in it.
 */
#include "tools/solve/Schedule.h"

namespace solve {

Schedule Schedule::One(bool gainer, int squat, std::vector<Tuck> tucks) {
  Schedule s;
  s.gainer = gainer;
  s.jumps.push_back({squat, false, std::move(tucks)});
  return s;
}

// The pointers reach into this schedule's own vectors, so adding or removing a jump or tuck, or
// destroying the schedule, invalidates them.
std::vector<int*> Schedule::Timings(std::vector<std::string>* names) {
  std::vector<int*> out;
  const bool many = jumps.size() > 1;
  for (size_t j = 0; j < jumps.size(); ++j) {
    Jump& jump = jumps[j];
    // A held jump adds no timings but still uses up its number: with jump 1 held, the first name
    // is "jump 2 squat".
    if (jump.hold) continue;
    const std::string prefix = many ? "jump " + std::to_string(j + 1) + " " : "";
    out.push_back(&jump.squat);
    if (names) names->push_back(prefix + "squat");
    for (size_t t = 0; t < jump.tucks.size(); ++t) {
      const std::string tuck = prefix + "tuck " + std::to_string(t + 1);
      out.push_back(&jump.tucks[t].after);
      out.push_back(&jump.tucks[t].length);
      if (names) {
        names->push_back(tuck + " start");
        names->push_back(tuck + " length");
      }
    }
  }
  return out;
}

nlohmann::json Schedule::ToJson() const {
  nlohmann::json jumpsJson = nlohmann::json::array();
  for (const Jump& j : jumps) {
    nlohmann::json tucks = nlohmann::json::array();
    for (const Tuck& t : j.tucks) tucks.push_back({{"after", t.after}, {"length", t.length}});
    nlohmann::json one = {{"squat", j.squat}, {"tucks", tucks}};
    // Written only when set; `FromJson` reads a missing `hold` as false and a missing `decoration`
    // as 0.
    if (j.hold) one["hold"] = true;
    jumpsJson.push_back(one);
  }
  nlohmann::json out = {{"gainer", gainer}, {"jumps", jumpsJson}};
  if (decoration > 0) out["decoration"] = decoration;
  return out;
}

Schedule Schedule::FromJson(const nlohmann::json& j) {
  Schedule s;
  s.gainer = j.value("gainer", false);
  s.decoration = j.value("decoration", 0);
  // `at` throws when `jumps` is missing, whereas the other fields fall back to defaults.
  for (const auto& one : j.at("jumps")) {
    Jump jump;
    jump.squat = one.value("squat", 12);
    jump.hold = one.value("hold", false);
    for (const auto& t : one.value("tucks", nlohmann::json::array())) {
      jump.tucks.push_back({t.value("after", 0), t.value("length", 1)});
    }
    s.jumps.push_back(jump);
  }
  return s;
}

std::string Schedule::Text() const {
  std::string out = decoration > 0 ? "weapon " + std::to_string(decoration) + ", " : "";
  if (gainer) out += "gainer: ";
  for (size_t i = 0; i < jumps.size(); ++i) {
    const Jump& j = jumps[i];
    if (i) out += " | ";
    if (j.hold) {
      out += "hold the squat until the fall";
      continue;
    }
    out += "squat " + std::to_string(j.squat) + "f";
    for (const Tuck& t : j.tucks) out += ", tuck +" + std::to_string(t.after) + "f for " + std::to_string(t.length) + "f";
    if (j.tucks.empty()) out += ", no tuck";
  }
  return out;
}

}  // namespace solve
