/*
 * Keeps the clip, volume and loop flag in the component and passes them to a backend voice that is
 * created by the first Play with a clip. Until then mVoice is 0 and the setters only store their
 * values, which Play hands over later. The voice is reused from play to play and given back in the
 * destructor.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

namespace eng {

ENG_REGISTER(AudioSource)

AudioSource::~AudioSource() {
  // The engine may already be gone at this point, and its backend with it.
  Engine* e = Engine::Current();
  if (mVoice && e) e->audio().backend().DestroyVoice(mVoice);
}

void AudioSource::Describe(FieldVisitor& v) {
  v.Field("clip", mClipPath);
  v.Field("volume", mVolume);
  v.Field("loop", mLoop);
  v.Field("priority", priority);
  v.Field("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
  // A clip set before Awake is kept. Loading has to come before Play, which does nothing without a
  // clip.
  if (!mClipPath.empty() && !mClip) SetClip(mClipPath);
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  if (mVoice) Engine::Current()->audio().backend().Stop(mVoice);
}

int AudioSource::EnsureVoice() {
  if (!mVoice) mVoice = Engine::Current()->audio().backend().CreateVoice();
  return mVoice;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // A voice that is already playing keeps its old clip until the next Play.
  mClip = std::move(clip);
  mClipPath = mClip ? mClip->name : std::string();
}

void AudioSource::SetClip(const std::string& resourcePath) {
  mClipPath = resourcePath;
  mClip = Engine::Current()->audio().LoadClip(resourcePath);
}

void AudioSource::SetVolume(float v) {
  mVolume = v < 0 ? 0 : (v > 1 ? 1 : v);
  if (mVoice) Engine::Current()->audio().backend().SetVolume(mVoice, mVolume);
}

void AudioSource::SetLoop(bool loop) {
  mLoop = loop;
  if (mVoice) Engine::Current()->audio().backend().SetLoop(mVoice, loop);
}

void AudioSource::Play() {
  if (!mClip) return;
  Engine::Current()->audio().backend().Play(EnsureVoice(), mClip, mVolume, mLoop, 0);
}

void AudioSource::Stop() {
  if (mVoice) Engine::Current()->audio().backend().Stop(mVoice);
}

void AudioSource::Pause() {
  if (mVoice) Engine::Current()->audio().backend().Pause(mVoice);
}

void AudioSource::UnPause() {
  if (mVoice) Engine::Current()->audio().backend().Resume(mVoice);
}

bool AudioSource::isPlaying() const { return mVoice && Engine::Current()->audio().backend().IsPlaying(mVoice); }

float AudioSource::time() const { return mVoice ? Engine::Current()->audio().backend().Position(mVoice) : 0; }

void AudioSource::SetTime(float seconds) {
  // Without a voice the position is dropped, and Play starts from 0 anyway.
  if (mVoice) Engine::Current()->audio().backend().Seek(mVoice, seconds);
}

}  // namespace eng
