// The SDL_mixer backend against real output: SDL's disk driver writes the mixed
// stream to a file, so what an audio source plays can be heard by the test.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "support/TempDir.h"
#include "support/TestWav.h"

using namespace eng;

namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : mName(name) {
    if (const char* old = std::getenv(name)) mOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (mOld) {
      setenv(mName, mOld->c_str(), 1);
    } else {
      unsetenv(mName);
    }
  }

 private:
  const char* mName;
  std::optional<std::string> mOld;
};

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }

  // Runs the engine in real time for `seconds`, as the window app does.
  static void RunRealTime(Engine& engine, float seconds) {
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < seconds * 1000) {
      SDL_Delay(10);
      engine.Frame(0.01f);
    }
  }

  testsupport::TempDir dir;
};

struct DiskCase {
  const char* name;
  const char* clip;
  float volume;
  bool audible;
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

class MixerDiskOutputTest : public MixerAudioBackendTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(MixerDiskOutputTest, AnAudioSourceIsHeardOnlyWhenItHasSomethingToPlay) {
  const DiskCase& c = GetParam();
  const std::string output = dir.File("out.raw");
  std::vector<int16_t> samples;
  LogCapture log;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    EngineConfig config;
    config.resourceRoots = {DOJOFLIP_BAKED_DIR};
    Engine engine(config);
    auto mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    engine.SetAudio(std::make_unique<AudioSystem>(std::move(mixer)));
    auto* source = Node::Create("sfx")->AddComponent<AudioSource>();
    source->SetClip(c.clip);
    source->SetVolume(c.volume);
    source->Play();
    EXPECT_EQ(source->isPlaying(), c.audible || c.volume == 0);
    RunRealTime(engine, 0.6f);
  }  // the engine closes the mixer, which finishes the file
  samples = testsupport::ReadRawS16(output);
  ASSERT_GT(samples.size(), 44100u) << "the disk driver wrote less than a quarter of a second";
  if (c.audible) {
    EXPECT_GT(testsupport::CountLoud(samples, 1000), 2000u);
  } else {
    EXPECT_EQ(testsupport::CountLoud(samples, 0), 0u);
  }
  EXPECT_EQ(log.Contains(LogLevel::Warning, "Audio clip not found: Audio/Sound/no_such_sound"),
            std::string(c.clip) == "Audio/Sound/no_such_sound");
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerDiskOutputTest,
                         ::testing::Values(DiskCase{"BakedJump", "Audio/Sound/jump", 1.0f, true},
                                           DiskCase{"AtVolumeZero", "Audio/Sound/jump", 0.0f, false},
                                           DiskCase{"MissingClip", "Audio/Sound/no_such_sound", 1.0f, false}),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return info.param.name; });

// Seconds from the start of the recording to the first sample louder than `level`,
// looking from `from` seconds; -1 when there is none.
float FirstAbove(const std::vector<int16_t>& stereo, int level, float from = 0) {
  for (size_t i = static_cast<size_t>(from * 44100) * 2; i < stereo.size(); ++i) {
    if (std::abs(stereo[i]) > level) return static_cast<float>(i / 2) / 44100.0f;
  }
  return -1;
}

float FirstQuiet(const std::vector<int16_t>& stereo, float from, float span = 0.05f) {
  const size_t window = static_cast<size_t>(span * 44100) * 2;
  size_t run = 0;
  for (size_t i = static_cast<size_t>(from * 44100) * 2; i < stereo.size(); ++i) {
    run = std::abs(stereo[i]) < 100 ? run + 1 : 0;
    if (run == window) return static_cast<float>((i + 1 - window) / 2) / 44100.0f;
  }
  return -1;
}

TEST_F(MixerAudioBackendTest, StartingPartWayPlaysFromThereAndALoopComesRoundToTheStart) {
  // Half a second of silence, then half a second of tone: where the tone is heard
  // shows which part of the clip is playing.
  const std::string clipFile = dir.File("half.wav");
  {
    testsupport::WriteToneWav(dir.File("tone.wav"), 0.5f);
    std::ifstream tone(dir.File("tone.wav"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(tone)), std::istreambuf_iterator<char>());
    const std::string silence(22050 * 2, '\0');
    std::string wav = bytes.substr(0, 44) + silence + bytes.substr(44);
    const uint32_t data = static_cast<uint32_t>(wav.size() - 44);
    for (int i = 0; i < 4; ++i) {
      wav[4 + i] = static_cast<char>(((data + 36) >> (8 * i)) & 0xff);
      wav[40 + i] = static_cast<char>((data >> (8 * i)) & 0xff);
    }
    std::ofstream(clipFile, std::ios::binary) << wav;
  }
  struct Run {
    float start;
    bool loop;
  };
  std::vector<std::vector<int16_t>> recordings;
  for (const Run& run : {Run{0, false}, Run{0.5f, false}, Run{0.5f, true}}) {
    const std::string output = dir.File("out" + std::to_string(recordings.size()) + ".raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    {
      auto mixer = MixerAudioBackend::Open();
      ASSERT_TRUE(mixer);
      auto clip = std::make_shared<AudioClip>();
      clip->file = clipFile;
      std::string error;
      ASSERT_TRUE(ReadWavInfo(clip->file, *clip, error)) << error;
      ASSERT_TRUE(mixer->Prepare(*clip));
      const int voice = mixer->CreateVoice();
      mixer->Play(voice, clip, 1, run.loop, run.start);
      SDL_Delay(run.loop ? 1200 : 700);
    }
    recordings.push_back(testsupport::ReadRawS16(output));
  }
  // From the start: half a second of silence first.
  const float fromStart = FirstAbove(recordings[0], 3000);
  ASSERT_GT(fromStart, 0);
  // From half-way: the tone at once, and over half a second sooner.
  const float fromMiddle = FirstAbove(recordings[1], 3000);
  ASSERT_GE(fromMiddle, 0);
  EXPECT_GT(fromStart - fromMiddle, 0.35f);
  EXPECT_LT(fromMiddle, 0.2f);
  // Looping from half-way: tone, then the clip's silent first half, then tone again.
  const float loopTone = FirstAbove(recordings[2], 3000);
  ASSERT_GE(loopTone, 0);
  const float loopQuiet = FirstQuiet(recordings[2], loopTone);
  ASSERT_GT(loopQuiet, 0);
  EXPECT_NEAR(loopQuiet - loopTone, 0.5f, 0.06f);
  EXPECT_NEAR(FirstAbove(recordings[2], 3000, loopQuiet) - loopQuiet, 0.5f, 0.06f);
}

TEST_F(MixerAudioBackendTest, WithoutASoundDeviceTheEngineFallsBackToSilence) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  LogCapture log;
  EXPECT_STREQ(CreateBestAudioBackend(false)->name(), "null");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sound is off"));
  log.Clear();
  EXPECT_STREQ(CreateBestAudioBackend(true)->name(), "null");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(MixerAudioBackendTest, OnlyOneMixerHoldsTheDeviceAtATime) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto first = CreateBestAudioBackend(false);
  EXPECT_STREQ(first->name(), "mixer");
  LogCapture log;
  EXPECT_FALSE(MixerAudioBackend::Open());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "already held"));
  first.reset();
  EXPECT_TRUE(MixerAudioBackend::Open());
}

TEST_F(MixerAudioBackendTest, ChannelsGrowWithVoicesAndFreedOnesAreReused) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto mixer = MixerAudioBackend::Open();
  ASSERT_TRUE(mixer);
  AudioClip clip;
  clip.name = "tone";
  clip.file = dir.File("tone.wav");
  testsupport::WriteToneWav(clip.file, 0.5f, 440, 22050, 1);  // converted on load
  ASSERT_TRUE(mixer->Prepare(clip));
  EXPECT_NEAR(clip.length, 0.5f, 0.001f);
  auto shared = std::make_shared<AudioClip>(clip);
  std::vector<int> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(mixer->CreateVoice());
  EXPECT_GE(mixer->channelCount(), 40);
  mixer->Play(voices.back(), shared, 1, false, 0);
  EXPECT_TRUE(mixer->IsPlaying(voices.back()));
  mixer->DestroyVoice(voices[3]);
  EXPECT_EQ(mixer->CreateVoice(), voices[3]);
  EXPECT_FALSE(mixer->IsPlaying(voices[3]));
}

TEST_F(MixerAudioBackendTest, AClipTheMixerCannotDecodeIsLoggedAndLeftOut) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A RIFF/WAVE header naming a compressed format SDL does not decode.
  std::string wav = std::string("RIFF") + std::string("\x28\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0", 4) +
                    std::string("\x55\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 16) + "data" +
                    std::string("\x04\0\0\0\0\0\0\0", 8);
  dir.Write("Audio/Sound/broken.wav", wav);
  EngineConfig config;
  config.resourceRoots = {dir.path()};
  Engine engine(config);
  auto mixer = MixerAudioBackend::Open();
  ASSERT_TRUE(mixer);
  engine.SetAudio(std::make_unique<AudioSystem>(std::move(mixer)));
  LogCapture log;
  EXPECT_EQ(engine.audio().LoadClip("Audio/Sound/broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip cannot be read: Audio/Sound/broken"));
}

}  // namespace
