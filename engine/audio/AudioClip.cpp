/*
 * Fills a clip's format and length from its WAV header, writing to the clip only once the header
 * has been accepted.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>

#include "engine/audio/WavHeader.h"

namespace eng {

bool ReadWavInfo(const std::string& file, AudioClip& clip, std::string& error) {
  std::error_code ec;
  // With ec passed in, a missing file is reported below instead of throwing.
  const auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    error = "the file cannot be opened";
    return false;
  }
  WavHeader header;
  if (!WavHeader::Read(in, size, header, error)) return false;
  clip.channels = header.channels;
  clip.frequency = header.frequency;
  clip.length = static_cast<float>(header.length);
  return true;
}

}  // namespace eng
