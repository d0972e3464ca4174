// The SDL_mixer backend against real output: SDL's disk driver writes the mixed
// stream to a file, so what an audio source plays can be heard by the test, frame
// by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "support/DiskAudio.h"
#include "support/QuietEngine.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestWav.h"

using namespace eng;

namespace {

using testsupport::ScopedEnv;

class MixerAudioBackendTest : public ::testing::Test {
 protected:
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
  std::vector<int16_t> samples;
  LogCapture log{LogCapture::Detached{}};
  {
    testsupport::DiskAudio disk(dir.File("out.raw"));
    EngineConfig config;
    config.logEcho = false;
    config.logSink = log.Sink();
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
    // The engine runs its frames while 0.6 s of sound is played.
    ASSERT_TRUE(disk.WaitFor(0.6, [&] { engine.Frame(0.01f); }));
    samples = disk.Samples();
  }
  ASSERT_GE(samples.size(), 2u * 26460) << "the disk driver wrote less than 0.6 s";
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

// A stereo clip at the device's rate whose every frame says which it is: both
// channels of frame i hold i + 1.
void WriteRampWav(const std::string& path, int frames) {
  auto put = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const uint32_t data = static_cast<uint32_t>(frames) * 4;
  std::string wav = "RIFF";
  put(wav, 36 + data, 4);
  wav += "WAVEfmt ";
  for (const auto& [v, bytes] : {std::pair{16u, 4}, {1u, 2}, {2u, 2}, {44100u, 4}, {44100u * 4, 4}, {4u, 2}, {16u, 2}}) {
    put(wav, v, bytes);
  }
  wav += "data";
  put(wav, data, 4);
  for (int i = 0; i < frames; ++i) {
    put(wav, static_cast<uint32_t>(i + 1), 2);
    put(wav, static_cast<uint32_t>(i + 1), 2);
  }
  std::ofstream(path, std::ios::binary) << wav;
}

// The clip frame each recorded frame came from; -1 for silence.
std::vector<int> HeardFrames(const std::vector<int16_t>& stereo) {
  std::vector<int> heard;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) heard.push_back(stereo[i] > 0 ? stereo[i] - 1 : -1);
  return heard;
}

TEST_F(MixerAudioBackendTest, EveryFrameIsHeardOnceFromItsOffsetThroughPauseLoopAndSeek) {
  constexpr int kFrames = 11025;  // a quarter of a second
  constexpr int kStart = 4410;    // 0.1 s
  constexpr int kSought = 8820;   // 0.2 s
  WriteRampWav(dir.File("ramp.wav"), kFrames);
  std::vector<int> heard;
  int held = -1;
  {
    testsupport::DiskAudio disk(dir.File("out.raw"));
    auto mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer);
    auto clip = std::make_shared<AudioClip>();
    clip->file = dir.File("ramp.wav");
    std::string error;
    ASSERT_TRUE(ReadWavInfo(clip->file, *clip, error)) << error;
    ASSERT_TRUE(mixer->Prepare(*clip));
    const int voice = mixer->CreateVoice();
    // Looping, so that each step finds it playing however late the step comes.
    mixer->Play(voice, clip, 1, true, kStart / 44100.0f);
    ASSERT_TRUE(disk.WaitFor(0.05));
    mixer->Pause(voice);
    held = static_cast<int>(std::lround(mixer->Position(voice) * 44100.0));
    ASSERT_TRUE(disk.WaitFor(0.05));  // silence while paused
    mixer->Resume(voice);
    ASSERT_TRUE(disk.WaitFor(0.3));  // longer than the clip: it comes round
    mixer->Seek(voice, kSought / 44100.0f);
    mixer->SetLoop(voice, false);  // on to the end, and no further
    for (int i = 0; i < 100 && mixer->IsPlaying(voice); ++i) ASSERT_TRUE(disk.WaitFor(0.01));
    EXPECT_FALSE(mixer->IsPlaying(voice));
    ASSERT_TRUE(disk.WaitFor(0.05));
    heard = HeardFrames(disk.Samples());
  }
  // Silence until the voice joins the stream, then the clip from its offset.
  const auto first = std::find_if(heard.begin(), heard.end(), [](int f) { return f >= 0; });
  ASSERT_NE(first, heard.end());
  EXPECT_EQ(*first, kStart);
  // The pause stopped after the frame before the one its position told, and resumed
  // with that one: somewhere that frame follows silence that follows its predecessor.
  bool pauseHeard = false;
  for (auto it = first; it != heard.end() && !pauseHeard; ++it) {
    if (*it != held || *(it - 1) != -1) continue;
    const auto before = std::find_if(std::make_reverse_iterator(it), heard.rend(), [](int f) { return f >= 0; });
    pauseHeard = before != heard.rend() && *before == held - 1;
  }
  EXPECT_TRUE(pauseHeard) << "paused at frame " << held;
  // Every frame once, in order, through the restarts: the only breaks are the wraps
  // of the loop and the seek; the last frame heard is the clip's last.
  int wraps = 0, seeks = 0, previous = -1;
  for (auto it = first; it != heard.end(); ++it) {
    if (*it < 0) continue;
    if (previous >= 0 && *it != previous + 1) {
      if (previous == kFrames - 1 && *it == 0) {
        ++wraps;
      } else {
        ++seeks;
        EXPECT_EQ(*it, kSought) << "after frame " << previous;
      }
    }
    previous = *it;
  }
  EXPECT_GE(wraps, 1);
  EXPECT_EQ(seeks, 1);
  EXPECT_EQ(previous, kFrames - 1);
  EXPECT_EQ(heard.back(), -1);
}

TEST_F(MixerAudioBackendTest, WithoutASoundDeviceTheEngineFallsBackToSilence) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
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
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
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
