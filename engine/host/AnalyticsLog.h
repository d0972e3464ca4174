// The desktop host's analytics file: one JSON line per event, appended beside the
// save. It is bounded: a line that would take it past its size limit first turns
// the file into "<name>.1" (replacing the older one), so at most two files exist.
#pragma once
#include <string>

namespace eng {

class AnalyticsLog {
 public:
  // 1 MiB holds some 15 000 events of about 70 bytes, hundreds of sessions of play,
  // while the two files together never take more than 2 MiB of the player's disk.
  static constexpr long long kMaxBytes = 1 << 20;

  // An empty path writes nothing.
  explicit AnalyticsLog(std::string path, long long maxBytes = kMaxBytes);

  const std::string& path() const { return mPath; }
  // Appends `line` and a newline; false (with one warning) when the file cannot take
  // it, or when the path is not a regular file.
  bool Append(const std::string& line);

 private:
  bool Refuse(const std::string& why);

  std::string mPath;
  long long mMaxBytes;
  bool mWarned = false;
};

}  // namespace eng
