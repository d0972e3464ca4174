/*
 * Bakes a single sound effect to mono from layers of notes and, if wanted, a spoken phrase. The
 * Read functions check the JSON and turn it into plain structs; BakeSound renders these into a
 * Mixdown and then sets level and length. Missing speech is not an error: the fallback layers join
 * the others and a notice tells the caller.
 */
#include "SoundBaker.h"

#include <algorithm>
#include <cmath>

#include "Mixdown.h"
#include "Notation.h"
#include "Speech.h"

namespace soundgen {
namespace {

// Loudest tenth of a second of a sound at -12 dBFS, peaks kept under -1 dBFS.
constexpr float SOUND_RMS = 0.25f;
constexpr double SOUND_WINDOW = 0.1;
constexpr float PEAK_LIMIT = 0.89f;

// Note times count from the start of the sound; the layer's own start is already added in.
struct Layer {
  Instrument instrument;
  std::vector<NoteEvent> notes;
};

std::vector<std::pair<double, double>> ReadPitchCurve(const Json& v, double length, const std::string& where) {
  // A lone pitch becomes a curve with one point, which is a steady pitch.
  if (!v.is_array()) return {{0.0, Pitch(v, where)}};
  std::vector<std::pair<double, double>> curve;
  double last = -1;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string w = where + "[" + std::to_string(i) + "]";
    const Json& p = v[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number()) throw DescriptionError(w + ": expected [seconds, pitch]");
    const double t = p[0].get<double>();
    // Points may lie past the written length, by up to 30 s: a layer of 0.2 s takes times up to
    // 30.2.
    if (t < last || t > length + 30) throw DescriptionError(w + ": times must rise and stay near the layer");
    last = t;
    curve.emplace_back(t, Pitch(p[1], w));
  }
  if (curve.empty()) throw DescriptionError(where + ": an empty pitch curve");
  return curve;
}

Layer ReadLayer(const Json& o, const std::string& where) {
  // A layer keeps its instrument settings and its note settings in one object, so the check needs
  // both sets of keys.
  std::vector<std::string> keys = INSTRUMENT_KEYS;
  keys.insert(keys.end(), {"start", "duration", "freq", "velocity", "notes", "step"});
  CheckKeys(o, keys, where);
  Layer layer;
  layer.instrument = ReadInstrument(o, where);
  const double start = Number(o, "start", 0, 0, 60, where);
  const float velocity = Number(o, "velocity", 1, 0, 4, where);
  if (o.contains("notes")) {
    if (o.contains("freq") || o.contains("duration")) {
      throw DescriptionError(where + ": give either notes (with step) or freq and duration");
    }
    const double step = Number(o, "step", 0.08f, 0.005f, 10, where);
    std::vector<PatternStep> steps;
    std::string error;
    if (!o["notes"].is_string() || !ParsePattern(o["notes"].get<std::string>(), steps, error)) {
      throw DescriptionError(where + ".notes: " + (error.empty() ? "expected a pattern text" : error));
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].kind != PatternStep::Hit) continue;
      // Holds are counted up to the end of the pattern, which does not repeat here. With start 0.5
      // and step 0.08, "C4 - . E4" plays C4 at 0.5 for 0.16 s and E4 at 0.74.
      size_t held = 1;
      while (i + held < steps.size() && steps[i + held].kind == PatternStep::Hold) ++held;
      std::vector<double> freqs = steps[i].freqs;
      if (freqs.empty()) freqs.push_back(440.0);  // an "x": the instrument's own pitch, if it has one
      // A chord becomes one event per note, all with the same start and length.
      for (double f : freqs) {
        NoteEvent e;
        e.start = start + i * step;
        e.length = held * step;
        e.pitch = {{0.0, f}};
        e.velocity = velocity * steps[i].velocity;
        layer.notes.push_back(e);
      }
    }
  } else {
    NoteEvent e;
    e.start = start;
    e.length = Number(o, "duration", 0.2f, 0.001f, 60, where);
    // The length has to be set by now, as it bounds the times of the curve.
    e.pitch = o.contains("freq") ? ReadPitchCurve(o["freq"], e.length, where + ".freq") : std::vector<std::pair<double, double>>{{0.0, 440.0}};
    e.velocity = velocity;
    layer.notes.push_back(e);
  }
  return layer;
}

std::vector<Layer> ReadLayers(const Json& d, const char* key) {
  std::vector<Layer> layers;
  // A missing key is no error here; BakeSound decides whether a sound without layers will do.
  if (!d.contains(key)) return layers;
  const Json& list = d[key];
  if (!list.is_array()) throw DescriptionError(std::string(key) + ": expected a list of layers");
  for (size_t i = 0; i < list.size(); ++i) layers.push_back(ReadLayer(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
  return layers;
}

SpeechParams ReadSpeech(const Json& o) {
  const std::string where = "speech";
  CheckKeys(o, {"text", "voice", "speed", "pitch", "start", "gain"}, where);
  SpeechParams s;
  if (!o.contains("text") || !o["text"].is_string() || o["text"].get<std::string>().empty()) {
    throw DescriptionError("speech.text: expected the words to say");
  }
  s.text = o["text"].get<std::string>();
  if (o.contains("voice")) {
    if (!o["voice"].is_string()) throw DescriptionError("speech.voice: expected a voice name");
    s.voice = o["voice"].get<std::string>();
  }
  s.speed = static_cast<int>(Number(o, "speed", 160, 80, 450, where));
  s.pitch = static_cast<int>(Number(o, "pitch", 50, 0, 99, where));
  s.start = Number(o, "start", 0, 0, 10, where);
  s.gain = Number(o, "gain", 1, 0, 4, where);
  return s;
}

}  // namespace

PcmBuffer BakeSound(const Json& d, const BakeOptions& options, std::vector<std::string>& notices) {
  CheckKeys(d, {"kind", "about", "layers", "speech", "fallback", "echo", "reverb", "loop", "length", "level"}, "");
  std::vector<Layer> layers = ReadLayers(d, "layers");
  const bool loop = d.value("loop", false);
  const double length = Number(d, "length", 0, 0, 60, "");
  // A length of 0 would reach Finish as zero loop frames, which means no loop at all.
  if (loop && length <= 0) throw DescriptionError("length: a looping sound needs its length in seconds");
  const EchoParams echo = d.contains("echo") ? ReadEcho(Object(d, "echo", ""), "echo") : EchoParams{};
  const ReverbParams reverb = d.contains("reverb") ? ReadReverb(Object(d, "reverb", ""), "reverb") : ReverbParams{};
  const float level = Number(d, "level", 0, -40, 20, "");

  Mixdown mix(1);
  if (d.contains("speech")) {
    const SpeechParams speech = ReadSpeech(Object(d, "speech", ""));
    // Read even when the speech works, so a mistake in the fallback shows up on machines that have
    // the voice too.
    std::vector<Layer> fallback = ReadLayers(d, "fallback");
    std::vector<float> voice;
    std::string error;
    if (options.espeak.empty()) {
      error = "espeak-ng is not installed";
    } else if (Speak(options.espeak, speech, options.scratchFile, SAMPLE_RATE, voice, error)) {
      // Mixdown::Add takes no gain, so it is applied to the samples themselves.
      for (float& s : voice) s *= speech.gain;
      mix.Add(voice, static_cast<size_t>(speech.start * SAMPLE_RATE), 0, 1, 1);
    }
    // Testing the samples covers a missing program as well as speech that came out empty.
    if (voice.empty()) {
      notices.push_back("\"" + speech.text + "\" is not spoken (" + error + "): the jingle alone is used");
      layers.insert(layers.end(), fallback.begin(), fallback.end());
    }
  } else if (d.contains("fallback")) {
    throw DescriptionError("fallback: only used with speech");
  }
  // Speech alone is enough for a sound, which is why the mix is looked at too.
  if (layers.empty() && mix.frames() == 0) throw DescriptionError("layers: a sound needs at least one layer");

  uint32_t seed = options.seed;
  for (const Layer& layer : layers) {
    for (const NoteEvent& note : layer.notes) {
      // Steps once per note across all layers, so the notes get differing noise and the same
      // options give the same result. Adding or removing a note changes the seeds of those after
      // it.
      seed = seed * 1664525u + 1013904223u;
      const std::vector<float> samples = RenderNote(layer.instrument, note, SAMPLE_RATE, seed);
      mix.Add(samples, static_cast<size_t>(std::llround(note.start * SAMPLE_RATE)), 0, layer.instrument.echoSend,
              layer.instrument.reverbSend);
    }
  }
  // A length without a loop is not passed on; it is applied by the resize further down.
  const size_t loopFrames = loop ? static_cast<size_t>(std::llround(length * SAMPLE_RATE)) : 0;
  PcmBuffer out = mix.Finish(echo, reverb, loopFrames);
  // The offset goes first, as it would otherwise count towards the loudness that Normalise
  // measures.
  RemoveDc(out, loop);
  Normalise(out, SOUND_RMS, SOUND_WINDOW, level, PEAK_LIMIT);
  // A loop is left untrimmed, since cutting or fading its end would break the join with its start.
  if (!loop) {
    if (length > 0) {
      // One channel, so samples equal frames: 1.5 s is 66150. A shorter sound is padded with
      // silence, a longer one cut. The level was set before this, on the full sound with its tail.
      out.samples.resize(static_cast<size_t>(std::llround(length * SAMPLE_RATE)), 0.0f);
      TrimEnd(out, -1.0f, 0.005);  // keeps the length, fades the cut
    } else {
      // 0.0005 of full scale is about -66 dB. Trimming after Normalise ties it to the final level,
      // not to how loud the layers were mixed.
      TrimEnd(out, 0.0005f, 0.005);
    }
  }
  return out;
}

}  // namespace soundgen
