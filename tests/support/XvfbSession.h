// A private X server (Xvfb) for tests that play the real game in a window: it picks a
// free display, keeps its screen in a file the test reads as a picture, and runs
// commands (the game, xdotool) against that display.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows from the top
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  bool WritePng(const std::string& file) const;
};

class XvfbSession {
 public:
  XvfbSession(int width, int height);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  // False, with the reason, when the server could not start.
  bool ok() const { return mDisplay >= 0; }
  const std::string& error() const { return mError; }
  std::string display() const { return ":" + std::to_string(mDisplay); }

  // The whole screen now.
  bool Grab(RgbImage& out) const;
  // Runs a shell command with DISPLAY set; returns its exit status.
  int Run(const std::string& command) const;
  // Starts a shell command in the background with DISPLAY set; returns its process id.
  pid_t Start(const std::string& command) const;

 private:
  TempDir mDir;
  pid_t mServer = -1;
  int mDisplay = -1;
  std::string mError;
};

}  // namespace testsupport
