// WAV helpers for sound tests: writing a plain tone and reading raw S16 samples back
// (as SDL's disk audio driver writes them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A 16-bit PCM sine tone at half scale.
void WriteToneWav(const std::string& path, float seconds, float freq = 440, int rate = 44100, int channels = 1);
std::vector<int16_t> ReadRawS16(const std::string& path);
// Samples louder than `threshold` (of 32767).
size_t CountLoud(const std::vector<int16_t>& samples, int threshold);

}  // namespace testsupport
