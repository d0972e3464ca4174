/*
 * Checks a preference store kept in an SQLite file, both in plain use and when the file is
 * damaged, locked, of the wrong kind or unable to grow. Stores are closed by leaving a scope
 * before the next one opens the same path, because a file held by a live store is refused to a
 * second one. A separate SQLite connection plays another program that locks, edits or reads the
 * file, and forked children play runs that are killed or out of space. Log messages are checked
 * along with the stored values and the status.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "support/QuietEngine.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

// Reads the file as raw bytes, so two results can be compared to show that a file was not touched
// at all. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits that keep a test short: a busy file is given up on at once.
Prefs::Timing Quick() {
  // Starts from the store's own defaults and overrides the waits named below.
  Prefs::Timing t;
  t.openWaitMs = 50;
  t.writeWaitMs = 10;
  t.closeWaitMs = 50;
  // With no pause between tries, an Update right after a lock is released can write at once; the
  // busy-file test relies on that.
  t.retrySeconds = 0;
  t.lockWaitMs = 0;
  return t;
}

// Another program's connection to the save.
class OtherProgram {
 public:
  // sqlite3_open creates a database where there is none, which lets some tests lay down a file
  // that no store has made.
  explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &mDb); }
  // sqlite3_close refuses to close while a statement is open, so Value has to finalize its query
  // before it returns.
  ~OtherProgram() { sqlite3_close(mDb); }
  // Runs several statements separated by semicolons and stops at the first that fails; the result
  // is the SQLite code, SQLITE_OK when all went through.
  int Exec(const std::string& sql) { return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr); }
  // The stored value of `key` as text; "absent" when there is no such row.
  std::string Value(const std::string& key) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(mDb, "SELECT value FROM prefs WHERE key = ?1;", -1, &q, nullptr);
    // Parameters count from 1, while the columns read below count from 0.
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = "absent";
    // SQLite converts a number to text here, so a stored 600 comes back as "600". The text belongs
    // to the statement and must be copied before the finalize.
    if (sqlite3_step(q) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    return out;
  }

 private:
  sqlite3* mDb = nullptr;
};

// Holds bare names in a sorted set, so two listings compare equal whatever order the directory
// returns them in.
std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(PrefsTest, EveryTypeRoundTripsThroughTheFile) {
  testsupport::TempDir dir;
  // The test itself makes no folder called sub, yet the store is expected to be persistent there.
  const std::string path = dir.File("sub/prefs.db");
  {
    Prefs p(path);
    EXPECT_TRUE(p.persistent());
    p.SetInt("Gold", 500);
    p.SetInt("Negative", -7);
    p.SetFloat("Volume", 0.25f);
    p.SetString("CharacterUnlock", "1,0,0,1");
    p.SetString("Empty", "");
    // Quotes and SQL text must come back as plain data, which they would not if the value were
    // pasted into a statement.
    p.SetString("Quote", "it's \"quoted\"; DROP TABLE prefs;--");
    p.SetInt("Gone", 1);
    p.DeleteKey("Gone");
    EXPECT_EQ(p.status(), Prefs::Status::Saving);
    // Nothing waits even though Flush was not called: outside a batch each change is written as it
    // is made.
    EXPECT_EQ(p.pendingChanges(), 0u);
    EXPECT_EQ(p.FileBeside("analytics.jsonl"), dir.File("sub/analytics.jsonl"));
  }
  // The first store is gone by now, so these values can only come from the file.
  Prefs p(path);
  EXPECT_EQ(p.GetInt("Gold"), 500);
  EXPECT_EQ(p.GetInt("Negative"), -7);
  EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(p.GetString("CharacterUnlock"), "1,0,0,1");
  EXPECT_TRUE(p.HasKey("Empty"));
  EXPECT_EQ(p.GetString("Empty", "x"), "");
  EXPECT_EQ(p.GetString("Quote"), "it's \"quoted\"; DROP TABLE prefs;--");
  EXPECT_FALSE(p.HasKey("Gone"));
  // Seven keys were set and Gone was deleted, which leaves six.
  EXPECT_EQ(p.all().size(), 6u);
}

TEST(PrefsTest, MissingKeysAndTypeMismatchesGiveTheDefault) {
  // This store reports that it is not persistent but still takes and returns values, so it works
  // in memory alone.
  Prefs p("");
  EXPECT_FALSE(p.persistent());
  EXPECT_EQ(p.FileBeside("analytics.jsonl"), "");
  EXPECT_EQ(p.GetInt("Nope", 3), 3);
  p.SetString("Text", "12");
  // Types are not converted: the text "12" is not parsed into 12, so the caller's default comes
  // back.
  EXPECT_EQ(p.GetInt("Text", -1), -1);
  p.SetInt("Number", 5);
  EXPECT_EQ(p.GetString("Number", "d"), "d");
  // The same holds between numbers: the integer 5 is not widened to 5.0.
  EXPECT_FLOAT_EQ(p.GetFloat("Number", 1.5f), 1.5f);
  // Overwriting with another type replaces the value.
  p.SetFloat("Number", 2.5f);
  EXPECT_FLOAT_EQ(p.GetFloat("Number"), 2.5f);
  // The float took the place of the integer 5, so a key holds one value and not one per type.
  EXPECT_EQ(p.GetInt("Number", 9), 9);
}

TEST(PrefsTest, AValueSetJustBeforeSigkillIsThereAfterARestart) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  // The kill must hit a separate process, so the parent can live on and play the restart.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs p(path);
    p.SetInt("Gold", 1234);
    p.SetString("LevelInfo_0_0", "1,350,1,0,0");
    // SIGKILL cannot be caught and runs no destructor, so only what the two Set calls had already
    // handed to the file can survive.
    raise(SIGKILL);
    // Reached only if raise fails; the child then exits normally and the parent's WIFSIGNALED
    // check reports it.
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
  // The text does not begin with SQLite's file header, so the file is not recognised as a
  // database.
  const std::string garbage = "this is not a database, just a damaged file " + std::string(3000, '\x7f');
  dir.Write("prefs.db", garbage);
  // In place before the store opens, since the error is logged during construction.
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  {
    Prefs p(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    EXPECT_EQ(p.GetInt("Gold", 0), 0);
    ASSERT_FALSE(p.keptAside().empty());
    // The damaged file is kept byte for byte under another name, so its content can still be
    // examined.
    EXPECT_EQ(ReadAll(p.keptAside()), garbage);
    EXPECT_TRUE(p.persistent());
    p.SetInt("Gold", 9);
  }
  // Finding 9 proves that a working database took the place of the damaged one, and that the store
  // was saving to it.
  Prefs again(path);
  EXPECT_EQ(again.GetInt("Gold"), 9);
}

TEST(PrefsTest, TruncatedDatabaseIsTreatedAsCorrupt) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    Prefs p(path);
    // 400 values of 100 characters make about 40,000 bytes, enough to spread over many pages. The
    // letter cycles through the alphabet: for i = 399, 399 % 26 is 9, which gives 'j'.
    for (int i = 0; i < 400; ++i) p.SetString("Key" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  // With the write-ahead log and its index gone, SQLite cannot get the lost pages back from them.
  // The remove does nothing if the file is already absent.
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
  const auto size = std::filesystem::file_size(path);
  // Unlike plain garbage, the file still begins with a valid header; what is missing is the pages
  // in its second half.
  std::filesystem::resize_file(path, size / 2);
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  Prefs p(path);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(p.HasKey("Key399"));
  EXPECT_FALSE(p.keptAside().empty());
}

TEST(PrefsTest, APathThatIsNotARegularFileIsLeftAloneAndNothingIsSaved) {
  testsupport::TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directories(dir.File("folder"));
  const std::string socketPath = dir.File("socket");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
  // Binding is what creates the socket's entry in the folder; nobody has to listen on it.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::filesystem::create_symlink("/dev/null", dir.File("link-to-null"));
  std::filesystem::create_symlink(fifo, dir.File("link-to-fifo"));
  std::filesystem::create_symlink(dir.File("folder"), dir.File("link-to-folder"));
  std::filesystem::create_symlink(dir.File("nothing"), dir.File("dangling"));
  struct stat nullBefore;
  ASSERT_EQ(stat("/dev/null", &nullBefore), 0);
  // Taken once all the special files exist, so any later difference comes from a store.
  const auto before = Listing(dir.path());

  struct Case {
    std::string path, said;
  };
  const Case cases[] = {{"/dev/null", "is a character device, not a regular file"},
                        {fifo, "is a FIFO, not a regular file"},
                        {dir.File("folder"), "is a directory, not a regular file"},
                        {socketPath, "is a socket, not a regular file"},
                        {dir.File("link-to-null"), "is a symbolic link to a character device"},
                        {dir.File("link-to-fifo"), "is a symbolic link to a FIFO"},
                        {dir.File("link-to-folder"), "is a symbolic link to a directory"},
                        {dir.File("dangling"), "is a symbolic link to nothing"}};
  for (const Case& c : cases) {
    // Each case gets its own log, so the count of one error below belongs to this path alone.
    testsupport::QuietEngine quiet;
    LogCapture& log = quiet.log;
    {
      Prefs p(c.path, Quick());
      EXPECT_EQ(p.status(), Prefs::Status::Unsaved) << c.path;
      EXPECT_FALSE(p.persistent());
      EXPECT_EQ(p.FileBeside("analytics.jsonl"), "") << c.path;
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.said)) << c.path;
      EXPECT_TRUE(log.Contains(LogLevel::Error, "progress of this run will not be saved")) << c.path;
      // The run goes on in memory.
      p.SetInt("Gold", 5);
      EXPECT_EQ(p.GetInt("Gold"), 5);
      // Clearing everything must stay in memory as well and add no second error.
      p.DeleteAll();
    }
    // Counted after the store is destroyed, so neither the changes nor the closing repeat the
    // message given at opening.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.path;
  }
  close(sock);
  // Nothing was renamed, created or replaced: the device is still the same device.
  EXPECT_EQ(Listing(dir.path()), before);
  struct stat nullAfter;
  ASSERT_EQ(stat("/dev/null", &nullAfter), 0);
  EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
  // The device number shows which device the entry stands for and the inode that it is the same
  // entry, so a device removed and made again would be noticed.
  EXPECT_EQ(nullAfter.st_rdev, nullBefore.st_rdev);
  EXPECT_EQ(nullAfter.st_ino, nullBefore.st_ino);
  // Names formed from the path or its folder, where a store could have put its companions.
  for (const char* leftover : {"/dev/null.bad", "/dev/null.lock", "/dev/null-wal", "/dev/analytics.jsonl"}) {
    EXPECT_FALSE(std::filesystem::exists(leftover)) << leftover;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
}

TEST(PrefsTest, ALinkToARegularSaveIsFollowedAndALinkedCompanionRefused) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.File("real"));
  {
    Prefs p(dir.File("real/prefs.db"));
    p.SetInt("Gold", 40);
  }
  // The link and the save lie in different folders, so the store has to work on the file the link
  // leads to.
  std::filesystem::create_symlink(dir.File("real/prefs.db"), dir.File("link.db"));
  {
    Prefs p(dir.File("link.db"));
    EXPECT_EQ(p.GetInt("Gold"), 40);
    p.SetInt("Gold", 41);
  }
  // The temporary store ends with this statement, so the file is free again for the open further
  // down.
  EXPECT_EQ(Prefs(dir.File("real/prefs.db")).GetInt("Gold"), 41);
  // Saving 41 must write through the link and not replace it with a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.db")));

  // A journal name that leads elsewhere would have SQLite write there.
  std::filesystem::create_symlink("/dev/null", dir.File("real/prefs.db-wal"));
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  // The database itself is sound here; its companion alone makes the store refuse to save.
  Prefs p(dir.File("real/prefs.db"), Quick());
  EXPECT_EQ(p.status(), Prefs::Status::Unsaved);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.db-wal that is not a regular file"));
  // The refused link is left in place, neither removed nor replaced.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("real/prefs.db-wal")));
}

TEST(PrefsTest, StoredValuesAStoreWouldNeverWriteReadAsAbsentWithAWarning) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  { Prefs p(path); }
  {
    OtherProgram other(path);
    // The rows go in behind the store's back, so its setters cannot reject them. Gold is 2^32 +
    // 100, which cut to 32 bits would read as a believable 100; Low is one below the smallest int
    // and Min exactly on it. Kind 0 is read as an integer and kind 1 as a float, while 7 is
    // unknown.
    ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES('Gold', 0, 4294967396), ('Low', 0, -2147483649),"
                         "('Max', 0, 2147483647), ('Min', 0, -2147483648), ('Real', 0, 2.5),"
                         "('IntText', 0, '12'), ('Huge', 1, 1e300), ('Volume', 1, 0.5), ('Odd', 7, 'x');"),
              SQLITE_OK);
  }
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  Prefs p(path);
  struct Case {
    const char* key;
    const char* warning;  // empty: the value is read
  };
  const Case cases[] = {{"Gold", "Preference Gold holds 4294967396, outside the 32-bit range; reading it as absent"},
                        {"Low", "Preference Low holds -2147483649, outside the 32-bit range"},
                        {"Max", ""},
                        {"Min", ""},
                        {"Real", "Preference Real does not hold an integer"},
                        {"IntText", "Preference IntText does not hold an integer"},
                        {"Huge", "Preference Huge holds a number outside the range of a float"},
                        {"Volume", ""},
                        {"Odd", "Preference Odd has an unknown kind 7"}};
  for (const Case& c : cases) {
    // An empty warning makes the right side true, so the key must exist; any text makes it false,
    // so the key must be absent.
    EXPECT_EQ(p.HasKey(c.key), !*c.warning) << c.key;
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.key;
    }
  }
  // Of the nine rows, Max, Min and Volume are read, and the other six give one warning each.
  EXPECT_EQ(log.Count(LogLevel::Warning), 6);
  EXPECT_EQ(p.GetInt("Gold", 0), 0);
  EXPECT_EQ(p.GetInt("Max"), 2147483647);
  // Written as a subtraction because 2147483648 on its own does not fit in an int.
  EXPECT_EQ(p.GetInt("Min"), -2147483647 - 1);
  EXPECT_FLOAT_EQ(p.GetFloat("Volume"), 0.5f);
  // The file is not damaged for that, and is not moved aside.
  EXPECT_EQ(p.status(), Prefs::Status::Saving);
  EXPECT_TRUE(p.keptAside().empty());
}

TEST(PrefsTest, ASecondStoreOnAFileInUseReadsAndWritesNothing) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  {
    Prefs first(path);
    first.SetInt("Gold", 5);
    // Opened while the first store is alive. Quick sets the wait for the lock to zero, so the
    // refusal comes without delay.
    Prefs second(path, Quick());
    EXPECT_EQ(second.status(), Prefs::Status::InUse);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is in use by another running copy of the game"));
    // The value 5 is in the file, but the refused store does not show it.
    EXPECT_FALSE(second.HasKey("Gold"));
    EXPECT_EQ(second.FileBeside("analytics.jsonl"), "");
    second.SetInt("Gold", 1);
    // The first store must go on saving while the second exists. The second is also destroyed
    // first, so its closing happens under the first one's hold.
    first.SetInt("Level", 2);
  }
  Prefs again(path);
  EXPECT_EQ(again.status(), Prefs::Status::Saving);
  EXPECT_EQ(again.GetInt("Gold"), 5);
  EXPECT_EQ(again.GetInt("Level"), 2);
}

TEST(PrefsTest, ABusyFileKeepsWhatWasReadAndTakesTheWaitingChangesOnceFree) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    Prefs p(path);
    p.SetInt("Gold", 500);
  }
  OtherProgram other(path);
  // With a write-ahead log, an exclusive transaction keeps other writers out but lets readers in,
  // which is why Gold can still be read as 500 below. The inserted row stays uncommitted until the
  // COMMIT.
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('Other', 0, 7);"), SQLITE_OK);
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  Prefs p(path, Quick());
  EXPECT_EQ(p.GetInt("Gold"), 500);
  p.SetInt("Gold", 600);
  p.SetString("LevelInfo_0_1", "1,0,0,0,0");
  p.DeleteKey("Gone");
  EXPECT_EQ(p.status(), Prefs::Status::Waiting);
  EXPECT_TRUE(p.persistent());
  // Two sets and one delete wait. The delete counts even though Gone had no row.
  EXPECT_EQ(p.pendingChanges(), 3u);
  EXPECT_FALSE(p.Flush());
  p.Update();
  // Said once, however often it is tried.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot save preferences to " + path + " (database is locked)"));

  ASSERT_EQ(other.Exec("COMMIT;"), SQLITE_OK);
  // This Update alone has to write the three waiting changes, as nothing calls Flush after the
  // lock is released.
  p.Update();
  EXPECT_EQ(p.status(), Prefs::Status::Saving);
  EXPECT_EQ(p.pendingChanges(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "takes changes again"));
  EXPECT_EQ(other.Value("Gold"), "600");
  EXPECT_EQ(other.Value("LevelInfo_0_1"), "1,0,0,0,0");
  // The other program's row survives, so the store writes its own changes and does not replace the
  // whole table with what it had read.
  EXPECT_EQ(other.Value("Other"), "7");
  EXPECT_EQ(Listing(dir.path()).count("prefs.db.bad"), 0u);
}

TEST(PrefsTest, AFileLockedBeforeItCouldBeReadIsNeverWrittenOrMovedAside) {
  // A file in the rollback-journal mode of another program: its lock keeps readers out.
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    OtherProgram creator(path);
    // A plain connection keeps SQLite's default rollback journal, and the table has the columns
    // key, kind and value that the store uses. Only the lock, not the content, can therefore stop
    // the reading.
    ASSERT_EQ(creator.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                           "INSERT INTO prefs VALUES('Gold', 0, 500);"),
              SQLITE_OK);
  }
  const std::string bytes = ReadAll(path);
  OtherProgram other(path);
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  {
    Prefs p(path, Quick());
    // Unsaved, not Waiting: a store that could not read the file does not queue changes for it.
    EXPECT_EQ(p.status(), Prefs::Status::Unsaved);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is busy and could not be read"));
    // Defaults in memory must never overwrite the real save later.
    p.SetInt("Gold", 0);
    p.SetInt("FirstOpen", 0);
  }
  ASSERT_EQ(other.Exec("COMMIT;"), SQLITE_OK);
  // Compared after the lock is released and the store is gone, so a late write at closing would
  // show up here as well.
  EXPECT_EQ(ReadAll(path), bytes);
  EXPECT_EQ(other.Value("Gold"), "500");
  EXPECT_EQ(Listing(dir.path()).count("prefs.db.bad"), 0u);
}

TEST(PrefsTest, ADatabaseOfAnotherProgramIsLeftAsItIs) {
  testsupport::TempDir dir;
  const std::string path = dir.File("other.db");
  {
    OtherProgram creator(path);
    // A valid database with a table the store does not know, which must not be mistaken for a
    // damaged file and moved aside.
    ASSERT_EQ(creator.Exec("CREATE TABLE notes(text); INSERT INTO notes VALUES('mine');"), SQLITE_OK);
  }
  const std::string bytes = ReadAll(path);
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  {
    Prefs p(path, Quick());
    EXPECT_EQ(p.status(), Prefs::Status::Unsaved);
    p.SetInt("Gold", 3);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is a database of another program"));
  EXPECT_EQ(ReadAll(path), bytes);
}

TEST(PrefsTest, AFullDiskKeepsTheFileAndTheValuesAndAFailedWriteIsNeverCountedSaved) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    Prefs p(path);
    p.SetInt("Gold", 500);
    p.SetString("LevelInfo_0_0", "1,350,1,0,0");
  }
  // A hard limit cannot be raised again without privileges, so it is set in a child and the test
  // process keeps its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files of this process stop growing at 64 KiB, as on a disk that is full: room
    // for SQLite's shared-memory index, none for a large change.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sets both the soft and the hard limit to 65,536 bytes. With SIGXFSZ ignored above, a write
    // past that point returns an error instead of ending the process.
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    int failures = 0;
    // The child's results reach the parent through its exit status alone, so failed checks are
    // counted here.
    auto check = [&](bool ok) { failures += ok ? 0 : 1; };
    testsupport::QuietEngine quiet;
    LogCapture& log = quiet.log;
    {
      Prefs p(path, Quick());
      check(p.GetInt("Gold") == 500);
      // 200,000 bytes cannot fit below the limit, so this write must fail and the change must
      // wait.
      p.SetString("Big", std::string(200000, 'x'));
      check(p.status() == Prefs::Status::Waiting);
      check(p.pendingChanges() == 1);
      p.SetInt("Gold", 600);
      check(!p.Flush());
      // The running game keeps seeing the new values although none of them is in the file.
      check(p.GetInt("Gold") == 600 && p.GetString("Big").size() == 200000);
      check(log.Count(LogLevel::Error) == 1);
    }
    // Checked after the store has closed: Big and Gold are the two changes it had to give up.
    check(log.Contains(LogLevel::Error, "could not take 2 waiting changes"));
    // Leaves at once without running destructors, so the objects copied from the parent, such as
    // dir, are not torn down here.
    _exit(failures);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "checks that failed in the child";
  // The save is kept, whole, with what it held before.
  Prefs p(path);
  EXPECT_EQ(p.status(), Prefs::Status::Saving);
  // 600 was set in the child but not saved, so the last saved value, 500, must be intact.
  EXPECT_EQ(p.GetInt("Gold"), 500);
  EXPECT_EQ(p.GetString("LevelInfo_0_0"), "1,350,1,0,0");
  EXPECT_FALSE(p.HasKey("Big"));
  EXPECT_TRUE(p.keptAside().empty());
}

TEST(PrefsTest, TheChangesOfABatchReachTheFileTogether) {
  testsupport::TempDir dir;
  const std::string path = dir.File("prefs.db");
  Prefs p(path);
  // An outside connection sees committed data only, which makes it a fair witness of when the
  // batch lands.
  OtherProgram reader(path);
  {
    Prefs::Batch batch(p);
    p.SetString("LevelInfo_8_6", "1,800,0,0,0");
    {
      // Batches nest: the end of this inner one must not write anything, and both changes still
      // wait afterwards.
      Prefs::Batch inner(p);
      p.SetString("RescaledFinals", "8");
    }
    EXPECT_EQ(p.pendingChanges(), 2u);
    EXPECT_EQ(reader.Value("LevelInfo_8_6"), "absent");
    EXPECT_EQ(reader.Value("RescaledFinals"), "absent");
  }
  // The end of the outer batch is what writes, with no call to Flush.
  EXPECT_EQ(p.pendingChanges(), 0u);
  EXPECT_EQ(reader.Value("LevelInfo_8_6"), "1,800,0,0,0");
  EXPECT_EQ(reader.Value("RescaledFinals"), "8");
}

}  // namespace
