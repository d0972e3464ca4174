/*
 * Runs espeak-ng as a child process that writes a WAV to a scratch file, then turns that file into
 * mono samples at the caller's rate. Speak checks the voice name first, waits for the program to
 * finish, and only then reads and deletes the file. The samples are trimmed, resampled, filtered
 * and scaled, in that order.
 */
#include "Speech.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "Biquad.h"
#include "PcmBuffer.h"

extern char** environ;

namespace soundgen {
namespace {

// Blocks until the child ends. posix_spawn does not search PATH, so args[0] must be a path to the
// program. The argv pointers borrow from args, which outlives the call.
bool RunProgram(const std::vector<std::string>& args, std::string& error) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = "cannot start " + args[0];
    return false;
  }
  int status = 0;
  // Death by a signal counts as failure, as does a non-zero exit code.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = args[0] + " failed";
    return false;
  }
  return true;
}

// The unsigned char parameter matters: isalnum is undefined for negative char values.
bool SafeVoiceName(const std::string& v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '+';
  });
}

}  // namespace

bool Speak(const std::string& espeak, const SpeechParams& params, const std::string& scratchFile, int rate,
           std::vector<float>& samples, std::string& error) {
  if (!SafeVoiceName(params.voice)) {
    error = "voice name \"" + params.voice + "\" has characters other than letters, digits, - _ +";
    return false;
  }
  // "--" ends the options, so a text starting with a dash is still spoken.
  const bool ran = RunProgram({espeak, "-z", "-w", scratchFile, "-v", params.voice, "-s", std::to_string(params.speed),
                               "-p", std::to_string(params.pitch), "--", params.text},
                              error);
  PcmBuffer spoken;
  std::FILE* probe = ran ? std::fopen(scratchFile.c_str(), "rb") : nullptr;
  if (ran && !probe) error = "espeak-ng wrote no sound";
  if (probe) std::fclose(probe);
  const bool read = probe && ReadWav(scratchFile, spoken, error);
  // Runs on success and failure alike, so no scratch file is left behind.
  std::remove(scratchFile.c_str());
  if (!read) return false;

  // Mono, without the silence espeak-ng leaves around the words.
  std::vector<float> mono(spoken.frames());
  for (size_t n = 0; n < mono.size(); ++n) {
    float sum = 0;
    for (int c = 0; c < spoken.channels; ++c) sum += spoken.samples[n * spoken.channels + c];
    mono[n] = sum / spoken.channels;
  }
  // The kept range is [first, last); quiet gaps between words stay.
  size_t first = 0, last = mono.size();
  while (first < last && std::fabs(mono[first]) < 0.003f) ++first;
  while (last > first && std::fabs(mono[last - 1]) < 0.003f) --last;
  if (last <= first) {
    error = "espeak-ng produced silence";
    return false;
  }

  // Linear interpolation up to the mix rate, then a low-pass to take off the images
  // of the original rate's top octave.
  const double step = static_cast<double>(spoken.rate) / rate;
  // From 22050 to 44100 Hz step is 0.5, so 101 kept frames give 100 / 0.5 + 1 = 201, the last
  // landing on frame last - 1.
  const size_t outFrames = static_cast<size_t>((last - first - 1) / step) + 1;
  samples.assign(outFrames, 0.0f);
  Biquad lp;
  lp.Set(FilterType::LowPass, spoken.rate * 0.45, 0.707, rate);
  float peak = 0;
  for (size_t n = 0; n < outFrames; ++n) {
    const double pos = first + n * step;
    const size_t i = static_cast<size_t>(pos);
    const double u = pos - i;
    const float a = mono[i], b = i + 1 < last ? mono[i + 1] : 0.0f;
    samples[n] = lp.Process(static_cast<float>(a + (b - a) * u));
    peak = std::max(peak, std::fabs(samples[n]));
  }
  // The peak is measured after the filter, which changes levels.
  for (float& s : samples) s /= peak;
  return true;
}

}  // namespace soundgen
