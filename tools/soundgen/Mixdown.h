// Where rendered notes meet: a dry bus and the echo and reverb send buses, summed at
// the end (folded onto the start first when the result is a loop).
#pragma once
#include <cstddef>
#include <vector>

#include "Effects.h"
#include "PcmBuffer.h"

namespace soundgen {

class Mixdown {
 public:
  explicit Mixdown(int channels);
  // Adds a mono note at frame `at`, placed at `pan` (-1 left .. 1 right) when stereo.
  void Add(const std::vector<float>& note, size_t at, float pan, float echoSend, float reverbSend);
  size_t frames() const { return mDry.frames(); }
  // With `loopFrames` > 0 the result is exactly that long and loops cleanly; without,
  // it runs on until the effects have died away.
  PcmBuffer Finish(const EchoParams& echo, const ReverbParams& reverb, size_t loopFrames);

 private:
  void Grow(size_t frames);
  PcmBuffer mDry, mEcho, mReverb;
};

}  // namespace soundgen
