/*
 * Renders one note to a mono buffer. For each frame RenderNote works out the pitch, sums the
 * oscillators, passes them through the parallel formants and the serial filters, and scales by
 * gain, velocity and envelope. HeldTime sets the gate and RenderedTime adds the release. Pan and
 * the echo and reverb sends are not applied here.
 */
#include "Instrument.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

// Glides by ratio, so halfway from 220 to 880 Hz is 440. Points must be in time order with
// positive frequencies; outside them the end values hold.
double PitchAt(const std::vector<std::pair<double, double>>& curve, double t) {
  if (curve.empty()) return 440.0;
  if (t <= curve.front().first) return curve.front().second;
  for (size_t i = 1; i < curve.size(); ++i) {
    if (t <= curve[i].first) {
      const auto& [t0, f0] = curve[i - 1];
      const auto& [t1, f1] = curve[i];
      const double u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
      return f0 * std::pow(f1 / f0, u);
    }
  }
  return curve.back().second;
}

// Keeps a reference to the parameters, so the vector passed in must outlive the chain.
class FilterChain {
 public:
  FilterChain(const std::vector<FilterParams>& params, double rate, double duration)
      : mParams(params), mRate(rate), mDuration(duration), mFilters(params.size()) {
    for (size_t i = 0; i < params.size(); ++i) Tune(i, 0);
  }
  // Sweeping filters are retuned every few samples; that is far below hearing.
  void Retune(double t) {
    for (size_t i = 0; i < mParams.size(); ++i) {
      if (mParams[i].freqEnd > 0) Tune(i, t);
    }
  }
  float Series(float x) {
    for (auto& f : mFilters) x = f.Process(x);
    return x;
  }
  float Parallel(float x) {
    float sum = 0;
    for (size_t i = 0; i < mFilters.size(); ++i) sum += mParams[i].gain * mFilters[i].Process(x);
    return sum;
  }
  bool empty() const { return mFilters.empty(); }

 private:
  void Tune(size_t i, double t) {
    const FilterParams& s = mParams[i];
    double f = s.freq;
    // Sweeps evenly in octaves: from 200 to 3200 Hz, half the duration gives 800.
    if (s.freqEnd > 0 && mDuration > 0) f = s.freq * std::pow(s.freqEnd / s.freq, std::min(1.0, t / mDuration));
    mFilters[i].Set(s.type, f, s.q, mRate);
  }
  const std::vector<FilterParams>& mParams;
  double mRate, mDuration;
  std::vector<Biquad> mFilters;
};

}  // namespace

double HeldTime(const Instrument& in, const NoteEvent& note) {
  return in.fixedLength > 0 ? in.fixedLength : note.length * in.gateFraction;
}

double RenderedTime(const Instrument& in, const NoteEvent& note) {
  // The floor matches the one in Envelope::Level, so the buffer ends as the level reaches zero.
  return HeldTime(in, note) + std::max(0.001f, in.envelope.release);
}

std::vector<float> RenderNote(const Instrument& in, const NoteEvent& note, int rate, uint32_t seed) {
  const double gate = HeldTime(in, note);
  const double total = RenderedTime(in, note);
  const size_t frames = static_cast<size_t>(std::ceil(total * rate));
  std::vector<float> out(frames, 0.0f);

  std::vector<Oscillator> oscs;
  std::vector<double> ratios;
  for (size_t i = 0; i < in.oscillators.size(); ++i) {
    const OscillatorParams& o = in.oscillators[i];
    // The index gives each oscillator its own seed; unsigned overflow simply wraps.
    oscs.emplace_back(o, rate, seed * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u);
    ratios.push_back(std::pow(2.0, o.octave + o.detuneCents / 1200.0));
  }
  FilterChain formants(in.formants, rate, total);
  FilterChain filters(in.filters, rate, total);
  const double amp = in.gain * note.velocity;
  for (size_t n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / rate;
    if ((n & 15) == 0) {
      formants.Retune(t);
      filters.Retune(t);
    }
    double freq = in.fixedFreq > 0 ? in.fixedFreq : PitchAt(note.pitch, t);
    if (in.bendTime > 0 && in.bendSemitones != 0) {
      // The bend starts at its full offset and relaxes to the note: 12 semitones over 0.05 s on
      // 440 Hz starts at 880 and is near 568 after 0.05 s.
      freq *= std::pow(2.0, in.bendSemitones / 12.0 * std::exp(-t / in.bendTime));
    }
    if (in.vibratoRate > 0 && in.vibratoCents > 0 && t > in.vibratoDelay) {
      // Vibrato fades in over 0.15 s after its delay, avoiding a sudden pitch step.
      const double ramp = std::min(1.0, (t - in.vibratoDelay) / 0.15);
      freq *= std::pow(2.0, ramp * in.vibratoCents / 1200.0 * std::sin(6.283185307179586 * in.vibratoRate * t));
    }
    float x = 0;
    for (size_t i = 0; i < oscs.size(); ++i) x += in.oscillators[i].gain * oscs[i].Next(freq * ratios[i], t);
    // Without formants the parallel sum would be zero and silence the note, hence the test; an
    // empty series passes the sound through.
    if (!formants.empty()) x = formants.Parallel(x);
    x = filters.Series(x);
    out[n] = static_cast<float>(x * amp * in.envelope.Level(t, gate));
  }
  return out;
}

}  // namespace soundgen
