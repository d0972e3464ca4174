// Attack, decay, sustain and release of a note's loudness, from the time the key is
// held (the gate); decay and release fall exponentially, as struck and released
// instruments do, and reach silence exactly at the end of the release.
#pragma once

namespace soundgen {

struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 1.0f;
  float release = 0.05f;

  // Loudness `t` seconds into a note held for `gate` seconds.
  float Level(double t, double gate) const;
};

}  // namespace soundgen
