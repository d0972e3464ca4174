// Picks the sound backend for a run: the silent one when headless, the mixer when a
// sound device opens, and the silent one again when it does not.
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

std::unique_ptr<AudioBackend> CreateBestAudioBackend(bool headless);

}  // namespace eng
