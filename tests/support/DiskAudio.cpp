/*
 * Uses the growing output file of SDL's disk driver as a clock. The file's size gives the frames
 * played, and the waits poll it until a target is reached. Samples reads the same file back.
 */
#include "support/DiskAudio.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "support/TestWav.h"

namespace testsupport {
namespace {
// Two channels of 2 bytes each.
constexpr int kFrameBytes = 4;
// A stall guard only: no measurement depends on it.
constexpr auto kStalled = std::chrono::seconds(30);
}  // namespace

// 5 ms between buffers of 1024 frames (23 ms of sound).
DiskAudio::DiskAudio(const std::string& file)
    : mFile(file),
      mDriver("SDL_AUDIODRIVER", "disk"),
      mOutput("SDL_DISKAUDIOFILE", file),
      mDelay("SDL_DISKAUDIODELAY", "5") {}

int64_t DiskAudio::frames() const {
  // With an error code a missing file counts as 0 frames instead of throwing.
  std::error_code ec;
  const auto size = std::filesystem::file_size(mFile, ec);
  return ec ? 0 : static_cast<int64_t>(size / kFrameBytes);
}

bool DiskAudio::WaitUntil(int64_t target, const std::function<void()>& poll) const {
  int64_t last = frames();
  auto progressed = std::chrono::steady_clock::now();
  while (true) {
    const int64_t now = frames();
    if (now >= target) return true;
    if (now != last) {
      last = now;
      // Each growth restarts the timer, so the limit applies to one stall, not the whole wait.
      progressed = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - progressed > kStalled) {
      return false;
    }
    if (poll) poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool DiskAudio::WaitFor(double s, const std::function<void()>& poll) const {
  // Rounds up so the wait is never short: 0.0001 s is 4.41 frames, so 5.
  return WaitUntil(frames() + static_cast<int64_t>(std::ceil(s * RATE)), poll);
}

std::vector<int16_t> DiskAudio::Samples() const { return ReadRawS16(mFile); }

}  // namespace testsupport
