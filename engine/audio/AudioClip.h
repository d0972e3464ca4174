// A sound or music clip loaded from a resource path (WAV), with its length; the
// backend keeps whatever it needs to play it.
#pragma once
#include <memory>
#include <string>

namespace eng {

class AudioClip {
 public:
  std::string name;   // resource path
  std::string file;   // file on disk
  float length = 0;   // seconds
  int frequency = 0;
  int channels = 0;
  // Backend-owned playback data.
  std::shared_ptr<void> backendData;
};

// Reads the format and length of a RIFF/WAVE file into `clip`; false with `error`
// when it is not one whose header holds up (see WavHeader).
bool ReadWavInfo(const std::string& file, AudioClip& clip, std::string& error);

}  // namespace eng
