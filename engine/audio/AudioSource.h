// Plays one clip at a time: volume, loop, priority, start position, pause.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;
  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  const std::shared_ptr<AudioClip>& clip() const { return mClip; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Loads the clip by resource path (null clip when missing).
  void SetClip(const std::string& resourcePath);

  float volume() const { return mVolume; }
  void SetVolume(float v);
  bool loop() const { return mLoop; }
  void SetLoop(bool loop);
  int priority = 128;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Playback position in seconds; setting it seeks.
  float time() const;
  void SetTime(float seconds);

  int voice() const { return mVoice; }

 private:
  int EnsureVoice();
  std::shared_ptr<AudioClip> mClip;
  std::string mClipPath;
  float mVolume = 1;
  bool mLoop = false;
  int mVoice = 0;
};

}  // namespace eng
