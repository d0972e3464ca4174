// SDL's disk audio driver as the sound card of a test: what the mixer plays goes to a
// raw file (16-bit stereo frames at 44100 Hz), so a test hears what was played and
// measures time in frames the device has consumed, never by the wall clock. The
// driver runs about four times faster than real time; a loaded machine only slows it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/ScopedEnv.h"

namespace testsupport {

class DiskAudio {
 public:
  static constexpr int RATE = 44100;
  // Frames the mixer hands the device at a time.
  static constexpr int BUFFER_FRAMES = 1024;

  // Points SDL's audio at the disk driver and `file` while this object lives; open
  // the sound device after making it.
  explicit DiskAudio(const std::string& file);

  // Frames written so far, and the same in seconds of sound.
  int64_t frames() const;
  double seconds() const { return static_cast<double>(frames()) / RATE; }
  // Waits until at least `frames` frames are written, calling `poll` between looks;
  // false when the driver stopped writing for many seconds.
  bool WaitUntil(int64_t frames, const std::function<void()>& poll = {}) const;
  // Waits for `seconds` more of sound.
  bool WaitFor(double seconds, const std::function<void()>& poll = {}) const;
  // The samples written so far, left and right interleaved.
  std::vector<int16_t> Samples() const;

 private:
  std::string mFile;
  ScopedEnv mDriver;
  ScopedEnv mOutput;
  ScopedEnv mDelay;
};

}  // namespace testsupport
