// The engine's log: warnings and errors with fixed texts, written to the current
// engine's sinks and echoed to stderr as that engine says (tests and the scenario report
// capture the entries). With no engine alive an entry goes to stderr only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class EngineLog;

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

  // The current engine's echo to stderr (on by default; tests and headless runs may
  // quieten it). With no engine alive this does nothing: the setting is the engine's.
  static void SetEcho(bool echo, LogLevel minimum = LogLevel::Info);
};

// Collects every entry one engine logs while the capture exists: the engine given, or
// the current one. There must be one: a capture of no engine would see nothing, and a
// check that nothing was logged would pass for that reason alone. What an engine logs
// while it is built reaches a detached capture.
class LogCapture {
 public:
  LogCapture();
  explicit LogCapture(Engine& engine);
  // Attached to no engine: hand Sink() to the engines it is to watch as their
  // EngineConfig::logSink, and it sees them from the start of their construction. It
  // must outlive them.
  struct Detached {};
  explicit LogCapture(Detached);
  Log::Sink Sink();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return mEntries; }
  bool Contains(LogLevel level, const std::string& textPart) const;
  int Count(LogLevel level) const;
  void Clear() { mEntries.clear(); }

 private:
  // The engine may go first; its entries stay here.
  std::weak_ptr<EngineLog> mLog;
  int mHandle = 0;
  std::vector<LogEntry> mEntries;
};

}  // namespace eng
