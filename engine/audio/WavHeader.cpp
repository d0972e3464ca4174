/*
 * Walks the chunks of a RIFF file in order until it has a format and the size of its sound. Each
 * chunk's claimed size is checked against the bytes left in the file before its contents are used.
 * A fmt chunk fills the fields and is checked at once, so the data chunk can divide by them and
 * end the walk. The small helpers decode little-endian numbers and make chunk ids printable for
 * errors.
 */
#include "engine/audio/WavHeader.h"

#include <cstring>

namespace eng {
namespace {

// Built byte by byte, so the result does not depend on the host's byte order. The bytes 44 AC 00
// 00 (hex) give 0xAC44, or 44100. The top byte is widened to unsigned first, because shifting it
// as an int could reach the sign bit.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatALaw = 6;
constexpr int kFormatMuLaw = 7;
constexpr int kFormatExtensible = 0xFFFE;

// Formats stored as whole samples, whose length follows from the frame size.
bool IsUncompressed(int tag) {
  return tag == kFormatPcm || tag == kFormatFloat || tag == kFormatALaw || tag == kFormatMuLaw;
}

bool ReadAt(std::istream& in, uint64_t offset, unsigned char* out, size_t n) {
  // An earlier short read leaves the stream in a failed state, in which the seek would fail too.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

std::string ChunkName(const unsigned char* id) {
  std::string name;
  for (int i = 0; i < 4; ++i) name += (id[i] >= 0x20 && id[i] < 0x7F) ? static_cast<char>(id[i]) : '?';
  return "\"" + name + "\"";
}

}  // namespace

bool WavHeader::Read(std::istream& in, uint64_t fileSize, WavHeader& out, std::string& error) {
  out = WavHeader();
  unsigned char riff[12];
  if (fileSize < 12 || !ReadAt(in, 0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint32_t byteRate = 0;
  int blockAlign = 0;
  // Each chunk moves on by at least its 8-byte head, so this ends within the file.
  for (uint64_t pos = 12; pos + 8 <= fileSize;) {
    unsigned char head[8];
    if (!ReadAt(in, pos, head, 8)) break;
    // Held in 64 bits, so adding a size near 4 GB to the position cannot wrap.
    const uint64_t size = U32(head + 4);
    const uint64_t body = pos + 8;
    // Cannot go below zero: the loop condition keeps the 8-byte head inside the file.
    const uint64_t left = fileSize - body;
    if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before any fmt chunk";
        return false;
      }
      if (size > left) {
        error = "the data chunk of " + std::to_string(size) + " bytes runs past the end of the file (" +
                std::to_string(left) + " bytes left)";
        return false;
      }
      out.dataBytes = size;
      if (IsUncompressed(out.formatTag)) {
        // At least 1, since the fmt checks demand a channel and 8 bits. For 176400 bytes of 16-bit
        // stereo at 44100 Hz, a frame is 4 bytes, giving 44100 frames and 1 second. The integer
        // division drops a partial last frame.
        const uint64_t frame = static_cast<uint64_t>(out.channels) * static_cast<uint64_t>(out.bitsPerSample / 8);
        out.length = static_cast<double>(size / frame) / out.frequency;
      } else {
        out.length = static_cast<double>(size) / byteRate;
      }
      return true;
    }
    if (size > left) {
      error = "chunk " + ChunkName(head) + " of " + std::to_string(size) + " bytes runs past the end of the file (" +
              std::to_string(left) + " bytes left)";
      return false;
    }
    // Only the first fmt chunk counts; a later one is skipped like an unknown chunk.
    if (std::memcmp(head, "fmt ", 4) == 0 && !haveFormat) {
      unsigned char fmt[26] = {};
      if (size < 16 || !ReadAt(in, body, fmt, size >= 26 ? 26 : 16)) {
        error = "the fmt chunk has " + std::to_string(size) + " bytes, fewer than 16";
        return false;
      }
      out.formatTag = U16(fmt);
      out.channels = U16(fmt + 2);
      const uint32_t rate = U32(fmt + 4);
      byteRate = U32(fmt + 8);
      blockAlign = U16(fmt + 12);
      out.bitsPerSample = U16(fmt + 14);
      // An extensible format names the real one in the first two bytes of its GUID.
      if (out.formatTag == kFormatExtensible && size >= 26) out.formatTag = U16(fmt + 24);
      if (out.channels < 1 || out.channels > kMaxChannels) {
        error = std::to_string(out.channels) + " channels (1 to " + std::to_string(kMaxChannels) + " play)";
        return false;
      }
      // Compared while still unsigned, so a huge rate cannot turn negative in the int field and
      // pass.
      if (rate < 1 || rate > static_cast<uint32_t>(kMaxFrequency)) {
        error = "a rate of " + std::to_string(rate) + " Hz (1 to " + std::to_string(kMaxFrequency) + " play)";
        return false;
      }
      out.frequency = static_cast<int>(rate);
      if (IsUncompressed(out.formatTag)) {
        if (out.bitsPerSample < 8 || out.bitsPerSample % 8 != 0 || out.bitsPerSample > 64) {
          error = std::to_string(out.bitsPerSample) + " bits per sample (whole bytes of 8 to 64 play)";
          return false;
        }
        if (blockAlign < out.channels * (out.bitsPerSample / 8)) {
          error = "blocks of " + std::to_string(blockAlign) + " bytes, smaller than one frame";
          return false;
        }
      } else if (byteRate == 0 || blockAlign == 0) {
        error = "a compressed format (" + std::to_string(out.formatTag) + ") without its byte rate and block size";
        return false;
      }
      haveFormat = true;
    }
    // Chunks are padded to an even size.
    pos = body + size + (size & 1);
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return false;
}

}  // namespace eng
