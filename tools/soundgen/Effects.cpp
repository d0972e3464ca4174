/*
 * Processes whole interleaved buffers in place. ApplyEcho and ApplyReverb replace their input with
 * the wet signal alone, so the dry sound has to be kept elsewhere. In loop mode, they and RemoveDc
 * run the same input several times with their state carried on and keep only the last pass, so the
 * buffer must already be exactly one turn long, as FoldLoop leaves it. Normalise sets the level
 * from a measured window, and TrimEnd shortens and fades the end.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {
namespace {

// Freeverb's tunings at 44.1 kHz; the right channel is spread a little apart.
constexpr int COMB_LENGTHS[4] = {1116, 1188, 1277, 1356};
constexpr int ALLPASS_LENGTHS[2] = {556, 441};
// Added per channel index: the first comb has 1116 samples on the left and 1139 on the right, so
// the two sides decorrelate.
constexpr int STEREO_SPREAD = 23;

// Maps size 0, 0.5 and 1 to 0.7, 0.84 and 0.98. Staying below 1 makes the combs die away and keeps
// the logarithm in ReverbParams::Tail away from zero.
float CombFeedback(const ReverbParams& r) { return 0.7f + 0.28f * std::clamp(r.size, 0.0f, 1.0f); }

// Passes over a loop's buffer before the kept one, so effect state carries over the
// loop point (a delay longer than the loop needs more than one).
int WarmPasses(bool loop, double stateSeconds, const PcmBuffer& buffer) {
  // With 0.5 s of state, a 2 s loop needs one extra pass; with 3 s of state it needs two.
  if (!loop || buffer.frames() == 0) return 0;
  return 1 + static_cast<int>(stateSeconds / std::max(1e-6, buffer.seconds()));
}

}  // namespace

// Time until the repeats have fallen to a thousandth (-60 dB), at most 4 s. A delay of 0.2 s with
// feedback 0.3 takes about 5.7 further repeats after the first, so 1.35 s. The lower clamp keeps
// the logarithm finite at feedback 0.
double EchoParams::Tail() const {
  if (!enabled()) return 0;
  const double fb = std::clamp(static_cast<double>(feedback), 0.01, 0.95);
  return std::min(4.0, delay * (1.0 + std::log(0.001) / std::log(fb)));
}

// The 60 dB decay time of the longest comb, ignoring damping. Size 0.5 gives about 1.2 s; size 1
// would give over 10 s and is cut to 4.
double ReverbParams::Tail() const {
  if (!enabled()) return 0;
  const double fb = CombFeedback(*this);
  return std::min(4.0, COMB_LENGTHS[3] / 44100.0 * 3.0 / -std::log10(fb));
}

void ApplyEcho(PcmBuffer& send, const EchoParams& echo, bool loop) {
  if (!echo.enabled()) {
    std::fill(send.samples.begin(), send.samples.end(), 0.0f);
    return;
  }
  const size_t frames = send.frames();
  const int ch = send.channels;
  // At least one frame, because the position wraps modulo `d`.
  const size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(echo.delay * send.rate)));
  const float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
  std::vector<float> line(d * ch, 0.0f), damp(ch, 0.0f), out(send.samples.size(), 0.0f);
  size_t pos = 0;
  const int passes = WarmPasses(loop, echo.delay, send) + 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t n = 0; n < frames; ++n) {
      for (int c = 0; c < ch; ++c) {
        // Each cell holds what was written `d` frames ago, so it must be read before it is
        // overwritten. Damping acts only on what is fed back: the first repeat is heard
        // unfiltered, the second filtered once.
        float& cell = line[pos * ch + c];
        const float y = cell;
        // Repeats lose their top end, as echoes off real walls do.
        damp[c] += 0.45f * (y - damp[c]);
        cell = send.samples[n * ch + c] + fb * damp[c];
        // Output goes to a separate buffer because every pass has to read the untouched input
        // again.
        if (pass == passes - 1) out[n * ch + c] = y * echo.mix;
      }
      pos = (pos + 1) % d;
    }
  }
  send.samples.swap(out);
}

void ApplyReverb(PcmBuffer& send, const ReverbParams& reverb, bool loop) {
  if (!reverb.enabled()) {
    std::fill(send.samples.begin(), send.samples.end(), 0.0f);
    return;
  }
  const size_t frames = send.frames();
  const int ch = send.channels;
  const double scale = send.rate / 44100.0;
  const float fb = CombFeedback(reverb);
  const float damping = std::clamp(reverb.damping, 0.0f, 0.95f);
  struct Line {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  std::vector<Line> combs(4 * ch), allpasses(2 * ch);
  for (int c = 0; c < ch; ++c) {
    // Lengths are scaled to keep the same delay in seconds: 1116 samples at 44.1 kHz become 1214
    // at 48 kHz.
    for (int i = 0; i < 4; ++i) combs[c * 4 + i].buf.assign(static_cast<size_t>((COMB_LENGTHS[i] + c * STEREO_SPREAD) * scale), 0.0f);
    for (int i = 0; i < 2; ++i) allpasses[c * 2 + i].buf.assign(static_cast<size_t>((ALLPASS_LENGTHS[i] + c * STEREO_SPREAD) * scale), 0.0f);
  }
  std::vector<float> out(send.samples.size(), 0.0f);
  const int passes = WarmPasses(loop, reverb.Tail(), send) + 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t n = 0; n < frames; ++n) {
      for (int c = 0; c < ch; ++c) {
        // Scaled down because the combs build up: at size 1 a steady input grows fiftyfold in each
        // of the four.
        const float x = send.samples[n * ch + c] * 0.05f;
        float sum = 0;
        for (int i = 0; i < 4; ++i) {
          Line& l = combs[c * 4 + i];
          const float y = l.buf[l.pos];
          // A low-pass inside the loop, so high notes fade sooner than low ones. Its gain never
          // exceeds 1, which leaves `fb` in charge of the decay.
          l.store = y * (1.0f - damping) + l.store * damping;
          l.buf[l.pos] = x + l.store * fb;
          l.pos = (l.pos + 1) % l.buf.size();
          sum += y;
        }
        // These run in series, smearing the summed combs into denser echoes.
        for (int i = 0; i < 2; ++i) {
          Line& l = allpasses[c * 2 + i];
          const float y = l.buf[l.pos];
          l.buf[l.pos] = sum + y * 0.5f;
          l.pos = (l.pos + 1) % l.buf.size();
          sum = y - sum;
        }
        if (pass == passes - 1) out[n * ch + c] = sum * reverb.mix;
      }
    }
  }
  send.samples.swap(out);
}

// The modulo lets an overhang longer than the loop wrap repeatedly: with 100 loop frames, frame
// 250 lands on frame 50. A shorter buffer is padded with silence, and a zero length changes
// nothing.
void FoldLoop(PcmBuffer& buffer, size_t loopFrames) {
  const size_t frames = buffer.frames();
  const int ch = buffer.channels;
  if (loopFrames == 0) return;
  for (size_t n = loopFrames; n < frames; ++n) {
    for (int c = 0; c < ch; ++c) buffer.samples[(n % loopFrames) * ch + c] += buffer.samples[n * ch + c];
  }
  buffer.samples.resize(loopFrames * ch, 0.0f);
}

void RemoveDc(PcmBuffer& buffer, bool loop) {
  const size_t frames = buffer.frames();
  const int ch = buffer.channels;
  // About 0.9979 at 44.1 kHz; closer to 1 means a lower cut-off and a longer settling time.
  const float r = static_cast<float>(1.0 - 6.283185307179586 * 15.0 / buffer.rate);
  std::vector<float> x1(ch, 0.0f), y1(ch, 0.0f);
  // A loop goes round enough times for the filter to settle (its memory is ~10 ms).
  const int passes = loop ? 1 + static_cast<int>(0.2 / std::max(1e-3, buffer.seconds())) + 1 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool keep = pass == passes - 1;
    for (size_t n = 0; n < frames; ++n) {
      for (int c = 0; c < ch; ++c) {
        float& s = buffer.samples[n * ch + c];
        const float y = s - x1[c] + r * y1[c];
        // The input must be stored before `s` is overwritten, since the next frame needs the
        // unfiltered value.
        x1[c] = s;
        y1[c] = y;
        if (keep) s = y;
      }
    }
  }
}

// The gain is the smaller of what reaches the target loudness and what the peak allows. With a
// limit of 0.9 and a peak of 0.5 the hard gain is 1.8, and 6 dB of limiter raises that cap to
// about 3.6. Empty or silent buffers are left alone and return 1.
float Normalise(PcmBuffer& buffer, float targetRms, double windowSeconds, float levelDb, float peakLimit,
                float limiterDb) {
  const size_t frames = buffer.frames();
  const int ch = buffer.channels;
  if (frames == 0) return 1;
  std::vector<double> energy(frames, 0.0);
  float peak = 0;
  for (size_t n = 0; n < frames; ++n) {
    for (int c = 0; c < ch; ++c) {
      const float s = buffer.samples[n * ch + c];
      energy[n] += static_cast<double>(s) * s / ch;
      peak = std::max(peak, std::fabs(s));
    }
  }
  if (peak <= 1e-9f) return 1;
  // Never longer than the buffer, so at least one full window is measured even for a short sound.
  const size_t window = windowSeconds > 0 ? std::min(frames, static_cast<size_t>(windowSeconds * buffer.rate) + 1) : frames;
  double sum = 0, loudest = 0;
  // A running sum: each step adds the newest frame and drops the one leaving the window, and only
  // full windows compete for loudest.
  for (size_t n = 0; n < frames; ++n) {
    sum += energy[n];
    if (n >= window) sum -= energy[n - window];
    if (n + 1 >= window) loudest = std::max(loudest, sum / window);
  }
  const double rms = std::sqrt(std::max(loudest, 1e-18));
  const double hardGain = static_cast<double>(peakLimit) / peak;
  double gain = targetRms * std::pow(10.0, levelDb / 20.0) / rms;
  gain = std::min(gain, hardGain * std::pow(10.0, std::max(0.0f, limiterDb) / 20.0));
  // Below the knee nothing changes; above it peaks bend smoothly towards the limit.
  const double knee = 0.75 * peakLimit, room = peakLimit - knee;
  for (float& s : buffer.samples) {
    double x = s * gain;
    // The curve meets the knee with slope 1, so there is no corner. With a limit of 0.9 the knee
    // is 0.675, and a sample at 1.2 comes out near 0.896.
    if (gain > hardGain && std::fabs(x) > knee) x = std::copysign(knee + room * std::tanh((std::fabs(x) - knee) / room), x);
    s = static_cast<float>(x);
  }
  return static_cast<float>(gain);
}

// Keeps up to 10 ms after the last frame above the threshold, so a quiet tail is not cut dead.
void TrimEnd(PcmBuffer& buffer, float threshold, double fadeSeconds) {
  const int ch = buffer.channels;
  size_t last = 0;
  for (size_t i = 0; i < buffer.samples.size(); ++i) {
    if (std::fabs(buffer.samples[i]) > threshold) last = i / ch + 1;
  }
  const size_t keep = std::min(buffer.frames(), last + static_cast<size_t>(0.01 * buffer.rate));
  buffer.samples.resize(keep * ch);
  const size_t fade = std::min(keep, static_cast<size_t>(fadeSeconds * buffer.rate));
  for (size_t k = 0; k < fade; ++k) {
    // Counts back from the end, so the very last frame gets gain 0; a four-frame fade ends 0.75,
    // 0.5, 0.25, 0.
    const float g = static_cast<float>(k) / static_cast<float>(fade);
    for (int c = 0; c < ch; ++c) buffer.samples[(keep - 1 - k) * ch + c] *= g;
  }
}

}  // namespace soundgen
