// How one voice sounds (oscillators, envelope, filters, vowel formants, vibrato, pitch
// bend) and one note played on it (start, held time, pitch curve, velocity).
#pragma once
#include <utility>
#include <vector>

#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"

namespace soundgen {

struct FilterParams {
  FilterType type = FilterType::LowPass;
  float freq = 1000;
  float freqEnd = 0;  // swept to over the note, log-linearly; 0 = fixed
  float q = 0.707f;
  float gain = 1;     // formants only
};

struct Instrument {
  std::vector<OscillatorParams> oscillators;
  Envelope envelope;
  float gain = 1;
  float pan = 0;           // -1 left .. 1 right (music only)
  std::vector<FilterParams> filters;   // in series
  std::vector<FilterParams> formants;  // a parallel band-pass bank, applied first
  float vibratoRate = 0, vibratoCents = 0, vibratoDelay = 0;
  float bendSemitones = 0, bendTime = 0;  // starts this far off pitch, settling exponentially
  float fixedFreq = 0;     // drums: pitch regardless of the note (0 = the note's)
  float fixedLength = 0;   // drums: held time regardless of the note (0 = the note's)
  float gateFraction = 1;  // how much of the written length the key is held
  float echoSend = 1, reverbSend = 1;
};

struct NoteEvent {
  double start = 0;
  double length = 0.1;  // written length; the instrument decides the held time
  // Pitch over time as (seconds into the note, Hz), joined log-linearly; one point is
  // a steady pitch.
  std::vector<std::pair<double, double>> pitch{{0.0, 440.0}};
  float velocity = 1;
};

// Renders one note, release included, as mono samples.
std::vector<float> RenderNote(const Instrument& instrument, const NoteEvent& note, int rate, uint32_t seed);

// Held time and full rendered length of a note on an instrument.
double HeldTime(const Instrument& instrument, const NoteEvent& note);
double RenderedTime(const Instrument& instrument, const NoteEvent& note);

}  // namespace soundgen
