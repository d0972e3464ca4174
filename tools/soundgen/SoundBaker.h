// Turns a sound description into samples: layers of notes and sweeps, spoken words
// over a jingle when espeak-ng is there, echo and reverb, levels normalised.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Description.h"
#include "PcmBuffer.h"

namespace soundgen {

struct BakeOptions {
  std::string espeak;       // espeak-ng program; empty when it is not installed
  std::string scratchFile;  // where espeak-ng may write
  uint32_t seed = 1;        // noise and plucks; the same seed bakes the same bytes
};

// Notices (such as a missing espeak-ng) are added to `notices`; mistakes in the
// description throw DescriptionError.
PcmBuffer BakeSound(const Json& description, const BakeOptions& options, std::vector<std::string>& notices);

}  // namespace soundgen
