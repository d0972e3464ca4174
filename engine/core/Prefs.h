// The preference store: typed values by key in SQLite, one row per key, every change
// committed at once so that nothing is lost when the process dies. Only a file that
// SQLite reports as damaged is moved aside; a busy, full or failing file is kept, and
// changes wait in memory until they can be written.
#pragma once
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SaveFile;

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // How the store stands with its file.
  enum class Status {
    Memory,   // no file was asked for: the values live for this run only
    Saving,   // every change is in the file
    Waiting,  // the file is kept but could not take the last changes (busy, full, I/O
              // error): they wait in memory and are tried again
    Unsaved,  // the file is left alone for this run (a path that is not a regular file,
              // a file that could not be read, or one of another program)
    InUse,    // another running copy of the game holds the file; nothing was read
  };

  // How long the store waits for a busy file, and how often it tries again.
  struct Timing {
    int openWaitMs = 2000;      // reading the file at start
    int writeWaitMs = 250;      // one write during play, on the main thread
    int retryWaitMs = 20;       // a retry during play, kept short: play must not stutter
    int closeWaitMs = 2000;     // the last try as the store closes
    double retrySeconds = 2.0;  // between tries while changes wait
    int lockWaitMs = 500;       // for a copy of the game that is still closing
  };

  // An empty path keeps the values in memory for this run only.
  explicit Prefs(const std::string& path);
  Prefs(const std::string& path, const Timing& timing);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Every key with its value, sorted by key.
  const std::map<std::string, Value>& all() const { return mValues; }

  // Changes made inside one batch reach the file in one transaction: all or none.
  class Batch {
   public:
    explicit Batch(Prefs& prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs& mPrefs;
  };

  const std::string& path() const { return mPath; }
  Status status() const { return mStatus; }
  // Changes reach a file, now or once it takes them again.
  bool persistent() const { return mStatus == Status::Saving || mStatus == Status::Waiting; }
  // Changes made in memory that are not in the file yet.
  size_t pendingChanges() const { return mDirty.size() + (mClearAll ? 1 : 0); }
  // Where a damaged file was moved, if one was.
  const std::string& keptAside() const { return mKeptAside; }
  // A file in the save's folder, for what belongs with the save; empty unless the
  // store is using a regular file.
  std::string FileBeside(const std::string& name) const;

  // Writes the waiting changes now; true when none wait any more.
  bool Flush();
  // Tries the waiting changes again once their retry is due (called every frame).
  void Update();

  // The default location: $XDG_DATA_HOME/dojoflip/prefs.db (or ~/.local/share/...).
  static std::string DefaultPath();

 private:
  enum class Outcome { Done, Damaged, Busy, Unreadable, Foreign };

  void Open();
  bool Connect(std::string& error, int& code);
  Outcome Load(std::string& error);
  bool Prepare(std::string& error, int& code, bool& created);
  bool FlushWaiting(int waitMs);
  bool Commit(std::string& error, int& code);
  void Close();
  void Write(const std::string& key, std::optional<Value> value);
  void FlushIfDue();
  void Failed(const std::string& error, int code);
  bool RetryDue() const;

  std::string mPath;
  Timing mTiming;
  Status mStatus = Status::Memory;
  std::unique_ptr<SaveFile> mFile;
  std::string mKeptAside;
  sqlite3* mDb = nullptr;
  sqlite3_stmt* mUpsert = nullptr;
  sqlite3_stmt* mDelete = nullptr;
  std::map<std::string, Value> mValues;
  // Changes not yet committed: a value to write, or none for a deleted key.
  std::map<std::string, std::optional<Value>> mDirty;
  bool mClearAll = false;
  int mBatchDepth = 0;
  bool mFailureLogged = false;
  std::chrono::steady_clock::time_point mNextTry;
};

}  // namespace eng
