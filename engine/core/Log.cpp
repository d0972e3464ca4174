#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int next = 1;
  bool echo = true;
  LogLevel minimum = LogLevel::Info;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  LogState& s = State();
  if (s.echo && level >= s.minimum) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  }
  LogEntry entry{level, text};
  // Copy: a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  for (auto& [handle, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int handle = s.next++;
  s.sinks[handle] = std::move(sink);
  return handle;
}

void Log::RemoveSink(int handle) { State().sinks.erase(handle); }

void Log::SetEcho(bool echo, LogLevel minimum) {
  State().echo = echo;
  State().minimum = minimum;
}

LogCapture::LogCapture() {
  mHandle = Log::AddSink([this](const LogEntry& e) { mEntries.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(mHandle); }

bool LogCapture::Contains(LogLevel level, const std::string& textPart) const {
  for (const auto& e : mEntries) {
    if (e.level == level && e.text.find(textPart) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : mEntries) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace eng
