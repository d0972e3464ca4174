/*
 * Builds a complete WAV file in memory: a 44-byte header, written field by field with the low byte
 * first, then zeroed samples.
 */
#include "support/WavWriter.h"

#include <cstdint>

namespace testsupport {
namespace {
void U32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void U16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string WavBytes(float seconds, int rate) {
  const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  const uint32_t dataSize = frames * 2;
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so 44 + dataSize - 8 gives 36 + dataSize.
  U32(out, 36 + dataSize);
  out += "WAVEfmt ";
  U32(out, 16);
  U16(out, 1);  // PCM
  U16(out, 1);  // mono
  U32(out, static_cast<uint32_t>(rate));
  U32(out, static_cast<uint32_t>(rate) * 2);
  U16(out, 2);
  U16(out, 16);
  out += "data";
  U32(out, dataSize);
  out.append(dataSize, '\0');
  return out;
}

}  // namespace testsupport
