// What every sound backend promises a voice does, checked on the null backend (time
// advanced by Update) and on the SDL_mixer backend (real time, no sound card needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "support/TestWav.h"

using namespace eng;

namespace {

class AudioBackendTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    if (mixer()) {
      // The suite runs on the dummy driver; run alone, ask for it too.
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      backend = MixerAudioBackend::Open();
      ASSERT_TRUE(backend) << "the mixer does not open on SDL's dummy driver";
    } else {
      backend = std::make_unique<NullAudioBackend>();
    }
    voice = backend->CreateVoice();
  }
  void TearDown() override {
    backend.reset();
    Log::SetEcho(true);
  }

  bool mixer() const { return GetParam() == "mixer"; }
  // The mixer's clock is the sound card's, so its timings are checked loosely.
  float tolerance() const { return mixer() ? 0.12f : 0.02f; }

  std::shared_ptr<AudioClip> Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->file = dir.File("tone" + std::to_string(++mClips) + ".wav");
    testsupport::WriteToneWav(clip->file, seconds);
    std::string error;
    EXPECT_TRUE(ReadWavInfo(clip->file, *clip, error)) << error;
    EXPECT_TRUE(backend->Prepare(*clip));
    return clip;
  }

  void Advance(float seconds) {
    if (mixer()) {
      SDL_Delay(static_cast<Uint32>(seconds * 1000));
      backend->Update(seconds);
      return;
    }
    const float step = 0.01f;
    for (float t = 0; t < seconds - 1e-4f; t += step) backend->Update(step);
  }

  // Seconds until the voice stops playing, polled every 10 ms; `limit` when it does not.
  float TimeUntilStopped(int v, float limit) {
    float t = 0;
    const Uint32 start = SDL_GetTicks();
    while (backend->IsPlaying(v) && t < limit) {
      Advance(0.01f);
      t = mixer() ? (SDL_GetTicks() - start) / 1000.0f : t + 0.01f;
    }
    return t;
  }

  testsupport::TempDir dir;
  std::unique_ptr<AudioBackend> backend;
  int voice = 0;
  int mClips = 0;
};

TEST_P(AudioBackendTest, PlaysToTheEndThenStops) {
  backend->Play(voice, Clip(0.3f), 1, false, 0);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_LT(backend->Position(voice), 0.1f);
  EXPECT_NEAR(TimeUntilStopped(voice, 2), 0.3f, tolerance());
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(backend->Position(voice), 0);
}

TEST_P(AudioBackendTest, StartingPartWayEndsSooner) {
  const auto clip = Clip(1.0f);
  backend->Play(voice, clip, 1, false, 0.5f);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_NEAR(backend->Position(voice), 0.5f, 0.05f);
  EXPECT_NEAR(TimeUntilStopped(voice, 2), 0.5f, tolerance());

  // At or past the end there is nothing left to play.
  backend->Play(voice, clip, 1, false, 1.5f);
  Advance(0.05f);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_P(AudioBackendTest, LoopKeepsPlayingAndWrapsItsPosition) {
  backend->Play(voice, Clip(0.25f), 1, true, 0.2f);
  Advance(0.6f);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_GE(backend->Position(voice), 0);
  EXPECT_LT(backend->Position(voice), 0.25f);
}

TEST_P(AudioBackendTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
  backend->Play(voice, Clip(1.0f), 1, true, 0);
  Advance(0.3f);
  backend->Pause(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  const float held = backend->Position(voice);
  EXPECT_NEAR(held, 0.3f, tolerance());
  Advance(0.3f);
  EXPECT_FLOAT_EQ(backend->Position(voice), held);
  backend->Resume(voice);
  EXPECT_TRUE(backend->IsPlaying(voice));
  Advance(0.2f);
  EXPECT_NEAR(backend->Position(voice), held + 0.2f, tolerance());
}

TEST_P(AudioBackendTest, StopEndsAndResetsAndNothingResumesAfterIt) {
  backend->Play(voice, Clip(1.0f), 1, true, 0.4f);
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(backend->Position(voice), 0);
  backend->Resume(voice);
  backend->Pause(voice);
  Advance(0.05f);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_P(AudioBackendTest, SeekWhilePlayingGoesOnFromTheOffset) {
  backend->Play(voice, Clip(1.0f), 1, false, 0);
  Advance(0.1f);
  backend->Seek(voice, 0.8f);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_NEAR(backend->Position(voice), 0.8f, 0.05f);
  EXPECT_NEAR(TimeUntilStopped(voice, 2), 0.2f, tolerance());
}

TEST_P(AudioBackendTest, LoopFlagChangedWhilePlayingAppliesToThatPlay) {
  const auto clip = Clip(0.3f);
  backend->Play(voice, clip, 1, false, 0);
  Advance(0.1f);
  backend->SetLoop(voice, true);
  Advance(0.5f);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->SetLoop(voice, false);
  EXPECT_LT(TimeUntilStopped(voice, 2), 0.3f + tolerance());
}

TEST_P(AudioBackendTest, VoicesAreIndependentAndAMissingClipIsSilent) {
  const int other = backend->CreateVoice();
  ASSERT_NE(other, voice);
  const auto clip = Clip(1.0f);
  backend->Play(voice, clip, 1, false, 0);
  backend->Play(other, clip, 0.5f, false, 0);
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_TRUE(backend->IsPlaying(other));

  backend->Play(other, nullptr, 1, true, 0);
  EXPECT_FALSE(backend->IsPlaying(other));
  EXPECT_EQ(backend->Position(other), 0);

  backend->DestroyVoice(other);
  backend->Play(other, clip, 1, false, 0);  // a destroyed voice plays nothing
  EXPECT_FALSE(backend->IsPlaying(other));
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioBackendTest, ::testing::Values("null", "mixer"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
