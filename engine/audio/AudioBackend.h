// What a sound backend does: play clips on voices (one voice per audio source),
// with volume, loop, start position and pause. The null backend keeps time only.
#pragma once
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Makes the clip playable; false when the file cannot be used.
  virtual bool Prepare(AudioClip& clip) = 0;
  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startSeconds) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void Seek(int voice, float seconds) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual float Position(int voice) const = 0;
  virtual void Update(float unscaledDeltaTime) {}
};

}  // namespace eng
