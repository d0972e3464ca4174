// The saved game as real processes meet it: two copies of the game on one save,
// another program holding the save locked while the game starts, and paths that are
// not files at all. Nothing may be lost, moved aside or changed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A returning player with gold and two level records.
void SeedProgress(const std::string& path) {
  eng::Prefs p(path);
  testsupport::SeedReturningPlayer(p);
  p.SetInt("Gold", 777);
  p.SetString("LevelInfo_0_0", "1,350,1,0,0");
  p.SetString("LevelInfo_0_1", "1,0,0,0,0");
}

constexpr const char* kToTheMenu = R"({"steps": [{"runUntil": {"scene": 2}, "timeout": 10}, {"run": 0.5}]})";

// The exit status of a shell command.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Headless(const std::string& scenario, const std::string& prefs, const std::string& report) {
  return std::string(DOJOFLIP_BINARY) + " --headless --scenario " + scenario + " --prefs " + prefs + " --report " +
         report;
}

// An ordinary start of the game on the save: the report of a run to the main menu.
nlohmann::json StartToTheMenu(const testsupport::TempDir& dir, const std::string& prefs) {
  dir.Write("menu.json", kToTheMenu);
  EXPECT_EQ(Shell(Headless(dir.File("menu.json"), prefs, dir.File("menu-report.json")) + " 2>/dev/null"), 0);
  return nlohmann::json::parse(ReadAll(dir.File("menu-report.json")));
}

void ExpectProgressIntact(const nlohmann::json& report) {
  EXPECT_EQ(report["scene"], 2);
  EXPECT_EQ(report["prefs"]["Gold"], 777);
  EXPECT_EQ(report["prefs"]["LevelInfo_0_0"], "1,350,1,0,0");
  EXPECT_EQ(report["prefs"]["LevelInfo_0_1"], "1,0,0,0,0");
}

std::vector<std::string> KeptAside(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().find(".bad") != std::string::npos) found.push_back(e.path().string());
  }
  return found;
}

// Some process holds the lock file of the save.
bool Held(const std::string& save) {
  const int fd = open((save + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
  close(fd);
  return held;
}

// The game started in the background, its standard error readable through a pipe.
struct Child {
  pid_t pid = -1;
  int err = -1;

  Child(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    err = fds[0];
  }
  ~Child() {
    if (pid > 0) Wait();
    if (err >= 0) close(err);
  }
  // Reads standard error until a line holds `text` (true) or the game ends or time runs out.
  bool WaitForError(const std::string& text, double seconds) {
    std::string seen;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      pollfd p{err, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(err, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, static_cast<size_t>(n));
      if (seen.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST(SavedGameTest, ASecondCopyOfTheGameStopsAtOnceAndCostsNothing) {
  testsupport::TempDir dir;
  const std::string save = dir.File("p/prefs.db");
  SeedProgress(save);
  // The first copy: the windowed game, as the launcher starts it, played until the
  // player closes its window.
  Child first({DOJOFLIP_BINARY, "--prefs", save, "--quit-after", "120"});
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!Held(save) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Held(save)) << "the first copy never took its save";

  // A double-click starts a second copy, windowed or headless: each says so and stops.
  dir.Write("menu.json", kToTheMenu);
  EXPECT_EQ(Shell(Headless(dir.File("menu.json"), save, dir.File("second.json")) + " 2>" + dir.File("second.err")), 3);
  EXPECT_NE(ReadAll(dir.File("second.err")).find("Dojo Flip is already running"), std::string::npos)
      << ReadAll(dir.File("second.err"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("second.json")));
  const auto windowedStart = Clock::now();
  EXPECT_EQ(Shell("env -u DISPLAY " + std::string(DOJOFLIP_BINARY) + " --prefs " + save + " --quit-after 20 2>" +
                dir.File("third.err")),
            3);
  EXPECT_LT(Clock::now() - windowedStart, std::chrono::seconds(15));
  EXPECT_NE(ReadAll(dir.File("third.err")).find("already running"), std::string::npos);

  // Closing the window (SDL turns the signal into a quit event).
  kill(first.pid, SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_TRUE(KeptAside(dir.File("p")).empty());
  ExpectProgressIntact(StartToTheMenu(dir, save));
}

TEST(SavedGameTest, AnotherProgramsLockWhileTheGameStartsCostsNoRecord) {
  testsupport::TempDir dir;
  const std::string save = dir.File("p/prefs.db");
  SeedProgress(save);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('Other', 0, 5);", nullptr, nullptr, nullptr),
            SQLITE_OK);

  // The game reads the save, plays, and its changes (the scenario's gold among them) wait.
  dir.Write("gold.json", R"({"prefs": {"Gold": 900}, "steps": [{"runUntil": {"scene": 2}, "timeout": 10}]})");
  Child game({DOJOFLIP_BINARY, "--headless", "--scenario", dir.File("gold.json"), "--prefs", save, "--report",
              dir.File("r.json")});
  const bool refused = game.WaitForError("Cannot save preferences", 30);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ASSERT_TRUE(refused) << "the game never met the lock";
  EXPECT_EQ(game.Wait(), 0);

  const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
  EXPECT_EQ(r["scene"], 2);
  int errors = 0;
  for (const auto& entry : r["log"]) errors += entry["level"] == "error";
  EXPECT_EQ(errors, 1) << r["log"].dump();
  EXPECT_TRUE(KeptAside(dir.File("p")).empty());

  const auto next = StartToTheMenu(dir, save);
  EXPECT_EQ(next["scene"], 2);
  EXPECT_EQ(next["prefs"]["Gold"], 900);
  EXPECT_EQ(next["prefs"]["Other"], 5);
  EXPECT_EQ(next["prefs"]["LevelInfo_0_0"], "1,350,1,0,0");
  EXPECT_EQ(next["prefs"]["LevelInfo_0_1"], "1,0,0,0,0");
}

TEST(SavedGameTest, ASaveThatIsNotAFileIsLeftAsItIsAndNoAnalyticsAreWrittenBesideIt) {
  testsupport::TempDir dir;
  const std::string fifo = dir.File("fifo/prefs.db");
  std::filesystem::create_directories(dir.File("fifo"));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directories(dir.File("folder/prefs.db"));
  struct stat nullBefore;
  ASSERT_EQ(stat("/dev/null", &nullBefore), 0);
  dir.Write("boot.json", R"({"steps": [{"run": 1}]})");
  for (const std::string& path : {fifo, dir.File("folder/prefs.db"), std::string("/dev/null")}) {
    EXPECT_EQ(Shell(Headless(dir.File("boot.json"), path, dir.File("r.json")) + " 2>/dev/null"), 0) << path;
    const auto r = nlohmann::json::parse(ReadAll(dir.File("r.json")));
    ASSERT_FALSE(r["log"].empty()) << path;
    EXPECT_NE(r["log"][0]["text"].get<std::string>().find("not a regular file"), std::string::npos) << path;
    // The run goes on from defaults: a first launch, into the tutorial.
    EXPECT_EQ(r["scene"], 1) << path;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    EXPECT_FALSE(std::filesystem::exists(folder + "/analytics.jsonl")) << path;
    EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << path;
    EXPECT_FALSE(std::filesystem::exists(path + ".lock")) << path;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder/prefs.db")));
  struct stat nullAfter;
  ASSERT_EQ(stat("/dev/null", &nullAfter), 0);
  EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
  EXPECT_EQ(nullAfter.st_rdev, nullBefore.st_rdev);
  EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
}

}  // namespace
