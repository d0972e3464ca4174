// A backend with no device: voices advance their position with the real frame time
// and stop at the clip's end unless looping, so playing state behaves as it would.
#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool Prepare(AudioClip& clip) override { return true; }
  int CreateVoice() override;
  void DestroyVoice(int voice) override { mVoices.erase(voice); }
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startSeconds) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetLoop(int voice, bool loop) override;
  void Seek(int voice, float seconds) override;
  bool IsPlaying(int voice) const override;
  float Position(int voice) const override;
  void Update(float unscaledDeltaTime) override;

  // How many times a voice was started (for tests).
  int playCount(int voice) const;
  float volume(int voice) const;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1, position = 0;
    bool loop = false, playing = false, paused = false;
    int plays = 0;
  };
  const Voice* Find(int voice) const;
  std::map<int, Voice> mVoices;
  int mNext = 1;
};

}  // namespace eng
