/*
 * Checks which sounds an attempt starts by swapping the engine's audio for a backend that writes
 * down each clip it is asked to play. The fixture takes the swap as a setup callback, so the music
 * started while the level loads is recorded as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/LevelFixture.h"

using testsupport::LevelFixture;

namespace {

// Remembers every clip started, by the last part of its resource path.
class RecordingBackend : public eng::NullAudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& log) : mLog(log) {}
  void Play(int voice, const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop,
            float startSeconds) override {
    if (clip) {
      const std::string& n = clip->name;
      // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is
      // kept.
      mLog.push_back(n.substr(n.find_last_of('/') + 1) + (loop ? " (loop)" : ""));
    }
    NullAudioBackend::Play(voice, clip, volume, loop, startSeconds);
  }

 private:
  std::vector<std::string>& mLog;
};

// Matches the whole entry, so a looping clip, logged as "jump (loop)", does not count as "jump".
bool Heard(const std::vector<std::string>& log, const std::string& what) {
  return std::find(log.begin(), log.end(), what) != log.end();
}

// The backend keeps a reference to the log, so a test must declare its vector before the fixture,
// which is then destroyed first.
std::function<void(eng::Engine&)> Recording(std::vector<std::string>& log) {
  return [&log](eng::Engine& e) { e.SetAudio(std::make_unique<eng::AudioSystem>(std::make_unique<RecordingBackend>(log))); };
}

TEST(JumpSoundsTest, AJumpWithAFlipAndALandingIsHeardOverTheLoopingStageMusic) {
  std::vector<std::string> heard;
  LevelFixture lv(0, 0, false, Recording(heard));
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& s) {
    return s.find("(loop)") != std::string::npos;
  })) << "stage music";
  // Drops what was heard during loading, so the checks below see only the jump.
  heard.clear();
  lv.Jump(0.3f);
  ASSERT_TRUE(lv.RunUntilDown());
  EXPECT_TRUE(Heard(heard, "jump"));
  EXPECT_TRUE(Heard(heard, "roll"));
  EXPECT_TRUE(Heard(heard, "down"));
}

TEST(JumpSoundsTest, ACrashScreams) {
  std::vector<std::string> heard;
  LevelFixture lv(0, 5, false, Recording(heard));
  lv.Down();
  lv.Run(2.2f);  // held until falling over
  EXPECT_TRUE(Heard(heard, "scream_male") || Heard(heard, "scream_female-01"));
  EXPECT_FALSE(Heard(heard, "jump"));
}

}  // namespace
