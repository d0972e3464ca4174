/*
 * Runs a virtual X server as a child process and lets tests run programs on it and read its screen
 * back. The constructor forks the server and blocks until it reports a display number through a
 * pipe; until then, and after a failure, mDisplay stays -1. Run and Start put that number into
 * DISPLAY for shell commands, while Grab decodes the screen file the server keeps in mDir. The
 * destructor waits for the server to exit before mDir is destroyed, since members go after the
 * destructor's body.
 */
#include "support/XvfbSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/render/Image.h"

namespace testsupport {
namespace {

// The cast through unsigned char stops a byte such as 0xff from sign-extending and filling the
// upper bits.
uint32_t BigEndian32(const std::vector<char>& d, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

bool RgbImage::WritePng(const std::string& file) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    rgba[i * 4] = rgb[i * 3];
    rgba[i * 4 + 1] = rgb[i * 3 + 1];
    rgba[i * 4 + 2] = rgb[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  return eng::Image::WritePng(file, width, height, rgba);
}

XvfbSession::XvfbSession(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    mError = "no pipe";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  mServer = fork();
  if (mServer == 0) {
    close(fds[0]);
    // The server writes the display number it took to fd 3.
    dup2(fds[1], 3);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-fbdir", mDir.path().c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this close the parent would hold a write end itself, and the read loop would never see
  // end of file if the server died before answering.
  close(fds[1]);
  if (mServer < 0) {
    close(fds[0]);
    mError = "cannot fork";
    return;
  }
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // No digits means the pipe closed early. Reaping the child tells a failed execlp (127) from a
  // server that quit, and resetting mServer keeps the destructor from signalling a pid that is
  // gone.
  if (number.empty()) {
    int status = 0;
    waitpid(mServer, &status, 0);
    mServer = -1;
    mError = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed (scripts/deps installs it)"
                                                               : "Xvfb did not start";
    return;
  }
  mDisplay = std::atoi(number.c_str());
}

XvfbSession::~XvfbSession() {
  if (mServer > 0) {
    kill(mServer, SIGTERM);
    waitpid(mServer, nullptr, 0);
  }
}

bool XvfbSession::Grab(RgbImage& out) const {
  // The server keeps screen 0 in this file as an XWD image: a big-endian header, a
  // colour map, then the pixels, 32 bits each (blue, green, red, pad) for depth 24.
  std::ifstream in(mDir.File("Xvfb_screen0"), std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 100) return false;
  const uint32_t headerSize = BigEndian32(d, 0);
  const int w = static_cast<int>(BigEndian32(d, 16));
  const int h = static_cast<int>(BigEndian32(d, 20));
  const uint32_t bitsPerPixel = BigEndian32(d, 44);
  const uint32_t bytesPerLine = BigEndian32(d, 48);
  const uint32_t colours = BigEndian32(d, 76);
  // Colour map entries take 12 bytes: a 100-byte header with 256 colours puts the first pixel at
  // 100 + 3072 = 3172.
  const size_t pixels = headerSize + static_cast<size_t>(colours) * 12;
  if (bitsPerPixel != 32 || pixels + static_cast<size_t>(bytesPerLine) * h > d.size()) return false;
  out.width = w;
  out.height = h;
  out.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    // Rows step by bytesPerLine, which may exceed w * 4 when lines are padded.
    const char* row = &d[pixels + static_cast<size_t>(y) * bytesPerLine];
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &out.rgb[(static_cast<size_t>(y) * w + x) * 3];
      px[0] = static_cast<uint8_t>(row[x * 4 + 2]);
      px[1] = static_cast<uint8_t>(row[x * 4 + 1]);
      px[2] = static_cast<uint8_t>(row[x * 4]);
    }
  }
  return true;
}

int XvfbSession::Run(const std::string& command) const {
  const std::string cmd = "DISPLAY=" + display() + " " + command;
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Does not wait: the caller has to reap the returned pid, and gets -1 when fork fails.
pid_t XvfbSession::Start(const std::string& command) const {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display().c_str(), 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace testsupport
