#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool ReadWavInfo(const std::string& file, AudioClip& clip) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12)) return false;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return false;
  int channels = 0, rate = 0, bits = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
      channels = U16(fmt + 2);
      rate = static_cast<int>(U32(fmt + 4));
      bits = U16(fmt + 14);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (channels <= 0 || rate <= 0 || bits <= 0) return false;
      clip.channels = channels;
      clip.frequency = rate;
      clip.length = static_cast<float>(size) / static_cast<float>(channels * rate * (bits / 8));
      return true;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return false;
}

}  // namespace eng
