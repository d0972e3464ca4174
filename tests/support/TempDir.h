// A temporary directory removed at the end of a test, with helpers to write files.
#pragma once
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return mPath; }
  std::string File(const std::string& relative) const { return mPath + "/" + relative; }
  // Writes `content` to a file under the directory (creating folders).
  void Write(const std::string& relative, const std::string& content) const;

 private:
  std::string mPath;
};

}  // namespace testsupport
