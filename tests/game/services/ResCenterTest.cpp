/*
 * Checks the path-keyed cache that ResCenter keeps on top of the engine's own resource cache. The
 * tests change files on disk and clear the engine's cache between loads, so whatever still comes
 * back must be ResCenter's. They cover hits, remembered misses, entries of different kinds,
 * building nodes from a cached template and the behaviour once the engine is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "game/services/ResCenter.h"
#include "support/EngineFixture.h"
#include "support/WavWriter.h"

using game::ResCenter;

namespace {

class ResCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.WriteResource("Game/Display/Plane.json", R"({"name": "Plane"})");
    // Loads name a path without its extension; the requested type decides which kind of file is
    // read.
    fx.WriteResource("Data/Notes.txt", "a,b");
    fx.WriteResource("Audio/Sound/coin.wav", testsupport::WavBytes(0.25f));
    fx.Start();
  }
  // Makes the next load from disk see the file gone.
  void RemoveFromDisk(const std::string& file) {
    std::filesystem::remove(fx.dir.File(file));
    // Without this the engine's cache could still answer, and a hit would say nothing about
    // ResCenter.
    fx.engine->resources().ClearCache();
  }
  testsupport::EngineFixture fx;
};

TEST_F(ResCenterTest, ASecondLoadOfThePathIsServedFromTheCache) {
  auto first = ResCenter::LoadTemplate("Game/Display/Plane");
  ASSERT_NE(first, nullptr);
  RemoveFromDisk("Game/Display/Plane.json");
  // The file is gone and the engine's cache is empty, so the same pointer can only come from
  // ResCenter.
  EXPECT_EQ(ResCenter::LoadTemplate("Game/Display/Plane"), first);
  ResCenter::Clear();
  eng::LogCapture log;
  EXPECT_EQ(ResCenter::LoadTemplate("Game/Display/Plane"), nullptr);
}

TEST_F(ResCenterTest, APathWhereNothingWasFoundIsCachedEmpty) {
  eng::LogCapture log;
  EXPECT_EQ(ResCenter::LoadTemplate("Game/Display/Chest"), nullptr);
  EXPECT_TRUE(ResCenter::IsCached("Game/Display/Chest"));
  // The file now exists, but the remembered miss still answers. Resources added during a run
  // therefore stay unseen while their empty entry stands.
  fx.WriteResource("Game/Display/Chest.json", R"({"name": "Chest"})");
  fx.engine->resources().ClearCache();
  EXPECT_EQ(ResCenter::LoadTemplate("Game/Display/Chest"), nullptr);
}

TEST_F(ResCenterTest, TextsAndClipsAreCachedByPathToo) {
  auto text = ResCenter::LoadRes<std::string>("Data/Notes");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, "a,b");
  auto clip = ResCenter::LoadRes<eng::AudioClip>("Audio/Sound/coin");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length, 0.25f, 1e-3);
  EXPECT_EQ(ResCenter::LoadRes<eng::AudioClip>("Audio/Sound/coin"), clip);
  // A path cached as one kind does not answer for another.
  EXPECT_EQ(ResCenter::LoadRes<eng::Template>("Data/Notes"), nullptr);
}

TEST_F(ResCenterTest, InstantiateResBuildsTheCachedTemplateEachTime) {
  // The template is shared, yet each call must build a separate node.
  eng::Node* a = ResCenter::InstantiateRes("Game/Display/Plane");
  eng::Node* b = ResCenter::InstantiateRes("Game/Display/Plane");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Plane");
  eng::LogCapture log;
  EXPECT_EQ(ResCenter::InstantiateRes("Game/Display/Card"), nullptr);
  // The second call meets the cached miss and must fail just like the first.
  EXPECT_EQ(ResCenter::InstantiateRes("Game/Display/Card"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Cannot instantiate the missing template Game/Display/Card"));
}

TEST_F(ResCenterTest, WithNoEngineNothingLoadsAndNothingIsCached) {
  // This puts an entry in the cache while the engine runs. The null after the reset shows that the
  // entry does not outlive the engine.
  ASSERT_NE(ResCenter::LoadTemplate("Game/Display/Plane"), nullptr);
  fx.engine.reset();
  // With no engine the log has no sinks: what it says goes to stderr.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ResCenter::LoadTemplate("Game/Display/Plane"), nullptr);
  EXPECT_EQ(ResCenter::InstantiateRes("Game/Display/Plane"), nullptr);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("[error] No engine is running; the resource Game/Display/Plane is not loaded.\n"),
            std::string::npos)
      << logged;
  // The failed load must not be remembered as a miss, or the path could stay empty for a later
  // engine.
  EXPECT_FALSE(ResCenter::IsCached("Game/Display/Plane"));
  // Clearing has to work with no engine too.
  ResCenter::Clear();
}

}  // namespace
