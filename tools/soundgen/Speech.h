// Spoken words from espeak-ng, run at bake time as a separate program (no shell: the
// text is passed as one argument), read back, trimmed and resampled for mixing.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

struct SpeechParams {
  std::string text;
  std::string voice = "en-us";  // espeak-ng voice, with an optional "+variant"
  int speed = 160;              // words per minute
  int pitch = 50;               // 0 to 99
  double start = 0;             // seconds into the sound
  float gain = 1;
};

// Mono samples at `rate`, peak 1; false with a message when espeak-ng fails.
bool Speak(const std::string& espeak, const SpeechParams& params, const std::string& scratchFile, int rate,
           std::vector<float>& samples, std::string& error);

}  // namespace soundgen
