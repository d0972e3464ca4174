// Turns a music description into a loop: instruments playing step patterns at a
// tempo for a whole number of bars, with the end running seamlessly into the start.
#pragma once
#include "SoundBaker.h"

namespace soundgen {

// Stereo, exactly bars x beats long; mistakes in the description throw DescriptionError.
PcmBuffer BakeMusic(const Json& description, const BakeOptions& options);

}  // namespace soundgen
