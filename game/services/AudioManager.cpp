/*
 * Plays music through a single source and sounds through a map from name to source, all on the
 * same node. Start loads the two switches, and the play methods check them first and return
 * without effect when theirs is off. Turning a switch on only permits later playback; a caller
 * still has to start the music again.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/services/ResPath.h"
#include "game/services/Tools.h"

namespace game {

ENG_REGISTER(AudioManager)

namespace {
constexpr int MUSIC_PRIORITY = 64;
}

void AudioManager::Start() {
  // A second manager that is not the registered instance leaves the settings alone and makes no
  // music source.
  if (Instance() != this) return;
  mIsMusicOn = Tools::GetBool(MUSIC_KEY, true);
  mIsSoundOn = Tools::GetBool(SOUND_KEY, true);
  EnsureMusicSource();
}

eng::AudioSource* AudioManager::EnsureMusicSource() {
  if (eng::AudioSource* s = mMusic.get()) return s;
  // An authored source on the node is the music source; sound sources never are.
  eng::AudioSource* music = nullptr;
  // Sound sources sit on the same node, so any source found in mSounds is passed over; otherwise
  // music could take over a sound's source and replace its clip.
  for (eng::AudioSource* s : node()->GetComponents<eng::AudioSource>()) {
    bool isSound = false;
    for (auto& entry : mSounds) isSound = isSound || entry.second.get() == s;
    if (!isSound) {
      music = s;
      break;
    }
  }
  if (!music) music = node()->AddComponent<eng::AudioSource>();
  mMusic.Reset(music);
  return music;
}

void AudioManager::SetMusicOn(bool on) {
  mIsMusicOn = on;
  Tools::SetBool(MUSIC_KEY, on);
  if (!on) StopMusic();
}

void AudioManager::SetSoundOn(bool on) {
  mIsSoundOn = on;
  Tools::SetBool(SOUND_KEY, on);
  // StopAllSounds would do nothing here, because mIsSoundOn is already false by now.
  if (!on) StopEverySound();
}

void AudioManager::PlayMusic(const std::string& name, float volume) {
  if (!mIsMusicOn) return;
  eng::AudioSource* music = EnsureMusicSource();
  // Naming a track restarts it even if it is already playing. An empty name skips this block and
  // leaves mMusicPaused as it was, for the resume below.
  if (!name.empty()) {
    music->Stop();
    mMusicPaused = false;
    music->SetClip(std::string(ResPath::MUSIC) + name);
    music->SetLoop(true);
    music->playOnAwake = false;
    music->priority = MUSIC_PRIORITY;
  }
  if (!music->isPlaying()) {
    if (mMusicPaused) music->UnPause();
    // Starts the track if it was not paused or if resuming did not set it playing.
    if (!music->isPlaying()) music->Play();
  }
  mMusicPaused = false;
  music->SetVolume(volume);
}

void AudioManager::PauseMusic() {
  if (!mIsMusicOn) return;
  // Only a track that is really playing gets marked as paused, so stopped music is not resumed
  // later.
  if (eng::AudioSource* music = mMusic.get(); music && music->isPlaying()) {
    music->Pause();
    mMusicPaused = true;
  }
}

void AudioManager::StopMusic() {
  mMusicPaused = false;
  if (eng::AudioSource* music = mMusic.get()) music->Stop();
}

void AudioManager::SetMusicVolume(float volume, const std::string&) {
  if (!mIsMusicOn) return;
  if (eng::AudioSource* music = mMusic.get()) music->SetVolume(volume);
}

void AudioManager::PlaySound(const std::string& name, float volume, float time, bool loop) {
  if (!mIsSoundOn || name.empty()) return;
  // One source per name means that a repeated sound restarts instead of overlapping itself. If the
  // stored source is gone, the lookup gives null and a new one takes its entry.
  eng::AudioSource* source = soundSource(name);
  if (!source) {
    source = node()->AddComponent<eng::AudioSource>();
    source->SetClip(std::string(ResPath::SOUND) + name);
    source->playOnAwake = false;
    source->Play();
    mSounds[name].Reset(source);
  } else if (!(loop && source->isPlaying())) {
    source->Play();
  }
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->SetTime(time);
}

void AudioManager::SetSoundVolume(const std::string& name, float volume) {
  if (!mIsSoundOn) return;
  if (eng::AudioSource* source = soundSource(name)) source->SetVolume(volume);
}

void AudioManager::StopSound(const std::string& name) {
  if (eng::AudioSource* source = soundSource(name)) source->Stop();
}

void AudioManager::StopAllSounds() {
  if (mIsSoundOn) StopEverySound();
}

void AudioManager::StopEverySound() {
  for (auto& [name, ref] : mSounds) {
    if (eng::AudioSource* source = ref.get()) source->Stop();
  }
}

eng::AudioSource* AudioManager::soundSource(const std::string& name) const {
  auto it = mSounds.find(name);
  return it == mSounds.end() ? nullptr : it->second.get();
}

void AudioManager::TryStopMusic() {
  if (AudioManager* m = Instance()) m->StopMusic();
}

void AudioManager::TryStopAllSounds() {
  if (AudioManager* m = Instance()) m->StopAllSounds();
}

}  // namespace game
