#include "engine/core/Log.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"

namespace eng {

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
  const LogEntry entry{level, text};
  if (Engine* engine = Engine::Current()) {
    engine->log().Write(entry);
  } else {
    EngineLog::Echo(entry);
  }
}

void Log::SetEcho(bool echo, LogLevel minimum) {
  if (Engine* engine = Engine::Current()) engine->log().SetEcho(echo, minimum);
}

namespace {
Engine& CurrentForCapture() {
  Engine* engine = Engine::Current();
  if (!engine) throw std::logic_error("LogCapture made with no engine alive: make the engine first");
  return *engine;
}
}  // namespace

LogCapture::LogCapture() : LogCapture(CurrentForCapture()) {}

LogCapture::LogCapture(Engine& engine) : mLog(engine.sharedLog()) { mHandle = engine.log().AddSink(Sink()); }

LogCapture::LogCapture(Detached) {}

Log::Sink LogCapture::Sink() {
  return [this](const LogEntry& e) { mEntries.push_back(e); };
}

LogCapture::~LogCapture() {
  if (auto log = mLog.lock()) log->RemoveSink(mHandle);
}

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
