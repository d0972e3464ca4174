// The engine's log: warnings and errors with fixed texts, written to stderr and to
// any number of sinks (tests and the scenario report capture the entries).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Returns a handle for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int handle);
  // Echo to stderr (on by default; tests and headless runs may quieten it).
  static void SetEcho(bool echo, LogLevel minimum = LogLevel::Info);
};

// Collects every entry written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return mEntries; }
  bool Contains(LogLevel level, const std::string& textPart) const;
  int Count(LogLevel level) const;
  void Clear() { mEntries.clear(); }

 private:
  int mHandle;
  std::vector<LogEntry> mEntries;
};

}  // namespace eng
