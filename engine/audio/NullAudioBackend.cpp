/*
 * Simulates playback by keeping a position per voice and moving it forward in Update, which must
 * run each frame for clips to advance or end. Play, Stop, Pause and Seek only change the stored
 * state, and calls with an unknown voice id do nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace eng {

int NullAudioBackend::CreateVoice() {
  // Ids only go up and are not reused, so the id of a destroyed voice never reaches a newer one.
  const int id = mNext++;
  mVoices[id] = Voice{};
  return id;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
  auto it = mVoices.find(voice);
  return it == mVoices.end() ? nullptr : &it->second;
}

void NullAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float start) {
  auto it = mVoices.find(voice);
  if (it == mVoices.end()) return;  // destroyed or never created
  Voice& v = it->second;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  // The comparison also turns NaN into 0.
  v.position = start > 0 ? start : 0;
  v.playing = clip != nullptr;
  v.paused = false;
  // Counts calls on an existing voice, even with a null clip or a start past the end.
  ++v.plays;
  // As the mixer does: a loop starts within the clip, anything else past its end is over.
  if (clip && clip->length > 0 && v.position >= clip->length) {
    if (loop) {
      // Starting a 3 second loop at 7 gives position 1.
      v.position = std::fmod(v.position, clip->length);
    } else {
      v.playing = false;
      v.position = 0;
    }
  }
}

void NullAudioBackend::Stop(int voice) {
  auto it = mVoices.find(voice);
  if (it == mVoices.end()) return;
  it->second.playing = false;
  it->second.paused = false;
  it->second.position = 0;
}

void NullAudioBackend::Pause(int voice) {
  auto it = mVoices.find(voice);
  // Only a playing voice can be paused, so the flag cannot linger on a stopped one.
  if (it != mVoices.end() && it->second.playing) it->second.paused = true;
}

void NullAudioBackend::Resume(int voice) {
  auto it = mVoices.find(voice);
  if (it != mVoices.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  auto it = mVoices.find(voice);
  if (it != mVoices.end()) it->second.volume = volume;
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
  auto it = mVoices.find(voice);
  if (it != mVoices.end()) it->second.loop = loop;
}

void NullAudioBackend::Seek(int voice, float seconds) {
  auto it = mVoices.find(voice);
  // A position past the end is stored as it is; the next Update of a playing voice wraps it or
  // ends the playback.
  if (it != mVoices.end()) it->second.position = seconds < 0 ? 0 : seconds;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && v->playing && !v->paused;
}

float NullAudioBackend::Position(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

void NullAudioBackend::Update(float dt) {
  for (auto& [id, v] : mVoices) {
    if (!v.playing || v.paused || !v.clip) continue;
    v.position += dt;
    const float len = v.clip->length;
    if (v.position >= len) {
      // A clip of length 0 ends even when looping, since fmod by zero would make the position NaN.
      // Otherwise the overshoot is kept: 3.25 in a 3 second loop becomes 0.25.
      if (v.loop && len > 0) {
        v.position = std::fmod(v.position, len);
      } else {
        v.playing = false;
        v.position = 0;
      }
    }
  }
}

int NullAudioBackend::playCount(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->plays : 0;
}

float NullAudioBackend::volume(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0;
}

}  // namespace eng
