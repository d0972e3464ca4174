// Sound through SDL2_mixer: every voice owns one mixer channel and plays whole clips
// loaded as chunks (music is a long looping chunk on a voice of its own).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int FREQUENCY = 44100;
  static constexpr int CHANNELS = 2;
  // Opens the sound device at 44100 Hz, S16, stereo. Null (with a warning in the log)
  // when there is no device or another mixer backend already holds it.
  static std::unique_ptr<MixerAudioBackend> Open();
  // Halts every voice and closes the device.
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "mixer"; }
  // Loads the WAV as a chunk converted to the device format (kept in clip.backendData).
  bool Prepare(AudioClip& clip) override;
  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startSeconds) override;
  void Stop(int voice) override;
  // Pausing remembers the exact frame reached; resuming starts again from it.
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  // Applies at once: a playing voice restarts from the frame it reached with the new
  // flag, so the change is seamless (a gap of at most one mixer buffer if the audio
  // thread happens to run between the halt and the restart).
  void SetLoop(int voice, bool loop) override;
  // Restarts a playing voice from the offset; a paused voice resumes from there;
  // a stopped voice ignores it (the next Play names its own start).
  void Seek(int voice, float seconds) override;
  bool IsPlaying(int voice) const override;
  // Seconds into the clip, counted from the frames the mixer has consumed since the
  // start (so it runs ahead of the speaker by the device buffer), wrapped for loops.
  float Position(int voice) const override;
  // Releases the start-offset chunks of voices that have finished.
  void Update(float unscaledDeltaTime) override;

  int frequency() const { return mFrequency; }
  int channelCount() const { return static_cast<int>(mVoices.size()); }

 private:
  struct Voice {
    std::atomic<int64_t> mixedBytes{0};  // added to by the audio thread
    std::shared_ptr<AudioClip> clip;
    Mix_Chunk* part = nullptr;  // the clip from a start offset (points into the clip's chunk or into `rotated`)
    std::vector<uint8_t> rotated;  // a looping clip started part-way: the tail followed by the head
    float volume = 1;
    bool loop = false;
    bool inUse = false;
    bool active = false;  // started and not stopped
    bool paused = false;
    int64_t startFrame = 0;
    int64_t pausedFrame = 0;
  };

  MixerAudioBackend(int frequency, int frameBytes);
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  static Mix_Chunk* ChunkOf(const AudioClip& clip);
  int64_t FramesOf(const AudioClip& clip) const;
  // The frame reached by a playing voice, unwrapped.
  int64_t MixedFrame(const Voice& v) const;
  // Halts the channel and frees the start-offset chunk (always before the clip's own).
  void Halt(int channel, Voice& v);
  void StartAt(int channel, Voice& v, int64_t frame);
  // Halts a playing voice and returns the frame it had reached (wrapped for loops).
  int64_t HaltAndTell(int channel, Voice& v);
  bool ChannelPlaying(int channel, const Voice& v) const;

  int mFrequency;
  int mFrameBytes;
  std::vector<std::unique_ptr<Voice>> mVoices;  // index = mixer channel
  std::vector<int> mFreeChannels;
};

}  // namespace eng
