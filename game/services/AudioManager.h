// Plays the background music and the game's short sounds on the run-wide manager
// node: one music source, one source per sound name (made on first play), and the
// player's music and sound switches kept in the preferences "Music" and "Sound".
#pragma once
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/GlobalSingleton.h"

namespace eng {
class AudioSource;
}

namespace game {

class AudioManager : public GlobalSingleton<AudioManager> {
  ENG_COMPONENT(AudioManager)
 public:
  static constexpr const char* MUSIC_KEY = "Music";
  static constexpr const char* SOUND_KEY = "Sound";

  bool isMusicOn() const { return mIsMusicOn; }
  // Stores the switch; switching off stops the music at once.
  void SetMusicOn(bool on);
  bool isSoundOn() const { return mIsSoundOn; }
  // Stores the switch; switching off stops every sound at once.
  void SetSoundOn(bool on);

  // Switches to the track `name` (an empty name keeps the current one, resuming it
  // when paused) and makes sure it plays at `volume`. Nothing while music is off.
  void PlayMusic(const std::string& name, float volume);
  void PlayMusic(float volume) { PlayMusic(std::string(), volume); }
  void PauseMusic();
  void StopMusic();
  // `name` is accepted for the callers' convenience and not used.
  void SetMusicVolume(float volume, const std::string& name = std::string());

  // Starts the sound `name` from the beginning, except that a looping sound already
  // playing keeps playing; then sets its loop flag, volume and position.
  void PlaySound(const std::string& name, float volume = 1, float time = 0, bool loop = false);
  void SetSoundVolume(const std::string& name, float volume);
  void StopSound(const std::string& name);
  void StopAllSounds();

  // The same on the manager when there is one.
  static void TryStopMusic();
  static void TryStopAllSounds();

  // The source of a sound name, or null before its first play.
  eng::AudioSource* soundSource(const std::string& name) const;
  eng::AudioSource* musicSource() const { return mMusic.get(); }

  void Start() override;

 private:
  eng::AudioSource* EnsureMusicSource();
  void StopEverySound();

  eng::Ref<eng::AudioSource> mMusic;
  std::map<std::string, eng::Ref<eng::AudioSource>> mSounds;
  bool mIsMusicOn = true;
  bool mIsSoundOn = true;
  // Paused by PauseMusic, so that PlayMusic without a name resumes where it stopped.
  bool mMusicPaused = false;
};

}  // namespace game
