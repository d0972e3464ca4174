/*
 * Drives AudioManager through an engine whose null audio backend counts how often each voice is
 * started, so nothing needs to be heard. The fixture writes short WAV files as resources, starts
 * the engine, and StartManager() adds the manager and runs the one frame in which it reads the
 * stored switches. A test that wants a switch off at start must therefore set the preference
 * before calling StartManager(). The tests then steer time by frames of 1/60 s and look at the
 * sources the manager holds. The last test boots a plain engine instead, to see the manager
 * survive a scene change.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "support/EngineFixture.h"
#include "support/WavWriter.h"

using game::Audio;
using game::AudioManager;

namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clips are written before the engine starts. Their lengths matter to the tests: 2 s
    // tracks outlast the music checks, while 0.5 s sounds end within 30 frames.
    for (const char* track : {Audio::BGM_1, Audio::BGM_5, Audio::BGM_7}) {
      fx.WriteResource(std::string("Audio/Music/") + track + ".wav", testsupport::WavBytes(2.0f));
    }
    fx.WriteResource("Audio/Sound/roll.wav", testsupport::WavBytes(0.5f));
    fx.WriteResource("Audio/Sound/jump.wav", testsupport::WavBytes(0.5f));
    fx.Start();
  }
  // The manager on its own node, started (it reads the switches in its first frame).
  AudioManager* StartManager() {
    auto* m = eng::Node::Create("AudioManager")->AddComponent<AudioManager>();
    fx.Frames(1);
    return m;
  }
  // The cast is to a reference, so a run with another backend throws std::bad_cast instead of
  // yielding a null pointer.
  eng::NullAudioBackend& backend() { return dynamic_cast<eng::NullAudioBackend&>(fx.engine->audio().backend()); }
  // Starts are counted per voice, and a null source counts as never started.
  int plays(eng::AudioSource* s) { return s ? backend().playCount(s->voice()) : 0; }

  testsupport::EngineFixture fx;
};

TEST_F(AudioManagerTest, MusicSwitchedOffAtStartPlaysNothingAndSwitchingOnStartsNoTrack) {
  fx.engine->prefs().SetInt("Music", 0);
  AudioManager* m = StartManager();
  EXPECT_FALSE(m->isMusicOn());
  EXPECT_TRUE(m->isSoundOn());
  // With music off the request is dropped before a clip is assigned: the source exists but its
  // clip stays null.
  m->PlayMusic(Audio::BGM_1, 1);
  ASSERT_NE(m->musicSource(), nullptr);
  EXPECT_FALSE(m->musicSource()->isPlaying());
  EXPECT_EQ(m->musicSource()->clip(), nullptr);

  m->SetMusicOn(true);
  EXPECT_EQ(fx.engine->prefs().GetInt("Music", -1), 1);
  // Gives a remembered request time to show up. None does, because the PlayMusic call made while
  // music was off was not kept, and the track has to be asked for again.
  fx.Frames(5);
  EXPECT_FALSE(m->musicSource()->isPlaying());

  m->PlayMusic(Audio::BGM_1, 1);
  EXPECT_TRUE(m->musicSource()->isPlaying());
}

TEST_F(AudioManagerTest, SwitchingMusicOffStopsItAtOnceAndIsStored) {
  AudioManager* m = StartManager();
  m->PlayMusic(Audio::BGM_1, 1);
  ASSERT_TRUE(m->musicSource()->isPlaying());
  m->SetMusicOn(false);
  EXPECT_FALSE(m->musicSource()->isPlaying());
  EXPECT_EQ(fx.engine->prefs().GetInt("Music", -1), 0);
  // A volume change is ignored while music is off, so the source keeps the 1.0 given to PlayMusic.
  m->SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(m->musicSource()->volume(), 1.0f);
}

TEST_F(AudioManagerTest, EachStagePlaysItsTrackLoopingAtMusicPriority) {
  AudioManager* m = StartManager();
  struct Case {
    int stage;
    const char* clip;
  };
  // Entries of the BGMs table are indexed by stage: 11 gives the snow track and 16 the cruise
  // track. The clip's name is its resource path without the extension.
  for (const Case& c : {Case{11, "Audio/Music/BGM7-Snow"}, Case{16, "Audio/Music/BGM5-Cruise"}}) {
    m->PlayMusic(Audio::BGMs[c.stage], 0.8f);
    eng::AudioSource* music = m->musicSource();
    ASSERT_NE(music->clip(), nullptr) << c.stage;
    EXPECT_EQ(music->clip()->name, c.clip);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->priority, 64);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  }
}

TEST_F(AudioManagerTest, PlayMusicWithoutANameResumesThePausedTrackWhereItStopped) {
  AudioManager* m = StartManager();
  m->PlayMusic(Audio::BGM_1, 1);
  eng::AudioSource* music = m->musicSource();
  // 30 frames are 0.5 s of play, so the pause falls well inside the 2 s track. The check for more
  // than 0.4 leaves some slack.
  fx.Frames(30);
  m->PauseMusic();
  EXPECT_FALSE(music->isPlaying());
  const float pausedAt = music->time();
  EXPECT_GT(pausedAt, 0.4f);
  // Another 0.5 s passes while paused and must not move the position.
  fx.Frames(30);
  m->PlayMusic(0.5f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), pausedAt);
  // Still one start: resuming continues the same playback and is not counted as a new one.
  EXPECT_EQ(plays(music), 1);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);

  m->StopMusic();
  EXPECT_FALSE(music->isPlaying());
  // After a stop, as opposed to a pause, the call without a name plays the same clip from the
  // beginning.
  m->PlayMusic(1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
}

TEST_F(AudioManagerTest, ALoopingSoundAskedTwiceStartsOnceAndKeepsLooping) {
  AudioManager* m = StartManager();
  m->PlaySound(Audio::ROLL, 1, 0, true);
  // The second request finds the loop already running and leaves it alone. A restart would raise
  // the count to 2.
  m->PlaySound(Audio::ROLL, 1, 0, true);
  eng::AudioSource* roll = m->soundSource(Audio::ROLL);
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(plays(roll), 1);
  EXPECT_TRUE(roll->loop());
  fx.Frames(60);  // twice the clip's length
  EXPECT_TRUE(roll->isPlaying());
}

TEST_F(AudioManagerTest, AOneShotSoundAskedTwiceRestartsOnItsOwnSource) {
  AudioManager* m = StartManager();
  m->PlaySound(Audio::JUMP);
  eng::AudioSource* jump = m->soundSource(Audio::JUMP);
  // 12 frames are 0.2 s, so the 0.5 s clip is still sounding when it is asked for again.
  fx.Frames(12);
  m->PlaySound(Audio::JUMP, 0.7f);
  EXPECT_EQ(m->soundSource(Audio::JUMP), jump);
  // Unlike a loop, a one-shot starts over: same source, second start, position back at 0 and the
  // new volume applied.
  EXPECT_EQ(plays(jump), 2);
  EXPECT_FLOAT_EQ(jump->time(), 0.0f);
  EXPECT_FLOAT_EQ(jump->volume(), 0.7f);
  EXPECT_FALSE(jump->loop());
  // 40 frames are about 0.67 s, longer than the clip, so a sound that does not loop has ended by
  // itself.
  fx.Frames(40);
  EXPECT_FALSE(jump->isPlaying());
  // One source per name, none shared with the music.
  m->PlaySound(Audio::ROLL);
  EXPECT_NE(m->soundSource(Audio::ROLL), jump);
  EXPECT_NE(m->soundSource(Audio::ROLL), m->musicSource());
}

TEST_F(AudioManagerTest, SoundStartsAtTheAskedPosition) {
  AudioManager* m = StartManager();
  // The third argument is the start position in seconds, here halfway into the 0.5 s clip.
  m->PlaySound(Audio::JUMP, 1, 0.25f);
  EXPECT_FLOAT_EQ(m->soundSource(Audio::JUMP)->time(), 0.25f);
}

TEST_F(AudioManagerTest, SwitchingSoundOffStopsALoopingRollAtOnce) {
  AudioManager* m = StartManager();
  m->PlaySound(Audio::ROLL, 1, 0, true);
  eng::AudioSource* roll = m->soundSource(Audio::ROLL);
  m->SetSoundOn(false);
  EXPECT_FALSE(roll->isPlaying());
  EXPECT_EQ(fx.engine->prefs().GetInt("Sound", -1), 0);
  m->PlaySound(Audio::JUMP);
  // While sound is off, PlaySound does not even create a source, so the lookup by name finds
  // nothing.
  EXPECT_EQ(m->soundSource(Audio::JUMP), nullptr);
}

TEST_F(AudioManagerTest, StopSoundWorksWhileSoundIsOffButStopAllSoundsDoesNot) {
  AudioManager* m = StartManager();
  m->PlaySound(Audio::ROLL, 1, 0, true);
  m->PlaySound(Audio::JUMP);
  m->SetSoundOn(false);
  // Sources started by someone else while the switch is off.
  m->soundSource(Audio::ROLL)->Play();
  m->soundSource(Audio::JUMP)->Play();
  // Does nothing while the switch is off, so both sources, started here behind the manager's back,
  // go on playing. StopSound by name has no such condition and stops the roll alone.
  m->StopAllSounds();
  EXPECT_TRUE(m->soundSource(Audio::ROLL)->isPlaying());
  m->StopSound(Audio::ROLL);
  EXPECT_FALSE(m->soundSource(Audio::ROLL)->isPlaying());
  EXPECT_TRUE(m->soundSource(Audio::JUMP)->isPlaying());
  // The volume of a sound is also left as it was while sound is off.
  m->SetSoundVolume(Audio::JUMP, 0.2f);
  EXPECT_FLOAT_EQ(m->soundSource(Audio::JUMP)->volume(), 1.0f);
}

TEST_F(AudioManagerTest, SwitchesAreReadFromThePreferences) {
  // Only Sound is stored. Music has no entry and counts as on.
  fx.engine->prefs().SetInt("Sound", 0);
  AudioManager* m = StartManager();
  EXPECT_TRUE(m->isMusicOn());
  EXPECT_FALSE(m->isSoundOn());
  m->PlaySound(Audio::JUMP);
  EXPECT_EQ(m->soundSource(Audio::JUMP), nullptr);
}

TEST_F(AudioManagerTest, AMissingClipLeavesTheSourceSilentAndIsLogged) {
  // The capture has to exist before the clips are asked for, or the warnings would be missed.
  eng::LogCapture log;
  AudioManager* m = StartManager();
  m->PlaySound("no_such_sound");
  eng::AudioSource* s = m->soundSource("no_such_sound");
  // A name without a clip still gets its own source. It just stays empty, and the warning carries
  // the full resource path.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip(), nullptr);
  EXPECT_FALSE(s->isPlaying());
  m->PlayMusic("BGM9-Nowhere", 1);
  EXPECT_FALSE(m->musicSource()->isPlaying());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Audio/Sound/no_such_sound"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Audio/Music/BGM9-Nowhere"));
}

TEST_F(AudioManagerTest, AnAuthoredSourceOnTheNodeIsTheMusicSource) {
  eng::Node* n = eng::Node::Create("AudioManager");
  // The source is added before the manager, as an authored scene would have it. The early
  // PlaySound then has to make a second source rather than borrow this one, which is why the node
  // ends with two: one for music, one for the jump.
  auto* authored = n->AddComponent<eng::AudioSource>();
  auto* m = n->AddComponent<AudioManager>();
  // A sound played before the first frame must not become the music source.
  m->PlaySound(Audio::JUMP);
  fx.Frames(1);
  EXPECT_EQ(m->musicSource(), authored);
  EXPECT_EQ(n->GetComponents<eng::AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, TryStopsActOnTheManagerWhenThereIsOne) {
  // With no manager yet, both calls must simply return.
  AudioManager::TryStopMusic();
  AudioManager::TryStopAllSounds();
  AudioManager* m = StartManager();
  m->PlayMusic(Audio::BGM_1, 1);
  m->PlaySound(Audio::ROLL, 1, 0, true);
  AudioManager::TryStopMusic();
  AudioManager::TryStopAllSounds();
  EXPECT_FALSE(m->musicSource()->isPlaying());
  EXPECT_FALSE(m->soundSource(Audio::ROLL)->isPlaying());
}

TEST(AudioManagerBootTest, TheBootSceneCarriesTheManagerAcrossSceneLoads) {
  eng::Log::SetEcho(false);
  {
    // A bare engine is used, not the fixture, so scene 0 is the game's own boot scene. The inner
    // block destroys the engine before log echo is switched back on.
    eng::Engine engine;
    engine.scenes().LoadScene(0);
    engine.Run(0.5f);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    // The manager sits in the run-wide scene, which is why it is still there once the active scene
    // is no longer scene 0.
    EXPECT_EQ(m->node()->scene(), engine.scenes().runWideScene());
    EXPECT_NE(engine.scenes().activeIndex(), 0);
    EXPECT_NE(m->musicSource(), nullptr);
  }
  eng::Log::SetEcho(true);
}

}  // namespace
