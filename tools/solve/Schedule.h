// The inputs of one attempt, in frames of 1/60 s: for each jump the squat (or a hold
// until the ninja falls over) and the presses in flight, each as its start after the
// release and its length; and whether the ninja jumps in gainer mode.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace solve {

struct Tuck {
  int after = 0;   // frames from the release (or from the previous tuck's end) to the press
  int length = 1;  // frames the finger stays down
  bool operator==(const Tuck& o) const { return after == o.after && length == o.length; }
};

struct Jump {
  // Frames between the press and the release. A hold keeps the finger down past the
  // 2-second squat limit, so the ninja falls over without jumping.
  int squat = 12;
  bool hold = false;
  std::vector<Tuck> tucks;
  bool operator==(const Jump& o) const { return squat == o.squat && hold == o.hold && tucks == o.tucks; }
};

struct Schedule {
  static constexpr int kHoldFrames = 130;
  static constexpr int kMinFrames = 1;   // the shortest squat, press or gap a finger gives
  static constexpr int kMaxSquat = 118;  // the longest squat searched: below the 2-second squat limit

  // One jump of `squat` frames with these presses in flight.
  static Schedule One(bool gainer, int squat, std::vector<Tuck> tucks = {});

  bool gainer = false;
  int decoration = 0;       // the weapon the saved game wears (0: none)
  std::vector<Jump> jumps;  // one, or six in a six-jump final

  bool operator==(const Schedule& o) const {
    return gainer == o.gainer && decoration == o.decoration && jumps == o.jumps;
  }
  // The timings that can move, in order: each jump's squat, then each tuck's start and
  // length (held jumps have none); `names` gets "squat", "tuck 1 start", ..., prefixed
  // "jump N " in a run of several jumps.
  std::vector<int*> Timings(std::vector<std::string>* names = nullptr);
  nlohmann::json ToJson() const;
  static Schedule FromJson(const nlohmann::json& j);
  // "squat 18f, tuck +30f for 27f" (one jump; jumps of a run joined by " | ").
  std::string Text() const;
};

}  // namespace solve
