// Reads arbitrary bytes as a WAV file's header: it is refused with a reason, or it
// gives a format that plays (1 to 8 channels, a rate that exists) and a finite length
// whose data lies inside the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "engine/audio/WavHeader.h"
#include "fuzz/HeadlessContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(fuzzing::Bytes(data, size)));
  eng::WavHeader header;
  std::string error;
  if (!eng::WavHeader::Read(in, size, header, error)) {
    fuzzing::Check(!error.empty());
    return 0;
  }
  fuzzing::Check(header.channels >= 1 && header.channels <= eng::WavHeader::kMaxChannels);
  fuzzing::Check(header.frequency >= 1 && header.frequency <= eng::WavHeader::kMaxFrequency);
  fuzzing::Check(header.dataBytes + 44 <= size);
  fuzzing::Check(std::isfinite(header.length) && header.length >= 0);
  return 0;
}
