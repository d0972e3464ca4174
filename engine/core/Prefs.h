// The preference store: typed values by key in SQLite, one row per key, every change
// committed at once so that nothing is lost when the process dies. A file that
// cannot be read is logged, moved aside and replaced by an empty store.
#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // An empty path keeps the values in memory for this run only.
  explicit Prefs(const std::string& path);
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

  const std::string& path() const { return mPath; }
  // Values reach a file (false: in memory, by request or after a failure).
  bool persistent() const { return mDb != nullptr && !mPath.empty(); }
  // Where a bad file was moved, if one was.
  const std::string& keptAside() const { return mKeptAside; }

  // The default location: $XDG_DATA_HOME/dojoflip/prefs.db (or ~/.local/share/...).
  static std::string DefaultPath();

 private:
  bool Open(std::string& error);
  bool LoadAll(std::string& error);
  void Close();
  void MoveAside();
  void Write(const std::string& key, const Value& value);

  std::string mPath;
  std::string mKeptAside;
  sqlite3* mDb = nullptr;
  sqlite3_stmt* mUpsert = nullptr;
  sqlite3_stmt* mDelete = nullptr;
  std::map<std::string, Value> mValues;
};

}  // namespace eng
