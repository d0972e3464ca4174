// Small PCM WAV files for tests that need real audio clips in a resource root.
#pragma once
#include <string>

namespace testsupport {

// The bytes of a mono 16-bit WAV file of `seconds` of silence at `rate` Hz.
std::string WavBytes(float seconds, int rate = 8000);

}  // namespace testsupport
