// Whole-buffer processing after the notes are mixed: echo and reverb buses, folding a
// loop's overhang back onto its start, loudness normalisation and tidy ends.
#pragma once
#include <cstddef>

#include "PcmBuffer.h"

namespace soundgen {

struct EchoParams {
  float delay = 0;  // seconds; 0 = no echo
  float feedback = 0.3f;
  float mix = 0.3f;
  bool enabled() const { return delay > 0 && mix > 0; }
  double Tail() const;  // seconds until the repeats fade below hearing
};

struct ReverbParams {
  float mix = 0;  // 0 = no reverb
  float size = 0.5f;
  float damping = 0.4f;
  bool enabled() const { return mix > 0; }
  double Tail() const;
};

// Replaces `send` with the effect's wet output. With `loop`, the buffer is treated as
// one turn of an endless loop: it runs through twice and the second turn is kept, so
// the repeats from the end continue over the start.
void ApplyEcho(PcmBuffer& send, const EchoParams& echo, bool loop);
void ApplyReverb(PcmBuffer& send, const ReverbParams& reverb, bool loop);

// Adds everything past `loopFrames` back onto the start and cuts there: notes that
// ring over the loop point sound over the start of the next turn.
void FoldLoop(PcmBuffer& buffer, size_t loopFrames);

// Takes off any offset and sub-audible drift (a gentle 15 Hz high-pass), treating the
// buffer as one turn of a loop when `loop` is set.
void RemoveDc(PcmBuffer& buffer, bool loop);

// Scales so the loudest `windowSeconds` reach `targetRms` (raised or lowered by
// `levelDb`) without the peak passing `peakLimit`. Up to `limiterDb` of gain beyond
// that is allowed for rare sharp peaks (plucks, drum hits), which a soft limiter then
// rounds off under the limit; returns the gain used.
float Normalise(PcmBuffer& buffer, float targetRms, double windowSeconds, float levelDb, float peakLimit,
                float limiterDb = 0);

// Drops the silent end (below `threshold`) and fades the last few milliseconds out.
void TrimEnd(PcmBuffer& buffer, float threshold, double fadeSeconds);

}  // namespace soundgen
