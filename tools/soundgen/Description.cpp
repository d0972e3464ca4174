/*
 * Turns parsed JSON into Instrument, EchoParams and ReverbParams values, and throws
 * DescriptionError at the first mistake it finds. A reader passes its place down as `where`,
 * extended by At for a nested field or list item, so the message can name the exact spot.
 * CheckKeys refuses misspelt fields, and Number supplies fallbacks and ranges. ReadInstrument does
 * not check its own top-level keys, because callers may allow extra ones; they have to run
 * CheckKeys themselves with INSTRUMENT_KEYS plus their additions.
 */
#include "Description.h"

#include <algorithm>
#include <map>

#include "Notation.h"

namespace soundgen {

// A field added to ReadInstrument has to be added here too, or callers that check against this
// list will refuse it. ReadInstrument reads all of these except "about".
const std::vector<std::string> INSTRUMENT_KEYS = {
    "wave", "osc", "envelope", "gain", "pan", "filters", "lowpass", "highpass", "formants",
    "vibrato", "bend", "pitch", "length", "gate", "echoSend", "reverbSend", "about"};

namespace {

// Joins a place and a field: "layers[1]" and "gain" give "layers[1].gain". At the top level, where
// the place is empty, the field stands alone without a leading dot.
std::string At(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// A value that is not a string and a name not in the table both fall through to the same error.
Wave ReadWave(const Json& v, const std::string& where) {
  static const std::map<std::string, Wave> WAVES = {{"sine", Wave::Sine},         {"square", Wave::Square},
                                                    {"saw", Wave::Saw},           {"triangle", Wave::Triangle},
                                                    {"noise", Wave::Noise},       {"pluck", Wave::Pluck}};
  if (v.is_string()) {
    auto it = WAVES.find(v.get<std::string>());
    if (it != WAVES.end()) return it->second;
  }
  throw DescriptionError(where + ": expected one of sine, square, saw, triangle, noise, pluck");
}

// Reads one entry of an "osc" list. Only the wave is required; the other fields fall back to the
// values given here.
OscillatorParams ReadOscillator(const Json& o, const std::string& where) {
  CheckKeys(o, {"wave", "gain", "detune", "octave", "duty", "fm", "damping", "brightness"}, where);
  OscillatorParams s;
  if (!o.contains("wave")) throw DescriptionError(where + ": an oscillator needs a wave");
  s.wave = ReadWave(o["wave"], At(where, "wave"));
  s.gain = Number(o, "gain", 1, 0, 4, where);
  s.detuneCents = Number(o, "detune", 0, -1200, 1200, where);
  // The cast drops any fraction towards zero, so 1.7 becomes 1 and -1.7 becomes -1.
  s.octave = static_cast<int>(Number(o, "octave", 0, -4, 4, where));
  s.duty = Number(o, "duty", 0.5f, 0.05f, 0.95f, where);
  s.damping = Number(o, "damping", 0.996f, 0.5f, 0.99999f, where);
  s.brightness = Number(o, "brightness", 0.7f, 0.05f, 1, where);
  if (o.contains("fm")) {
    const Json& fm = Object(o, "fm", where);
    const std::string w = At(where, "fm");
    CheckKeys(fm, {"ratio", "index", "decay"}, w);
    s.fmRatio = Number(fm, "ratio", 1, 0.01f, 32, w);
    s.fmIndex = Number(fm, "index", 1, 0, 50, w);
    s.fmDecay = Number(fm, "decay", 0, 0, 30, w);
  }
  return s;
}

// Accepts either a bare cut-off or an object. `type` is the caller's default, which an explicit
// "type" field overrides.
FilterParams ReadFilter(const Json& f, FilterType type, const std::string& where) {
  FilterParams s;
  s.type = type;
  if (f.is_number()) {
    // Wrapping the bare number in an object lets Number apply the same range check as the long
    // form. The temporary may die at once because Number returns by value.
    s.freq = Number(Json{{"freq", f}}, "freq", 1000, 10, 20000, where);
    return s;
  }
  if (!f.is_object()) throw DescriptionError(where + ": expected a cut-off in Hz or {freq, to, q}");
  CheckKeys(f, {"type", "freq", "to", "q", "gain"}, where);
  if (f.contains("type")) {
    const std::string t = f["type"].is_string() ? f["type"].get<std::string>() : "";
    if (t == "lowpass") s.type = FilterType::LowPass;
    else if (t == "highpass") s.type = FilterType::HighPass;
    else if (t == "bandpass") s.type = FilterType::BandPass;
    else throw DescriptionError(At(where, "type") + ": expected lowpass, highpass or bandpass");
  }
  s.freq = Number(f, "freq", 1000, 10, 20000, where);
  // Zero means no sweep: FilterChain moves the cut-off only when freqEnd is above 0.
  s.freqEnd = Number(f, "to", 0, 0, 20000, where);
  s.q = Number(f, "q", 0.707f, 0.1f, 50, where);
  s.gain = Number(f, "gain", 1, 0, 8, where);
  return s;
}

}  // namespace

// Also rejects anything that is not an object, so readers that call this first can look fields up
// by name afterwards. An empty place is reported as "description".
void CheckKeys(const Json& object, const std::vector<std::string>& allowed, const std::string& where) {
  if (!object.is_object()) throw DescriptionError((where.empty() ? "description" : where) + ": expected an object");
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      throw DescriptionError(At(where, it.key()) + ": unknown field");
    }
  }
}

// The field must exist, since at() would otherwise throw the JSON library's own exception without
// the place; callers test contains() first. The result refers into `parent` and is valid only as
// long as it is.
const Json& Object(const Json& parent, const char* key, const std::string& where) {
  const Json& v = parent.at(key);
  if (!v.is_object()) throw DescriptionError(At(where, key) + ": expected an object");
  return v;
}

// A missing field gives the fallback, which is not range-checked. A field that is present must be
// a number in range; nothing is clamped silently.
float Number(const Json& object, const char* key, float fallback, float min, float max, const std::string& where) {
  if (!object.contains(key)) return fallback;
  const Json& v = object[key];
  if (!v.is_number()) throw DescriptionError(At(where, key) + ": expected a number");
  const double d = v.get<double>();
  // Written as a negated test so that a NaN, which fails both comparisons, is rejected as well.
  if (!(d >= min && d <= max)) {
    throw DescriptionError(At(where, key) + ": " + v.dump() + " is outside [" + Json(min).dump() + ", " +
                           Json(max).dump() + "]");
  }
  return static_cast<float>(d);
}

// A number outside the range and a name NoteFrequency cannot read both reach the single error at
// the end.
double Pitch(const Json& value, const std::string& where) {
  if (value.is_number()) {
    const double hz = value.get<double>();
    if (hz >= 10 && hz <= 20000) return hz;
  } else if (value.is_string()) {
    double hz = 0;
    if (NoteFrequency(value.get<std::string>(), hz)) return hz;
  }
  throw DescriptionError(where + ": expected a frequency in Hz (10 to 20000) or a note name such as \"A4\"");
}

// Reads the oscillators first, then fills in the rest. Optional blocks such as vibrato or bend
// leave the Instrument defaults in place when absent; the fallbacks below apply only inside a
// block that is present.
Instrument ReadInstrument(const Json& o, const std::string& where) {
  Instrument in;
  if (o.contains("osc")) {
    const Json& list = o["osc"];
    // An empty list is refused here, so a non-empty `in.oscillators` after this block proves that
    // "osc" was given. The test for "wave" and "osc" together relies on that, and so on this
    // order.
    if (!list.is_array() || list.empty()) throw DescriptionError(At(where, "osc") + ": expected a list of oscillators");
    for (size_t i = 0; i < list.size(); ++i) in.oscillators.push_back(ReadOscillator(list[i], At(where, "osc[" + std::to_string(i) + "]")));
  }
  if (o.contains("wave")) {
    if (!in.oscillators.empty()) throw DescriptionError(where + ": give either wave or osc, not both");
    // The short form makes one oscillator and leaves its other settings at the OscillatorParams
    // defaults.
    OscillatorParams s;
    s.wave = ReadWave(o["wave"], At(where, "wave"));
    in.oscillators.push_back(s);
  }
  if (in.oscillators.empty()) throw DescriptionError(where + ": needs a wave or an osc list");
  if (o.contains("envelope")) {
    const Json& e = o["envelope"];
    const std::string w = At(where, "envelope");
    if (e.is_array()) {
      // Types are checked before conversion because get<float>() on a non-number would throw a
      // library error that lacks the place.
      if (e.size() != 4 || !std::all_of(e.begin(), e.end(), [](const Json& x) { return x.is_number(); })) {
        throw DescriptionError(w + ": expected [attack, decay, sustain, release]");
      }
      in.envelope = {e[0].get<float>(), e[1].get<float>(), e[2].get<float>(), e[3].get<float>()};
      if (in.envelope.attack < 0 || in.envelope.decay < 0 || in.envelope.release < 0 || in.envelope.sustain < 0 ||
          in.envelope.sustain > 1) {
        throw DescriptionError(w + ": times must not be negative and the sustain level is in [0, 1]");
      }
    } else {
      CheckKeys(e, {"attack", "decay", "sustain", "release"}, w);
      // Each fallback is the value already in the struct, so {"release": 0.5} changes the release
      // and keeps the default attack, decay and sustain.
      in.envelope.attack = Number(e, "attack", in.envelope.attack, 0, 30, w);
      in.envelope.decay = Number(e, "decay", in.envelope.decay, 0, 30, w);
      in.envelope.sustain = Number(e, "sustain", in.envelope.sustain, 0, 1, w);
      in.envelope.release = Number(e, "release", in.envelope.release, 0, 30, w);
    }
  }
  in.gain = Number(o, "gain", 1, 0, 8, where);
  in.pan = Number(o, "pan", 0, -1, 1, where);
  if (o.contains("formants")) {
    const Json& list = o["formants"];
    if (!list.is_array()) throw DescriptionError(At(where, "formants") + ": expected a list of [Hz, q, gain]");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string w = At(where, "formants[" + std::to_string(i) + "]");
      const Json& f = list[i];
      if (!f.is_array() || f.size() != 3) throw DescriptionError(w + ": expected [Hz, q, gain]");
      // Rebuilding the triple as a filter object reuses ReadFilter's checks: [700, 8, 1] becomes a
      // band-pass at 700 Hz with q 8 and gain 1, and a bad q is reported as "formants[0].q".
      in.formants.push_back(ReadFilter(Json{{"type", "bandpass"}, {"freq", f[0]}, {"q", f[1]}, {"gain", f[2]}},
                                       FilterType::BandPass, w));
    }
  }
  // The order of these three blocks is the order in which the sound passes through the filters:
  // high-pass, low-pass, then the list as written. List entries without a type are low-pass.
  if (o.contains("highpass")) in.filters.push_back(ReadFilter(o["highpass"], FilterType::HighPass, At(where, "highpass")));
  if (o.contains("lowpass")) in.filters.push_back(ReadFilter(o["lowpass"], FilterType::LowPass, At(where, "lowpass")));
  if (o.contains("filters")) {
    const Json& list = o["filters"];
    if (!list.is_array()) throw DescriptionError(At(where, "filters") + ": expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      in.filters.push_back(ReadFilter(list[i], FilterType::LowPass, At(where, "filters[" + std::to_string(i) + "]")));
    }
  }
  if (o.contains("vibrato")) {
    const Json& v = Object(o, "vibrato", where);
    const std::string w = At(where, "vibrato");
    CheckKeys(v, {"rate", "depth", "delay"}, w);
    in.vibratoRate = Number(v, "rate", 5, 0.1f, 40, w);
    in.vibratoCents = Number(v, "depth", 20, 0, 1200, w);
    in.vibratoDelay = Number(v, "delay", 0, 0, 10, w);
  }
  if (o.contains("bend")) {
    const Json& b = Object(o, "bend", where);
    const std::string w = At(where, "bend");
    CheckKeys(b, {"semitones", "time"}, w);
    in.bendSemitones = Number(b, "semitones", 12, -48, 48, w);
    in.bendTime = Number(b, "time", 0.05f, 0.001f, 10, w);
  }
  if (o.contains("pitch")) in.fixedFreq = static_cast<float>(Pitch(o["pitch"], At(where, "pitch")));
  // Zero leaves the length to the note. HeldTime then multiplies it by the gate, so 0.5 holds a
  // note for half its length and 2 lets it overlap what follows.
  in.fixedLength = Number(o, "length", 0, 0, 30, where);
  in.gateFraction = Number(o, "gate", 1, 0.01f, 4, where);
  in.echoSend = Number(o, "echoSend", 1, 0, 2, where);
  in.reverbSend = Number(o, "reverbSend", 1, 0, 2, where);
  return in;
}

// An empty object still switches the echo on, with a delay of 0.2 s, whereas a default EchoParams
// has delay 0 and is off.
EchoParams ReadEcho(const Json& o, const std::string& where) {
  CheckKeys(o, {"delay", "feedback", "mix"}, where);
  EchoParams e;
  e.delay = Number(o, "delay", 0.2f, 0.001f, 4, where);
  e.feedback = Number(o, "feedback", 0.3f, 0, 0.95f, where);
  e.mix = Number(o, "mix", 0.3f, 0, 2, where);
  return e;
}

// As with the echo, an empty object switches the reverb on, because the mix falls back to 0.3 here
// and to 0 in the struct.
ReverbParams ReadReverb(const Json& o, const std::string& where) {
  CheckKeys(o, {"mix", "size", "damping"}, where);
  ReverbParams r;
  r.mix = Number(o, "mix", 0.3f, 0, 2, where);
  r.size = Number(o, "size", 0.5f, 0, 1, where);
  r.damping = Number(o, "damping", 0.4f, 0, 0.95f, where);
  return r;
}

}  // namespace soundgen
