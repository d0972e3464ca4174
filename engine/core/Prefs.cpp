/*
 * Keeps typed preferences in memory and mirrors them to a SQLite table. Getters read mValues
 * alone; a write changes mValues at once, notes the key in mDirty and is then committed with the
 * other noted changes in one transaction. Opening locks and loads the file before readying it for
 * writing, and a file that cannot be used leaves the run on memory alone. A failed write keeps
 * mDirty and sets the status to Waiting, from which Update or a later write tries again once the
 * retry time has come.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SaveFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// These numbers are stored in the kind column, so changing one would misread existing files.
constexpr int kInt = 0, kFloat = 1, kString = 2;

bool IsBusy(int code) {
  // Extended SQLite codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
  // is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string ErrorOf(sqlite3* db, int code) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}
}  // namespace

std::string Prefs::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  // A variable that is set but empty counts as unset; without a home directory the path is
  // relative to the working directory.
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  return (base / "dojoflip" / "prefs.db").string();
}

Prefs::Prefs(const std::string& path) : Prefs(path, Timing{}) {}

Prefs::Prefs(const std::string& path, const Timing& timing) : mPath(path), mTiming(timing) {
  if (!mPath.empty()) Open();
}

Prefs::~Prefs() {
  if (persistent() && pendingChanges() > 0) {
    // A last attempt with its own wait, made whether or not the retry time has come.
    if (!FlushWaiting(mTiming.closeWaitMs)) {
      Log::Error("Preference file " + mPath + " could not take " + std::to_string(pendingChanges()) +
                 " waiting changes; they are lost with this run");
    }
  }
  // The connection goes before mFile, the object through which the file was locked.
  Close();
  mFile.reset();
}

void Prefs::Open() {
  const SaveFile::Inspection look = SaveFile::Inspect(mPath);
  if (!look.usable) {
    mStatus = Status::Unsaved;
    Log::Error("Preference path " + mPath + " " + look.refusal +
               ": it is left alone and progress of this run will not be saved");
    return;
  }
  std::error_code ec;
  const fs::path dir = fs::path(look.file).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  mFile = std::make_unique<SaveFile>(look.file);
  // Locking comes before the first SQLite call, so a file another copy holds is not even opened.
  if (mFile->Lock(mTiming.lockWaitMs) == SaveFile::LockResult::Taken) {
    mStatus = Status::InUse;
    Log::Error("Preference file " + mPath + " is in use by another running copy of the game; this copy leaves it alone");
    return;
  }

  std::string error;
  Outcome outcome = Load(error);
  if (outcome == Outcome::Damaged) {
    // The connection must be closed before the file is moved. Load may have read some rows before
    // it met the damage, so those are dropped too.
    Close();
    mValues.clear();
    mKeptAside = mFile->MoveAside();
    Log::Error("Preference file " + mPath + " cannot be read (" + error + "); " +
               (mKeptAside.empty() ? std::string("it could not be moved aside") : "kept aside as " + mKeptAside) +
               "; starting from defaults");
    if (mKeptAside.empty()) {
      mStatus = Status::Unsaved;
      Log::Error("Preference file " + mPath + " stays as it is; progress of this run will not be saved");
      return;
    }
    // The damaged file is out of the way, so this creates an empty database and normally ends as
    // Done with no values.
    outcome = Load(error);
  }
  if (outcome != Outcome::Done) {
    Close();
    mValues.clear();
    mStatus = Status::Unsaved;
    const char* what = outcome == Outcome::Busy      ? " is busy and could not be read ("
                       : outcome == Outcome::Foreign ? " is a database of another program ("
                                                     : " cannot be opened (";
    Log::Error("Preference file " + mPath + what + error +
               "); it is left as it is and progress of this run will not be saved");
    return;
  }

  // Read: now ready it for writing. A file that is busy or full at this point keeps
  // what was read, and its changes wait.
  mStatus = Status::Saving;
  int code = 0;
  // Not needed here: if the table was missing, Load read no values that would have to be written
  // back.
  bool created = false;
  if (!Prepare(error, code, created)) Failed(error, code);
}

bool Prefs::Connect(std::string& error, int& code) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
  code = sqlite3_open_v2(mFile->file().c_str(), &mDb, flags, nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails. Its code and message are read
    // before Close frees it.
    if (mDb) code = sqlite3_extended_errcode(mDb);
    error = ErrorOf(mDb, code);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(mDb, 1);
  sqlite3_busy_timeout(mDb, mTiming.openWaitMs);
  return true;
}

// Reads the whole table into mValues and changes nothing in it. The connection stays open after
// Done for Prepare to use; on other outcomes the caller closes it and clears mValues, which may be
// partly filled.
Prefs::Outcome Prefs::Load(std::string& error) {
  auto classify = [](int code) {
    switch (code & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
        return Outcome::Damaged;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return Outcome::Busy;
      default:
        return Outcome::Unreadable;
    }
  };
  int code = 0;
  if (!Connect(error, code)) return classify(code);
  auto failure = [&](sqlite3_stmt* statement) {
    // Code and message are taken before the statement is finalized. The code stays in the outer
    // variable, where the check for foreign columns reads it.
    code = sqlite3_extended_errcode(mDb);
    error = sqlite3_errmsg(mDb);
    sqlite3_finalize(statement);
    return classify(code);
  };

  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(mDb, "PRAGMA quick_check;", -1, &q, nullptr) != SQLITE_OK) return failure(q);
  if (sqlite3_step(q) != SQLITE_ROW) return failure(q);
  const unsigned char* verdict = sqlite3_column_text(q, 0);
  // Copied at once, because the text belongs to the statement and goes with it.
  error = verdict ? reinterpret_cast<const char*>(verdict) : "no verdict";
  sqlite3_finalize(q);
  if (error != "ok") return Outcome::Damaged;
  error.clear();

  bool hasPrefs = false, hasOthers = false;
  if (sqlite3_prepare_v2(mDb, "SELECT name FROM sqlite_master WHERE type = 'table';", -1, &q, nullptr) != SQLITE_OK) {
    return failure(q);
  }
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(q, 0);
    (name && std::string(reinterpret_cast<const char*>(name)) == "prefs" ? hasPrefs : hasOthers) = true;
  }
  if (rc != SQLITE_DONE) return failure(q);
  sqlite3_finalize(q);
  // A file without tables is a new one and loads as empty; one that holds only other tables
  // belongs to another program and must not be written.
  if (!hasPrefs) {
    if (!hasOthers) return Outcome::Done;
    error = "it holds no preferences";
    return Outcome::Foreign;
  }

  if (sqlite3_prepare_v2(mDb, "SELECT key, kind, value FROM prefs;", -1, &q, nullptr) != SQLITE_OK) {
    // A table of that name with other columns.
    const Outcome o = failure(q);
    // A missing column is reported as plain SQLITE_ERROR, which classify would call Unreadable;
    // here it means that the table is not ours.
    return (code & 0xff) == SQLITE_ERROR ? Outcome::Foreign : o;
  }
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    if (!k) continue;
    const std::string key(k);
    const int kind = sqlite3_column_int(q, 1);
    // Taken before the value is read, since SQLite leaves the column type undefined after a
    // conversion.
    const int type = sqlite3_column_type(q, 2);
    // A value this store would never have written is damaged: it reads as absent
    // (so as its key's default) and stays in the file until the key is written.
    std::string damage;
    if (kind == kInt) {
      // Read as 64 bits so that an oversized number shows: 3000000000 is reported, where a 32-bit
      // read would give -1294967296.
      const sqlite3_int64 v = sqlite3_column_int64(q, 2);
      if (type != SQLITE_INTEGER) {
        damage = "does not hold an integer";
      } else if (v < INT32_MIN || v > INT32_MAX) {
        damage = "holds " + std::to_string(v) + ", outside the 32-bit range";
      } else {
        mValues[key] = static_cast<int>(v);
      }
    } else if (kind == kFloat) {
      const double v = sqlite3_column_double(q, 2);
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        damage = "does not hold a number";
      } else if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        damage = "holds a number outside the range of a float";
      } else {
        mValues[key] = static_cast<float>(v);
      }
    } else if (kind == kString) {
      const unsigned char* t = sqlite3_column_text(q, 2);
      // The length comes from SQLite, so text with embedded zero bytes is kept whole.
      mValues[key] = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(q, 2)))
                       : std::string();
    } else {
      damage = "has an unknown kind " + std::to_string(kind);
    }
    if (!damage.empty()) Log::Warning("Preference " + key + " " + damage + "; reading it as absent");
  }
  if (rc != SQLITE_DONE) return failure(q);
  sqlite3_finalize(q);
  return Outcome::Done;
}

// Sets up the table and both statements. On failure both are null again, and a null mUpsert is how
// FlushWaiting knows that the connection is not ready. The connection itself is left for the
// caller.
bool Prefs::Prepare(std::string& error, int& code, bool& created) {
  auto fail = [&]() {
    code = sqlite3_extended_errcode(mDb);
    error = sqlite3_errmsg(mDb);
    if (mUpsert) sqlite3_finalize(mUpsert);
    if (mDelete) sqlite3_finalize(mDelete);
    mUpsert = mDelete = nullptr;
    return false;
  };
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(mDb, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs';", -1, &q,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(q);
    return fail();
  }
  const int rc = sqlite3_step(q);
  sqlite3_finalize(q);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail();
  // Must be settled before the setup below, after which the table exists in either case.
  created = rc == SQLITE_DONE;
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
  // With synchronous=FULL the write-ahead log is synced at each commit, so a committed change
  // outlasts a power cut.
  if (sqlite3_exec(mDb, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  if (sqlite3_prepare_v2(mDb,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                         -1, &mUpsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(mDb, "DELETE FROM prefs WHERE key = ?1;", -1, &mDelete, nullptr) != SQLITE_OK) {
    return fail();
  }
  return true;
}

// Writes the pending changes in one transaction, so the file gets all of them or none. It leaves
// mDirty and mClearAll alone; the caller resets them after success.
bool Prefs::Commit(std::string& error, int& code) {
  auto fail = [&]() {
    code = sqlite3_extended_errcode(mDb);
    error = sqlite3_errmsg(mDb);
    // Some errors make SQLite roll back by itself, and then autocommit is on again. The error is
    // read first because ROLLBACK would replace it.
    if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
  };
  auto run = [&](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    // Reset and unbound after success and failure alike, so the statement is ready for the next
    // key.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  };
  // Takes the write lock at the start, so another writer shows up as busy here and not halfway
  // through the changes.
  if (sqlite3_exec(mDb, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  // The clearing comes first: mDirty holds what was written after DeleteAll, and that must
  // survive.
  if (mClearAll && sqlite3_exec(mDb, "DELETE FROM prefs;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  for (const auto& [key, value] : mDirty) {
    // An empty optional stands for a deleted key.
    if (!value) {
      sqlite3_bind_text(mDelete, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (!run(mDelete)) return fail();
      continue;
    }
    sqlite3_bind_text(mUpsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(mUpsert, 2, kInt);
      sqlite3_bind_int64(mUpsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(mUpsert, 2, kFloat);
      sqlite3_bind_double(mUpsert, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_int(mUpsert, 2, kString);
      sqlite3_bind_text(mUpsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (!run(mUpsert)) return fail();
  }
  if (sqlite3_exec(mDb, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return true;
}

// Can be called repeatedly, as each handle is nulled. Statements go before the connection, which
// sqlite3_close_v2 would otherwise keep alive until they are finalized.
void Prefs::Close() {
  if (mUpsert) sqlite3_finalize(mUpsert);
  if (mDelete) sqlite3_finalize(mDelete);
  mUpsert = mDelete = nullptr;
  if (mDb) sqlite3_close_v2(mDb);
  mDb = nullptr;
}

bool Prefs::Flush() { return FlushWaiting(mTiming.writeWaitMs); }

bool Prefs::FlushWaiting(int waitMs) {
  // A store that is in memory by choice counts as flushed; one that should have a file but cannot
  // use it reports false.
  if (!persistent()) return mStatus == Status::Memory;
  std::string error;
  int code = 0;
  if (mDb) sqlite3_busy_timeout(mDb, waitMs);
  if (!mUpsert) {
    // The connection was dropped after an I/O error, or never got ready: the path is
    // checked again, as it may have been replaced in the meantime.
    if (!mDb) {
      if (!SaveFile::Inspect(mFile->file()).usable) {
        Failed("it is no longer a regular file", SQLITE_CANTOPEN);
        return false;
      }
      if (!Connect(error, code)) {
        Failed(error, code);
        return false;
      }
      // Connect has set the opening wait, so the caller's wait is set again.
      sqlite3_busy_timeout(mDb, waitMs);
    }
    bool created = false;
    if (!Prepare(error, code, created)) {
      Failed(error, code);
      return false;
    }
    // The save was removed while the game ran: everything goes back into it.
    if (created) {
      // With five keys in memory and one changed, all five are written to the new table. Deletions
      // already noted stay and do no harm there.
      for (const auto& [key, value] : mValues) mDirty[key] = value;
    }
  }
  if (pendingChanges() > 0 && !Commit(error, code)) {
    Failed(error, code);
    return false;
  }
  // Reached only after a successful commit or with nothing pending, so no unsaved change is
  // dropped.
  mDirty.clear();
  mClearAll = false;
  if (mStatus == Status::Waiting) {
    mStatus = Status::Saving;
    if (mFailureLogged) Log::Info("Preference file " + mPath + " takes changes again; every change is saved");
    mFailureLogged = false;
  }
  return true;
}

// Starts or prolongs the wait for the next try. The error is logged once per outage, until a
// successful flush clears mFailureLogged. The steady clock keeps the delay right when the system
// time is changed.
void Prefs::Failed(const std::string& error, int code) {
  mStatus = Status::Waiting;
  mNextTry = std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(mTiming.retrySeconds));
  if (!mFailureLogged) {
    mFailureLogged = true;
    Log::Error("Cannot save preferences to " + mPath + " (" + error +
               "); the changes are kept in memory and tried again");
  }
  // A busy or full file keeps its connection; after anything else it is opened anew.
  if (!IsBusy(code) && (code & 0xff) != SQLITE_FULL) Close();
}

bool Prefs::RetryDue() const { return std::chrono::steady_clock::now() >= mNextTry; }

void Prefs::FlushIfDue() {
  // Inside a batch changes only gather in mDirty; the end of the outermost batch calls this again.
  if (mBatchDepth > 0) return;
  if (mStatus == Status::Waiting) {
    // Changes wait for the next retry; a retry due now is a short one.
    if (RetryDue()) FlushWaiting(mTiming.retryWaitMs);
    return;
  }
  Flush();
}

void Prefs::Update() {
  // Retries without a new write, so it has to be called regularly for waiting changes to reach the
  // file.
  if (mStatus == Status::Waiting && mBatchDepth == 0 && RetryDue()) FlushWaiting(mTiming.retryWaitMs);
}

void Prefs::Write(const std::string& key, std::optional<Value> value) {
  if (value) {
    mValues[key] = *value;
  } else {
    mValues.erase(key);
  }
  if (!persistent()) return;
  // One entry per key, the latest winning: setting a key to 1 and then to 2 in a batch writes only
  // the 2.
  mDirty[key] = std::move(value);
  FlushIfDue();
}

std::string Prefs::FileBeside(const std::string& name) const {
  if (!persistent()) return std::string();
  return (fs::path(mPath).parent_path() / name).string();
}

Prefs::Batch::Batch(Prefs& prefs) : mPrefs(prefs) { ++mPrefs.mBatchDepth; }

Prefs::Batch::~Batch() {
  // Batches nest: with two open, ending the inner one lowers the depth from 2 to 1 and writes
  // nothing.
  if (--mPrefs.mBatchDepth == 0) mPrefs.FlushIfDue();
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return defaultValue;
  // No conversion between types: a key stored as a float gives the default here, though HasKey is
  // true for it.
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

void Prefs::SetInt(const std::string& key, int value) { Write(key, Value(value)); }
void Prefs::SetFloat(const std::string& key, float value) { Write(key, Value(value)); }
void Prefs::SetString(const std::string& key, const std::string& value) { Write(key, Value(value)); }

bool Prefs::HasKey(const std::string& key) const { return mValues.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void Prefs::DeleteAll() {
  mValues.clear();
  if (!persistent()) return;
  // Earlier changes are moot once the table is emptied. Keys set from now on enter mDirty and are
  // written after the clearing.
  mDirty.clear();
  mClearAll = true;
  FlushIfDue();
}

}  // namespace eng
