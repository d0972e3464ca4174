/*
 * Appends text lines to a size-limited file, opening and closing it for each line so that no
 * descriptor is held between calls. Append checks the path, rotates a full file, then opens and
 * writes. Its failures after the empty-path test go through Refuse, which warns once until a write
 * succeeds again.
 */
#include "engine/host/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

AnalyticsLog::AnalyticsLog(std::string path, long long maxBytes) : mPath(std::move(path)), mMaxBytes(maxBytes) {}

bool AnalyticsLog::Refuse(const std::string& why) {
  if (!mWarned) Log::Warning("Cannot append analytics to " + mPath + " (" + why + ")");
  mWarned = true;
  return false;
}

bool AnalyticsLog::Append(const std::string& line) {
  if (mPath.empty()) return false;
  const std::string text = line + "\n";
  struct stat st;
  if (lstat(mPath.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Refuse("it is not a regular file");
    // An empty file takes a line of any length. With a limit of 1000, a file of 950 bytes and a
    // text of 51 rotates, while a text of 50 still fits.
    if (st.st_size > 0 && st.st_size + static_cast<long long>(text.size()) > mMaxBytes) {
      const std::string older = mPath + ".1";
      struct stat os;
      if (lstat(older.c_str(), &os) == 0 && !S_ISREG(os.st_mode)) return Refuse(older + " is not a regular file");
      if (std::rename(mPath.c_str(), older.c_str()) != 0) return Refuse(std::strerror(errno));
    }
  }
  // No following links and no waiting on a FIFO put there in the meantime.
  const int fd = open(mPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return Refuse(std::strerror(errno));
  // Checks the opened file itself, since the path may have changed after lstat.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) {
    close(fd);
    return Refuse("it is not a regular file");
  }
  const char* p = text.data();
  size_t left = text.size();
  // write may take only part of the text, so the loop goes on from where it stopped.
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // close may overwrite errno, so it is kept for the warning.
  const int savedErrno = errno;
  close(fd);
  if (!ok) return Refuse(std::strerror(savedErrno));
  mWarned = false;
  return true;
}

}  // namespace eng
