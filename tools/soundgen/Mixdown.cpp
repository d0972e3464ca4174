/*
 * Sums notes into three interleaved buses, then adds the buses up once the effects have run on the
 * two sends. Notes may come in any order, since Add lengthens the buses as needed; Grow keeps all
 * three equally long, which the shared index in Add and Finish relies on.
 */
#include "Mixdown.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Mixdown::Mixdown(int channels) {
  for (PcmBuffer* b : {&mDry, &mEcho, &mReverb}) b->channels = channels;
}

void Mixdown::Grow(size_t frames) {
  if (frames <= mDry.frames()) return;
  for (PcmBuffer* b : {&mDry, &mEcho, &mReverb}) b->samples.resize(frames * b->channels, 0.0f);
}

void Mixdown::Add(const std::vector<float>& note, size_t at, float pan, float echoSend, float reverbSend) {
  Grow(at + note.size());
  const int ch = mDry.channels;
  // Constant-power panning; mono ignores it.
  float gains[2] = {1.0f, 1.0f};
  if (ch == 2) {
    // Pan -1..1 becomes an angle of 0 to a quarter turn, scaled so the squared gains add up to 2:
    // centre gives 1 and 1, hard left 1.414 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.7853981633974483;
    gains[0] = static_cast<float>(std::cos(angle) * 1.4142135623730951);
    gains[1] = static_cast<float>(std::sin(angle) * 1.4142135623730951);
  }
  for (size_t n = 0; n < note.size(); ++n) {
    for (int c = 0; c < ch; ++c) {
      const float s = note[n] * gains[c];
      const size_t i = (at + n) * ch + c;
      mDry.samples[i] += s;
      mEcho.samples[i] += s * echoSend;
      mReverb.samples[i] += s * reverbSend;
    }
  }
}

PcmBuffer Mixdown::Finish(const EchoParams& echo, const ReverbParams& reverb, size_t loopFrames) {
  const bool loop = loopFrames > 0;
  if (loop) {
    Grow(loopFrames);
    for (PcmBuffer* b : {&mDry, &mEcho, &mReverb}) FoldLoop(*b, loopFrames);
  } else {
    const double tail = std::max(echo.Tail(), reverb.Tail());
    // Silence for the longer effect to ring out in; the loop case needs none.
    Grow(mDry.frames() + static_cast<size_t>(tail * mDry.rate));
  }
  ApplyEcho(mEcho, echo, loop);
  ApplyReverb(mReverb, reverb, loop);
  PcmBuffer out = mDry;
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] += mEcho.samples[i] + mReverb.samples[i];
  return out;
}

}  // namespace soundgen
