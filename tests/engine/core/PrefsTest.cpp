#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PrefsTest, EveryTypeRoundTripsThroughTheFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("sub/prefs.db");
  {
    Prefs p(path);
    EXPECT_TRUE(p.persistent());
    p.SetInt("Gold", 500);
    p.SetInt("Negative", -7);
    p.SetFloat("Volume", 0.25f);
    p.SetString("CharacterUnlock", "1,0,0,1");
    p.SetString("Empty", "");
    p.SetString("Quote", "it's \"quoted\"; DROP TABLE prefs;--");
    p.SetInt("Gone", 1);
    p.DeleteKey("Gone");
  }
  Prefs p(path);
  EXPECT_EQ(p.GetInt("Gold"), 500);
  EXPECT_EQ(p.GetInt("Negative"), -7);
  EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(p.GetString("CharacterUnlock"), "1,0,0,1");
  EXPECT_TRUE(p.HasKey("Empty"));
  EXPECT_EQ(p.GetString("Empty", "x"), "");
  EXPECT_EQ(p.GetString("Quote"), "it's \"quoted\"; DROP TABLE prefs;--");
  EXPECT_FALSE(p.HasKey("Gone"));
  EXPECT_EQ(p.all().size(), 6u);
}

TEST(PrefsTest, MissingKeysAndTypeMismatchesGiveTheDefault) {
  Prefs p("");
  EXPECT_FALSE(p.persistent());
  EXPECT_EQ(p.GetInt("Nope", 3), 3);
  p.SetString("Text", "12");
  EXPECT_EQ(p.GetInt("Text", -1), -1);
  p.SetInt("Number", 5);
  EXPECT_EQ(p.GetString("Number", "d"), "d");
  EXPECT_FLOAT_EQ(p.GetFloat("Number", 1.5f), 1.5f);
  // Overwriting with another type replaces the value.
  p.SetFloat("Number", 2.5f);
  EXPECT_FLOAT_EQ(p.GetFloat("Number"), 2.5f);
  EXPECT_EQ(p.GetInt("Number", 9), 9);
}

TEST(PrefsTest, AValueSetJustBeforeSigkillIsThereAfterARestart) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetEcho(false);
    Prefs p(path);
    p.SetInt("Gold", 1234);
    p.SetString("LevelInfo_0_0", "1,350,1,0,0");
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  Prefs p(path);
  EXPECT_EQ(p.GetInt("Gold"), 1234);
  EXPECT_EQ(p.GetString("LevelInfo_0_0"), "1,350,1,0,0");
}

TEST(PrefsTest, CorruptFileGivesDefaultsAnErrorAndIsKeptAside) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string garbage = "this is not a database, just a damaged file " + std::string(3000, '\x7f');
  dir.Write("prefs.db", garbage);
  LogCapture log;
  Log::SetEcho(false);
  {
    Prefs p(path);
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    EXPECT_EQ(p.GetInt("Gold", 0), 0);
    ASSERT_FALSE(p.keptAside().empty());
    EXPECT_EQ(ReadAll(p.keptAside()), garbage);
    EXPECT_TRUE(p.persistent());
    p.SetInt("Gold", 9);
  }
  Prefs again(path);
  EXPECT_EQ(again.GetInt("Gold"), 9);
}

TEST(PrefsTest, TruncatedDatabaseIsTreatedAsCorrupt) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    Prefs p(path);
    for (int i = 0; i < 400; ++i) p.SetString("Key" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size / 2);
  LogCapture log;
  Log::SetEcho(false);
  Prefs p(path);
  Log::SetEcho(true);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(p.HasKey("Key399"));
  EXPECT_FALSE(p.keptAside().empty());
}

TEST(PrefsTest, UnreadablePathIsMovedAsideAndAFreshStoreIsMade) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::filesystem::create_directories(path);  // a folder where the file should be
  LogCapture log;
  Log::SetEcho(false);
  Prefs p(path);
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
  EXPECT_TRUE(std::filesystem::is_directory(p.keptAside()));
  p.SetInt("Gold", 3);
  EXPECT_EQ(Prefs(path).GetInt("Gold"), 3);
}

}  // namespace
