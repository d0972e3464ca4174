/*
 * Checks an append-only line log that keeps its size bounded by moving the full file to a ".1"
 * name and starting afresh. The tests append through the log and then read the files straight from
 * disk, which also shows that lines are written out while the log object is still alive.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/host/AnalyticsLog.h"
#include "support/QuietEngine.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

// Reads in binary mode so that bytes and newlines compare exactly; a file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AnalyticsLogTest, TheFileIsRotatedBeforeALineWouldTakeItPastItsLimit) {
  testsupport::TempDir dir;
  const std::string path = dir.File("analytics.jsonl");
  // Lines of 10 bytes with their newline; a limit of 35 holds three of them.
  AnalyticsLog log(path, 35);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(log.Append("line-" + std::to_string(i) + "..."));
  // Never more than two files, each within the limit, no line split or lost from the newest ones.
  EXPECT_EQ(ReadAll(path), "line-6...\nline-7...\n");
  EXPECT_EQ(ReadAll(path + ".1"), "line-3...\nline-4...\nline-5...\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST(AnalyticsLogTest, ALineLongerThanTheLimitStillGoesIntoAFileOfItsOwn) {
  testsupport::TempDir dir;
  const std::string path = dir.File("analytics.jsonl");
  AnalyticsLog log(path, 8);
  ASSERT_TRUE(log.Append("a"));
  ASSERT_TRUE(log.Append("a long line"));
  ASSERT_TRUE(log.Append("b"));
  EXPECT_EQ(ReadAll(path + ".1"), "a long line\n");
  EXPECT_EQ(ReadAll(path), "b\n");
}

TEST(AnalyticsLogTest, APathThatIsNotARegularFileIsNeverWrittenOrRotated) {
  testsupport::TempDir dir;
  const std::string fifo = dir.File("fifo.jsonl");
  // Opening a FIFO for writing normally blocks until a reader appears, so a log that simply opened
  // the path would hang here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.File("elsewhere"), dir.File("link.jsonl"));
  std::filesystem::create_directories(dir.File("folder.jsonl"));
  testsupport::QuietEngine quiet;
  LogCapture& capture = quiet.log;
  for (const std::string& path : {fifo, dir.File("link.jsonl"), dir.File("folder.jsonl")}) {
    // With a limit of 4, the first line would fit and the second would call for rotation, so both
    // routes are tried.
    AnalyticsLog log(path, 4);
    EXPECT_FALSE(log.Append("x")) << path;
    EXPECT_FALSE(log.Append("yyyyyy")) << path;
    EXPECT_FALSE(std::filesystem::exists(path + ".1")) << path;
  }
  // One warning for each file, not one for each line.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder.jsonl")));
}

}  // namespace
