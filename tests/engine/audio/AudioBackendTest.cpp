// What every sound backend promises a voice does, checked on the null backend (time
// advanced by Update) and on the SDL_mixer backend (SDL's disk driver as the sound
// card, time counted in the frames it has played).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "support/DiskAudio.h"
#include "support/TempDir.h"
#include "support/TestWav.h"

using namespace eng;

namespace {

// Seconds of sound played, read just before and just after a call.
struct Span {
  double before;
  double after;
};

class AudioBackendTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    if (mixer()) {
      disk.emplace(dir.File("out.raw"));
      backend = MixerAudioBackend::Open();
      ASSERT_TRUE(backend) << "the mixer does not open on SDL's disk driver";
    } else {
      backend = std::make_unique<NullAudioBackend>();
    }
    voice = backend->CreateVoice();
  }
  void TearDown() override {
    backend.reset();
    disk.reset();
    Log::SetEcho(true);
  }

  bool mixer() const { return GetParam() == "mixer"; }
  // How far a voice may be from where the sound played says it is: the null
  // backend's 10 ms steps; for the mixer, when a started voice joins the stream
  // and how much is mixed but not yet written (a few device buffers).
  double slack() const {
    return mixer() ? 3.0 * testsupport::DiskAudio::BUFFER_FRAMES / testsupport::DiskAudio::RATE : 0.011;
  }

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

  double Now() const { return mixer() ? disk->seconds() : mNullTime; }
  template <typename F>
  Span Around(F call) {
    const double before = Now();
    call();
    return {before, Now()};
  }

  // Lets `seconds` of sound play.
  void Advance(double seconds) {
    if (mixer()) {
      ASSERT_TRUE(disk->WaitFor(seconds)) << "the disk driver stopped writing";
      backend->Update(static_cast<float>(seconds));
      return;
    }
    const float step = 0.01f;
    for (double t = 0; t < seconds - 1e-4; t += step) {
      backend->Update(step);
      mNullTime += step;
    }
  }

  // A voice's position is `from` plus the sound played since `since`, looked at
  // during `now`. A look so late that the voice may have ended or come round (on a
  // loaded machine) checks nothing.
  void ExpectPosition(float position, double from, const Span& since, const Span& now, double length) {
    if (from + (now.after - since.before) + slack() >= length) return;
    EXPECT_GE(position, from + (now.before - since.after) - slack());
    EXPECT_LE(position, from + (now.after - since.before) + slack());
  }
  void ExpectPositionFollows(int v, double from, const Span& since, double length) {
    float position = 0;
    const Span now = Around([&] { position = backend->Position(v); });
    ExpectPosition(position, from, since, now, length);
  }

  // Polls until the voice stops, checking at each look that it plays while less
  // than `length` of sound has passed since `since` and has stopped once more has.
  void ExpectPlaysFor(int v, const Span& since, double length) {
    while (true) {
      bool playing = false;
      const Span now = Around([&] { playing = backend->IsPlaying(v); });
      if (now.after - since.before < length - slack()) {
        ASSERT_TRUE(playing) << "stopped after " << now.after - since.before << " s of " << length;
      }
      if (now.before - since.after > length + slack()) {
        ASSERT_FALSE(playing) << "still playing after " << now.before - since.after << " s of " << length;
      }
      if (!playing) return;
      Advance(0.01);
      if (HasFatalFailure()) return;
    }
  }

  testsupport::TempDir dir;
  std::optional<testsupport::DiskAudio> disk;
  std::unique_ptr<AudioBackend> backend;
  int voice = 0;
  int mClips = 0;
  double mNullTime = 0;
};

TEST_P(AudioBackendTest, PlaysToTheEndThenStops) {
  const auto clip = Clip(0.3f);
  const Span start = Around([&] { backend->Play(voice, clip, 1, false, 0); });
  ExpectPositionFollows(voice, 0, start, 0.3);
  ExpectPlaysFor(voice, start, 0.3);
  EXPECT_EQ(backend->Position(voice), 0);
}

TEST_P(AudioBackendTest, StartingPartWayEndsSooner) {
  const auto clip = Clip(1.0f);
  const Span start = Around([&] { backend->Play(voice, clip, 1, false, 0.5f); });
  ExpectPositionFollows(voice, 0.5, start, 1.0);
  ExpectPlaysFor(voice, start, 0.5);

  // At or past the end there is nothing left to play.
  backend->Play(voice, clip, 1, false, 1.5f);
  Advance(0.05);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_P(AudioBackendTest, LoopKeepsPlayingAndWrapsItsPosition) {
  backend->Play(voice, Clip(0.25f), 1, true, 0.2f);
  Advance(0.6);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_GE(backend->Position(voice), 0);
  EXPECT_LT(backend->Position(voice), 0.25f);
}

TEST_P(AudioBackendTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
  const auto clip = Clip(1.0f);
  const Span start = Around([&] { backend->Play(voice, clip, 1, true, 0); });
  Advance(0.3);
  const Span paused = Around([&] { backend->Pause(voice); });
  EXPECT_FALSE(backend->IsPlaying(voice));
  const float held = backend->Position(voice);
  ExpectPosition(held, 0, start, paused, 1.0);
  Advance(0.3);
  EXPECT_FLOAT_EQ(backend->Position(voice), held);
  const Span resumed = Around([&] { backend->Resume(voice); });
  EXPECT_TRUE(backend->IsPlaying(voice));
  Advance(0.2);
  ExpectPositionFollows(voice, held, resumed, 1.0);
}

TEST_P(AudioBackendTest, StopEndsAndResetsAndNothingResumesAfterIt) {
  backend->Play(voice, Clip(1.0f), 1, true, 0.4f);
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(backend->Position(voice), 0);
  backend->Resume(voice);
  backend->Pause(voice);
  Advance(0.05);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_P(AudioBackendTest, SeekWhilePlayingGoesOnFromTheOffset) {
  const auto clip = Clip(2.0f);
  backend->Play(voice, clip, 1, false, 0);
  Advance(0.1);
  const Span sought = Around([&] { backend->Seek(voice, 1.8f); });
  ExpectPositionFollows(voice, 1.8, sought, 2.0);
  ExpectPlaysFor(voice, sought, 0.2);
}

TEST_P(AudioBackendTest, LoopFlagChangedWhilePlayingAppliesToThatPlay) {
  const auto clip = Clip(1.0f);
  backend->Play(voice, clip, 1, false, 0);
  Advance(0.05);
  backend->SetLoop(voice, true);
  const Span sought = Around([&] { backend->Seek(voice, 0.9f); });
  Advance(0.3);  // past the end of an unlooped play
  EXPECT_TRUE(backend->IsPlaying(voice));
  // Unlooped again, it ends at the end of this pass.
  float position = 0;
  const Span unlooped = Around([&] {
    backend->SetLoop(voice, false);
    position = backend->Position(voice);
  });
  ExpectPosition(position, 0.9 - 1.0, sought, unlooped, 1.0);  // it came round
  ExpectPlaysFor(voice, unlooped, 1.0 - position);
}

TEST_P(AudioBackendTest, VoicesAreIndependentAndAMissingClipIsSilent) {
  const int other = backend->CreateVoice();
  ASSERT_NE(other, voice);
  const auto clip = Clip(3.0f);
  backend->Play(voice, clip, 1, false, 0);
  const Span started = Around([&] { backend->Play(other, clip, 0.5f, false, 0); });
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  ExpectPositionFollows(other, 0, started, 3.0);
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
