// Interleaved floating-point samples at a sample rate: what the baker renders into and
// writes out as 16-bit PCM.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;

struct PcmBuffer {
  int rate = SAMPLE_RATE;
  int channels = 1;
  std::vector<float> samples;  // interleaved, nominally in [-1, 1]

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
  void Resize(size_t frameCount) { samples.assign(frameCount * static_cast<size_t>(channels), 0.0f); }
  float& At(size_t frame, int channel) { return samples[frame * static_cast<size_t>(channels) + channel]; }
};

// 16-bit PCM RIFF/WAVE; false with a message when the file cannot be written.
bool WriteWav(const std::string& path, const PcmBuffer& buffer, std::string& error);
// Reads a 16-bit PCM RIFF/WAVE file (as espeak-ng writes them).
bool ReadWav(const std::string& path, PcmBuffer& buffer, std::string& error);

}  // namespace soundgen
