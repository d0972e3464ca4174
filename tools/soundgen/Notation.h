// The note notation of descriptions: note names ("A4" = 440 Hz, "C#5", "Bb2") and
// patterns, one token per step: a note or chord ("C4+E4+G4"), "x" (a hit at the
// instrument's own pitch), "o" (a soft hit), "." (rest), "-" (hold the previous
// note one more step); ":0.6" after a hit sets its velocity; "|" marks bars and is
// ignored.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

// Hz for a note name; false when it is not one.
bool NoteFrequency(const std::string& name, double& hz);

struct PatternStep {
  enum Kind { Rest, Hold, Hit };
  Kind kind = Rest;
  std::vector<double> freqs;  // empty for "x"/"o": the instrument's pitch
  float velocity = 1;
};

// False with a message naming the bad token.
bool ParsePattern(const std::string& text, std::vector<PatternStep>& steps, std::string& error);

}  // namespace soundgen
