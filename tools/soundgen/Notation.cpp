/*
 * Turns the text notation into frequencies and steps. ParsePattern splits a pattern at white space
 * and hands each part of a chord to NoteFrequency; both return false on bad input. Steps are
 * appended as they are read, so after a failure the caller's list may hold those before the bad
 * token.
 */
#include "Notation.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace soundgen {

bool NoteFrequency(const std::string& name, double& hz) {
  static const int SEMITONE[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return false;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return false;
  int semitone = SEMITONE[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // "A#" ends here: the octave is required.
  if (i >= name.size()) return false;
  char* end = nullptr;
  const long octave = std::strtol(name.c_str() + i, &end, 10);
  if (*end != '\0' || end == name.c_str() + i || octave < 0 || octave > 9) return false;
  // C#5 gives 12 * 6 + 1 = 73, four semitones above A4 at 69, so about 554.37 Hz. Cb4 gives 59,
  // the same as B3.
  const int midi = static_cast<int>(12 * (octave + 1) + semitone);
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

bool ParsePattern(const std::string& text, std::vector<PatternStep>& steps, std::string& error) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    PatternStep step;
    if (token == ".") {
      steps.push_back(step);
      continue;
    }
    if (token == "-") {
      step.kind = PatternStep::Hold;
      steps.push_back(step);
      continue;
    }
    step.kind = PatternStep::Hit;
    std::string body = token;
    const size_t colon = token.find(':');
    if (colon != std::string::npos) {
      body = token.substr(0, colon);
      char* end = nullptr;
      const std::string v = token.substr(colon + 1);
      step.velocity = std::strtof(v.c_str(), &end);
      // Written as a negated range so that NaN, which strtof accepts, is refused too.
      if (v.empty() || *end != '\0' || !(step.velocity > 0 && step.velocity <= 2)) {
        error = "bad velocity in \"" + token + "\" (a number in (0, 2])";
        return false;
      }
    }
    if (body == "x" || body == "o") {
      // Halves a written velocity as well: "o:0.6" plays at 0.3.
      if (body == "o") step.velocity *= 0.5f;
      steps.push_back(step);
      continue;
    }
    size_t start = 0;
    // With <= a trailing plus, as in "C4+", still leads to an empty name, which is refused; <
    // would let it pass.
    while (start <= body.size()) {
      const size_t plus = body.find('+', start);
      const std::string name = body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
      double hz = 0;
      if (!NoteFrequency(name, hz)) {
        error = "\"" + token + "\" is not a note, chord, x, o, . or -";
        return false;
      }
      step.freqs.push_back(hz);
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    steps.push_back(step);
  }
  return true;
}

}  // namespace soundgen
