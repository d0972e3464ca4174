#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr int kInt = 0, kFloat = 1, kString = 2;
}

std::string Prefs::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  return (base / "dojoflip" / "prefs.db").string();
}

Prefs::Prefs(const std::string& path) : mPath(path) {
  if (mPath.empty()) return;
  std::string error;
  if (Open(error) && LoadAll(error)) return;
  Close();
  mValues.clear();
  MoveAside();
  Log::Error("Preference file " + mPath + " cannot be read (" + error + "); " +
             (mKeptAside.empty() ? std::string("it could not be moved aside") : "kept aside as " + mKeptAside) +
             "; starting from defaults");
  std::string second;
  if (!Open(second) || !LoadAll(second)) {
    Close();
    mValues.clear();
    Log::Error("Preference file " + mPath + " cannot be created (" + second + "); progress of this run will not be saved");
  }
}

Prefs::~Prefs() { Close(); }

bool Prefs::Open(std::string& error) {
  std::error_code ec;
  const fs::path dir = fs::path(mPath).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (sqlite3_open_v2(mPath.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    error = mDb ? sqlite3_errmsg(mDb) : "cannot open";
    return false;
  }
  sqlite3_busy_timeout(mDb, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
  char* msg = nullptr;
  if (sqlite3_exec(mDb, setup, nullptr, nullptr, &msg) != SQLITE_OK) {
    error = msg ? msg : "setup failed";
    sqlite3_free(msg);
    return false;
  }
  if (sqlite3_prepare_v2(mDb,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                         -1, &mUpsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(mDb, "DELETE FROM prefs WHERE key = ?1;", -1, &mDelete, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(mDb);
    return false;
  }
  return true;
}

bool Prefs::LoadAll(std::string& error) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(mDb, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(mDb);
    return false;
  }
  std::string verdict;
  if (sqlite3_step(check) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  if (verdict != "ok") {
    error = verdict.empty() ? std::string(sqlite3_errmsg(mDb)) : verdict;
    return false;
  }
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(mDb, "SELECT key, kind, value FROM prefs;", -1, &q, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(mDb);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    if (!k) continue;
    const int kind = sqlite3_column_int(q, 1);
    if (kind == kInt) {
      mValues[k] = static_cast<int>(sqlite3_column_int64(q, 2));
    } else if (kind == kFloat) {
      mValues[k] = static_cast<float>(sqlite3_column_double(q, 2));
    } else {
      const unsigned char* t = sqlite3_column_text(q, 2);
      mValues[k] = std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(mDb);
    return false;
  }
  return true;
}

void Prefs::Close() {
  if (mUpsert) sqlite3_finalize(mUpsert);
  if (mDelete) sqlite3_finalize(mDelete);
  mUpsert = mDelete = nullptr;
  if (mDb) sqlite3_close_v2(mDb);
  mDb = nullptr;
}

void Prefs::MoveAside() {
  std::error_code ec;
  if (!fs::exists(mPath, ec)) return;
  std::string target = mPath + ".bad";
  for (int i = 1; fs::exists(target, ec); ++i) target = mPath + ".bad" + std::to_string(i);
  fs::rename(mPath, target, ec);
  if (ec) return;
  mKeptAside = target;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(mPath + suffix, ec)) fs::rename(mPath + suffix, target + suffix, ec);
  }
}

void Prefs::Write(const std::string& key, const Value& value) {
  mValues[key] = value;
  if (!mDb) return;
  sqlite3_reset(mUpsert);
  sqlite3_bind_text(mUpsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(mUpsert, 2, kInt);
    sqlite3_bind_int64(mUpsert, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(mUpsert, 2, kFloat);
    sqlite3_bind_double(mUpsert, 3, *f);
  } else {
    sqlite3_bind_int(mUpsert, 2, kString);
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(mUpsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(mUpsert) != SQLITE_DONE) Log::Error("Cannot save preference " + key + ": " + sqlite3_errmsg(mDb));
  sqlite3_reset(mUpsert);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) { Write(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Write(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool Prefs::HasKey(const std::string& key) const { return mValues.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
  mValues.erase(key);
  if (!mDb) return;
  sqlite3_reset(mDelete);
  sqlite3_bind_text(mDelete, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(mDelete);
  sqlite3_reset(mDelete);
}

void Prefs::DeleteAll() {
  mValues.clear();
  if (mDb) sqlite3_exec(mDb, "DELETE FROM prefs;", nullptr, nullptr, nullptr);
}

}  // namespace eng
