// The run's sound: a backend (the mixer, or the null backend when headless) and a
// cache of clips by resource path.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Resources;

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();

  AudioBackend& backend() { return *mBackend; }
  // The clip at a resource path ("Audio/Sound/jump"); null when missing (logged once).
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);
  void Update(float unscaledDeltaTime) { mBackend->Update(unscaledDeltaTime); }
  void ClearCache() { mClips.clear(); }

 private:
  std::unique_ptr<AudioBackend> mBackend;
  std::map<std::string, std::shared_ptr<AudioClip>> mClips;
};

}  // namespace eng
