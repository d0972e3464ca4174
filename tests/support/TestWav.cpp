/*
 * Builds WAV files byte by byte and turns raw sample bytes back into numbers, low byte first both
 * ways, so results don't depend on the host's byte order.
 */
#include "support/TestWav.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

void WriteToneWav(const std::string& path, float seconds, float freq, int rate, int channels) {
  const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
  const uint32_t data = frames * channels * 2;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header: one mono second at 44100
  // Hz has 88200 data bytes, giving 88236.
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (uint32_t n = 0; n < frames; ++n) {
    const double s = 0.5 * std::sin(2 * M_PI * freq * n / rate);
    // Every channel gets the same sample, interleaved frame by frame.
    for (int c = 0; c < channels; ++c) Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
  }
}

// A file that can't be opened gives an empty vector; an odd last byte is dropped.
std::vector<int16_t> ReadRawS16(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

size_t CountLoud(const std::vector<int16_t>& samples, int threshold) {
  size_t n = 0;
  // A sample exactly at the threshold doesn't count.
  for (int16_t s : samples) n += std::abs(static_cast<int>(s)) > threshold;
  return n;
}

}  // namespace testsupport
