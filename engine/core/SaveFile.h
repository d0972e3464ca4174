// The preference store's file on disk: whether a path may hold a save at all (only a
// regular file, or nothing yet), the lock that keeps a second running copy of the game
// off it, and moving a damaged save aside.
#pragma once
#include <string>

namespace eng {

class SaveFile {
 public:
  struct Inspection {
    bool usable = false;
    // The file to open: the path itself, or where its symbolic link leads.
    std::string file;
    // Why a path that is not usable is refused ("is a FIFO, not a regular file").
    std::string refusal;
  };
  // Looks at the path without changing anything there.
  static Inspection Inspect(const std::string& path);

  enum class LockResult {
    Held,         // this process holds the save
    Taken,        // another process holds it
    Unavailable,  // the lock file cannot be made or locked here; the save is used without it
  };

  // `file` as given by Inspect.
  explicit SaveFile(std::string file) : mFile(std::move(file)) {}
  ~SaveFile() { Unlock(); }
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  const std::string& file() const { return mFile; }
  // Takes the lock file beside the save, waiting up to `waitMs` for a copy that is closing.
  LockResult Lock(int waitMs);
  void Unlock();
  // Renames the save (and its journal files) to an unused "<file>.bad" name and returns
  // that name; empty when the save is not a regular file or could not be renamed.
  std::string MoveAside() const;

 private:
  std::string mFile;
  int mLockFd = -1;
};

}  // namespace eng
