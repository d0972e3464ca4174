#include "engine/audio/AudioBackendFactory.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace eng {

std::unique_ptr<AudioBackend> CreateBestAudioBackend(bool headless) {
  if (!headless) {
    // Open() has already said why in the log when it fails.
    if (auto mixer = MixerAudioBackend::Open()) return mixer;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace eng
