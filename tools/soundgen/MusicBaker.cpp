/*
 * Turns the JSON description of a song into one looping stereo buffer. Instruments and patterns
 * are read into maps first, since each track refers to them by name, and every play list is then
 * laid over one grid of steps. Each hit on that grid goes through RenderNote into a Mixdown, and
 * Finish brings the mix to the loop length before offset and level are dealt with.
 */
#include "MusicBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Mixdown.h"
#include "Notation.h"

namespace soundgen {
namespace {

// Music sits under the sounds: the whole loop at -20 dBFS RMS, peaks under -1 dBFS,
// with up to 4 dB of limiting for the odd sharp pluck or drum hit.
constexpr float MUSIC_RMS = 0.1f;
// 20 * log10(0.89) is about -1.01 dB.
constexpr float PEAK_LIMIT = 0.89f;
constexpr float LIMITER_DB = 4.0f;

struct Track {
  std::string instrument;
  // The play list with repeats written out, one entry per step. Its length divides the song's step
  // count, so whole passes fill the song.
  std::vector<PatternStep> steps;
  float velocity = 1;
  // A frequency ratio, not semitones: 12 semitones are stored as 2.0, -12 as 0.5.
  double transpose = 1;
  float pan = 0;
};

// Joins the named patterns end to end. With 16-step patterns, ["A*2", "B"] gives 48 steps: A, A,
// B. An unknown name or a bad count throws with the index of the entry.
std::vector<PatternStep> ExpandPlayList(const Json& play, const std::map<std::string, std::vector<PatternStep>>& patterns,
                                        const std::string& where) {
  if (!play.is_array() || play.empty()) throw DescriptionError(where + ": expected a list of pattern names");
  std::vector<PatternStep> steps;
  for (size_t i = 0; i < play.size(); ++i) {
    const std::string w = where + "[" + std::to_string(i) + "]";
    if (!play[i].is_string()) throw DescriptionError(w + ": expected a pattern name, optionally with *count");
    std::string name = play[i].get<std::string>();
    int count = 1;
    const size_t star = name.find('*');
    if (star != std::string::npos) {
      // atoi returns 0 when no number follows the star, so "A*" fails the range check below. The
      // count has to be read before the resize cuts it off the name.
      count = std::atoi(name.c_str() + star + 1);
      name.resize(star);
      if (count < 1 || count > 256) throw DescriptionError(w + ": the repeat count must be 1 to 256");
    }
    auto it = patterns.find(name);
    if (it == patterns.end()) throw DescriptionError(w + ": no pattern named \"" + name + "\"");
    for (int k = 0; k < count; ++k) steps.insert(steps.end(), it->second.begin(), it->second.end());
  }
  return steps;
}

}  // namespace

PcmBuffer BakeMusic(const Json& d, const BakeOptions& options) {
  CheckKeys(d, {"kind", "about", "tempo", "beatsPerBar", "stepsPerBeat", "bars", "swing", "instruments", "patterns", "tracks",
                "echo", "reverb", "level"},
            "");
  const double tempo = Number(d, "tempo", 100, 30, 300, "");
  const int beatsPerBar = static_cast<int>(Number(d, "beatsPerBar", 4, 1, 16, ""));
  const int stepsPerBeat = static_cast<int>(Number(d, "stepsPerBeat", 4, 1, 12, ""));
  const int bars = static_cast<int>(Number(d, "bars", 8, 1, 64, ""));
  const double swing = Number(d, "swing", 0, 0, 0.5f, "");
  const float level = Number(d, "level", 0, -40, 20, "");
  const EchoParams echo = d.contains("echo") ? ReadEcho(Object(d, "echo", ""), "echo") : EchoParams{};
  const ReverbParams reverb = d.contains("reverb") ? ReadReverb(Object(d, "reverb", ""), "reverb") : ReverbParams{};

  std::map<std::string, Instrument> instruments;
  if (!d.contains("instruments")) throw DescriptionError("instruments: a music description needs instruments");
  const Json& ins = Object(d, "instruments", "");
  for (auto it = ins.begin(); it != ins.end(); ++it) {
    CheckKeys(it.value(), INSTRUMENT_KEYS, "instruments." + it.key());
    instruments[it.key()] = ReadInstrument(it.value(), "instruments." + it.key());
  }
  std::map<std::string, std::vector<PatternStep>> patterns;
  if (!d.contains("patterns")) throw DescriptionError("patterns: a music description needs patterns");
  const Json& pats = Object(d, "patterns", "");
  for (auto it = pats.begin(); it != pats.end(); ++it) {
    std::string error;
    // The map entry is created here and filled in place. A value that is not a string never
    // reaches ParsePattern, so error stays empty and the general message is used.
    if (!it.value().is_string() || !ParsePattern(it.value().get<std::string>(), patterns[it.key()], error)) {
      throw DescriptionError("patterns." + it.key() + ": " + (error.empty() ? "expected a pattern text" : error));
    }
  }

  const size_t songSteps = static_cast<size_t>(bars) * beatsPerBar * stepsPerBeat;
  const double stepSeconds = 60.0 / tempo / stepsPerBeat;
  // Rounded once for the whole loop, so no rounding builds up from step to step. At tempo 100 with
  // 4 steps per beat a step is 0.15 s; 8 bars of 4 beats are 128 steps, 19.2 s or 846720 frames.
  const size_t loopFrames = static_cast<size_t>(std::llround(songSteps * stepSeconds * SAMPLE_RATE));
  if (!d.contains("tracks") || !d["tracks"].is_array() || d["tracks"].empty()) {
    throw DescriptionError("tracks: expected a list of tracks");
  }
  std::vector<Track> tracks;
  for (size_t i = 0; i < d["tracks"].size(); ++i) {
    const std::string where = "tracks[" + std::to_string(i) + "]";
    const Json& t = d["tracks"][i];
    CheckKeys(t, {"instrument", "play", "velocity", "transpose", "pan", "about"}, where);
    Track track;
    track.instrument = t.value("instrument", "");
    // Checked here because the lookup by [] in the render loop would quietly add a default
    // instrument for an unknown name.
    if (!instruments.count(track.instrument)) throw DescriptionError(where + ".instrument: no instrument \"" + track.instrument + "\"");
    if (!t.contains("play")) throw DescriptionError(where + ".play: expected a list of pattern names");
    track.steps = ExpandPlayList(t["play"], patterns, where + ".play");
    // Comes before the divisibility test, which would also refuse a longer list but with a
    // misleading message: 128 % 160 is 128, not 0.
    if (track.steps.size() > songSteps) {
      throw DescriptionError(where + ".play: " + std::to_string(track.steps.size()) + " steps, longer than the " +
                             std::to_string(songSteps) + " steps of " + std::to_string(bars) + " bars");
    }
    if (songSteps % track.steps.size() != 0) {
      // A play list repeats to fill the song, so it must fit a whole number of times.
      throw DescriptionError(where + ".play: " + std::to_string(track.steps.size()) + " steps do not divide the " +
                             std::to_string(songSteps) + " steps of " + std::to_string(bars) + " bars");
    }
    track.velocity = Number(t, "velocity", 1, 0, 4, where);
    track.transpose = std::pow(2.0, Number(t, "transpose", 0, -48, 48, where) / 12.0);
    track.pan = Number(t, "pan", 0, -1, 1, where);
    tracks.push_back(std::move(track));
  }

  Mixdown mix(2);
  for (size_t ti = 0; ti < tracks.size(); ++ti) {
    const Track& track = tracks[ti];
    const Instrument& in = instruments[track.instrument];
    // A play list shorter than the song repeats to fill it.
    for (size_t i = 0; i < songSteps; ++i) {
      const PatternStep& step = track.steps[i % track.steps.size()];
      if (step.kind != PatternStep::Hit) continue;
      // Counts the hit's own step plus the holds after it, so "C4 - - ." is held for 3 steps. The
      // count runs on into the next pass of the play list, where leading holds lengthen the last
      // note of the pass before, but stops at the end of the song.
      size_t held = 1;
      while (i + held < songSteps && track.steps[(i + held) % track.steps.size()].kind == PatternStep::Hold) ++held;
      double start = i * stepSeconds;
      // Every second step of the song comes late. With swing 0.5 and steps of 0.15 s the delay is
      // 0.075 s; the written length stays the same, so the note's end moves too.
      if (i % 2 == 1) start += swing * stepSeconds;
      std::vector<double> freqs = step.freqs;
      if (freqs.empty()) {
        // An "x" or "o" carries no frequency. The instrument must then have a fixed one or consist
        // of noise alone; a single pitched oscillator without fixedFreq makes it an error.
        const bool pitched = std::any_of(in.oscillators.begin(), in.oscillators.end(),
                                         [](const OscillatorParams& o) { return o.wave != Wave::Noise; });
        if (in.fixedFreq <= 0 && pitched) {
          throw DescriptionError("tracks[" + std::to_string(ti) + "]: \"x\" on \"" + track.instrument + "\", which has no pitch of its own");
        }
        freqs.push_back(in.fixedFreq > 0 ? in.fixedFreq : 440.0);  // noise has no pitch to take
      }
      // Each note of a chord is rendered and mixed on its own, with the same start and length.
      for (size_t k = 0; k < freqs.size(); ++k) {
        NoteEvent e;
        e.start = start;
        e.length = held * stepSeconds;
        e.pitch = {{0.0, freqs[k] * track.transpose}};
        e.velocity = step.velocity * track.velocity;
        // Built from track, step and chord position, so successive hits on a track get different
        // noise while a rebake with the same options gets the same seeds. The product may wrap; it
        // is only cut to 32 bits.
        const uint32_t seed = options.seed ^ static_cast<uint32_t>(ti * 7919u + i * 104729u + k * 31u);
        // Instrument and track pan add up, so 0.8 and 0.5 end at the limit of 1.
        mix.Add(RenderNote(in, e, SAMPLE_RATE, seed), static_cast<size_t>(std::llround(start * SAMPLE_RATE)),
                std::clamp(in.pan + track.pan, -1.0f, 1.0f), in.echoSend, in.reverbSend);
      }
    }
  }
  PcmBuffer out = mix.Finish(echo, reverb, loopFrames);
  // Done before the level is set, because a constant offset would count towards the RMS.
  RemoveDc(out, true);
  Normalise(out, MUSIC_RMS, 0, level, PEAK_LIMIT, LIMITER_DB);
  return out;
}

}  // namespace soundgen
