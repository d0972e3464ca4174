// One engine's log: the sinks its entries go to and its echo to stderr. It exists from
// the start of the engine's construction and dies with it, so two engines share no
// sinks or echo settings; Log::Write reaches the current engine's.
#pragma once
#include <map>

#include "engine/core/Log.h"

namespace eng {

class EngineLog {
 public:
  EngineLog(bool echo, LogLevel minimum) : mEcho(echo), mMinimum(minimum) {}

  void Write(const LogEntry& entry);
  // Returns a handle for RemoveSink.
  int AddSink(Log::Sink sink);
  void RemoveSink(int handle);
  void SetEcho(bool echo, LogLevel minimum = LogLevel::Info);

  // Writes an entry to stderr as the log echoes it.
  static void Echo(const LogEntry& entry);

 private:
  std::map<int, Log::Sink> mSinks;
  int mNext = 1;
  bool mEcho;
  LogLevel mMinimum;
};

}  // namespace eng
