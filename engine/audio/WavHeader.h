// The format and length of the sound in a RIFF/WAVE file, read from its header and
// checked, so that a damaged or hostile file is refused before anything plays it.
#pragma once
#include <cstdint>
#include <istream>
#include <string>

namespace eng {

struct WavHeader {
  int formatTag = 0;  // 1 PCM, 3 float, 6 A-law, 7 mu-law, others compressed
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
  uint64_t dataBytes = 0;
  double length = 0;  // seconds

  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxFrequency = 768000;

  // Reads the header of a file of `fileSize` bytes from `in`; false with `error` when
  // it is not a WAV file whose sound can be measured: no RIFF/WAVE signature, no fmt
  // chunk before the data, a fmt chunk too short, zero or too many channels, a zero
  // or absurd rate, fewer than 8 (or a fraction of) bits per uncompressed sample, a
  // block smaller than one frame, no data chunk, or a chunk that runs past the end.
  static bool Read(std::istream& in, uint64_t fileSize, WavHeader& out, std::string& error);
};

}  // namespace eng
