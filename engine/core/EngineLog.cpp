/*
 * Passes each entry to stderr and to the registered sinks; the minimum level limits only the echo,
 * so sinks see every entry.
 */
#include "engine/core/EngineLog.h"

#include <cstdio>

namespace eng {

void EngineLog::Echo(const LogEntry& entry) {
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
}

void EngineLog::Write(const LogEntry& entry) {
  if (mEcho && entry.level >= mMinimum) Echo(entry);
  // Copy: a sink may add or remove sinks while it runs.
  auto sinks = mSinks;
  for (auto& [handle, sink] : sinks) sink(entry);
}

int EngineLog::AddSink(Log::Sink sink) {
  // Handles count up and are not reused, so removing an old one cannot hit a newer sink.
  const int handle = mNext++;
  mSinks[handle] = std::move(sink);
  return handle;
}

void EngineLog::RemoveSink(int handle) { mSinks.erase(handle); }

void EngineLog::SetEcho(bool echo, LogLevel minimum) {
  mEcho = echo;
  mMinimum = minimum;
}

}  // namespace eng
