/*
 * Converts between float samples in memory and 16-bit PCM WAV files. WriteWav builds the whole
 * file in memory before touching the disk; ReadWav loads a whole file and walks its chunks up to
 * the audio data. Numbers are put together byte by byte, lowest first, so the machine's own byte
 * order does not matter. ReadWav leaves the caller's buffer alone until it has found data it can
 * read.
 */
#include "PcmBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace soundgen {
namespace {

void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t Get32(const unsigned char* p) {
  // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 does
  // not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WriteWav(const std::string& path, const PcmBuffer& buffer, std::string& error) {
  const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(buffer.channels));
  Put32(out, static_cast<uint32_t>(buffer.rate));
  Put32(out, static_cast<uint32_t>(buffer.rate * buffer.channels * 2));
  Put16(out, static_cast<uint16_t>(buffer.channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float s : buffer.samples) {
    // NaN would pass through clamp, so it becomes silence, as does infinity. Scaling by 32767
    // keeps 1.0 within 16 bits.
    const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  // Written beside the target and renamed, so an interrupted bake never leaves a
  // truncated file that looks up to date.
  const std::string temp = path + ".part";
  {
    // The enclosing block closes the file before it is renamed.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
      error = "cannot write " + temp;
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path;
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool ReadWav(const std::string& path, PcmBuffer& buffer, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes and so fails the check below.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  int channels = 0, bits = 0, rate = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    size_t size = Get32(chunk + 4);
    pos += 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && pos + 16 <= bytes.size()) {
      const unsigned char* f = bytes.data() + pos;
      if (Get16(f) != 1) {
        error = path + ": not integer PCM";
        return false;
      }
      channels = Get16(f + 2);
      rate = static_cast<int>(Get32(f + 4));
      bits = Get16(f + 14);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // These are still zero if no usable format chunk came before the data.
      if (channels <= 0 || rate <= 0 || bits != 16) {
        error = path + ": only 16-bit PCM is read";
        return false;
      }
      // Streams written to a pipe carry a placeholder size: take what is there.
      size = std::min(size, bytes.size() - pos);
      buffer.rate = rate;
      buffer.channels = channels;
      // Two bytes per sample; an odd last byte is dropped.
      buffer.samples.resize(size / 2);
      for (size_t i = 0; i < buffer.samples.size(); ++i) {
        // Dividing by 32768 maps the lowest value, -32768, to exactly -1.
        buffer.samples[i] = static_cast<int16_t>(Get16(bytes.data() + pos + 2 * i)) / 32768.0f;
      }
      return true;
    }
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    pos += size + (size & 1);
  }
  error = path + ": no audio data";
  return false;
}

}  // namespace soundgen
