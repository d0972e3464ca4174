/*
 * Decides whether a path may hold a save, holds an advisory lock beside it and renames a damaged
 * save out of the way. Inspect comes first, because it gives the resolved file name from which the
 * lock, journal and ".bad" names are built. The lock lasts as long as its descriptor stays open,
 * so Unlock or the destructor ends it.
 */
#include "engine/core/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace eng {
namespace fs = std::filesystem;

namespace {

// SQLite's journal files and the lock file live beside the save under these names.
constexpr const char* kCompanions[] = {"-wal", "-shm", ".lock"};

const char* KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a special file";
}

bool IsRegularOrAbsent(const std::string& path) {
  struct stat st;
  // Only a missing file counts as absent; another error, such as a denied directory, makes the
  // path unusable.
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

}  // namespace

SaveFile::Inspection SaveFile::Inspect(const std::string& path) {
  Inspection result;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      result.refusal = std::string("cannot be examined (") + std::strerror(errno) + ")";
      return result;
    }
    result.file = path;
  } else if (S_ISLNK(st.st_mode)) {
    struct stat target;
    if (stat(path.c_str(), &target) != 0) {
      result.refusal = "is a symbolic link to nothing that can be opened";
      return result;
    }
    if (!S_ISREG(target.st_mode)) {
      result.refusal = std::string("is a symbolic link to ") + KindName(target.st_mode) + ", not a regular file";
      return result;
    }
    std::error_code ec;
    // The link is resolved so that the companion names are formed beside the real file, whichever
    // link led to it.
    result.file = fs::canonical(path, ec).string();
    if (ec) {
      result.refusal = "is a symbolic link that cannot be followed (" + ec.message() + ")";
      return result;
    }
  } else if (!S_ISREG(st.st_mode)) {
    result.refusal = std::string("is ") + KindName(st.st_mode) + ", not a regular file";
    return result;
  } else {
    result.file = path;
  }
  for (const char* suffix : kCompanions) {
    if (!IsRegularOrAbsent(result.file + suffix)) {
      result.refusal = "has a companion " + result.file + suffix + " that is not a regular file";
      return result;
    }
  }
  result.usable = true;
  return result;
}

SaveFile::LockResult SaveFile::Lock(int waitMs) {
  if (mLockFd >= 0) return LockResult::Held;
  // O_NONBLOCK: opening a FIFO put there in the meantime must not hang the game.
  const int fd = open((mFile + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return LockResult::Unavailable;
  struct stat st;
  // Checked on the open descriptor, not the path, so the answer is about the very file that gets
  // locked.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return LockResult::Unavailable;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    // The lock belongs to this open descriptor, so a second SaveFile on the same file is kept out
    // even within one process.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      mLockFd = fd;
      return LockResult::Held;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      close(fd);
      return LockResult::Unavailable;
    }
    // Tested after an attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      return LockResult::Taken;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SaveFile::Unlock() {
  // The lock file itself stays: removing it would let two copies lock two different files.
  if (mLockFd >= 0) close(mLockFd);
  mLockFd = -1;
}

std::string SaveFile::MoveAside() const {
  struct stat st;
  if (lstat(mFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  std::string target = mFile + ".bad";
  struct stat taken;
  // With "save.bad" and "save.bad1" present, the loop stops at "save.bad2"; rename would silently
  // replace an existing file.
  for (int i = 1; lstat(target.c_str(), &taken) == 0; ++i) target = mFile + ".bad" + std::to_string(i);
  if (std::rename(mFile.c_str(), target.c_str()) != 0) return std::string();
  // SQLite finds its journals by the database's name, so they follow the save instead of lying
  // beside a new file at the old path. The lock file stays, since the lock is still held on it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string companion = mFile + suffix;
    struct stat cs;
    if (lstat(companion.c_str(), &cs) == 0 && S_ISREG(cs.st_mode)) std::rename(companion.c_str(), (target + suffix).c_str());
  }
  return target;
}

}  // namespace eng
