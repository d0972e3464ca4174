// What every fuzz target shares: a trap for the checks that must hold for any input,
// the input as text, and a quiet log (bad input is expected here and logged by the
// code under test; the fuzzer's own output stays readable).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"

namespace fuzzing {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The log belongs to an engine, and with none alive every entry goes to stderr: a
// target that makes no engine of its own keeps a quiet one for the whole run.
inline int QuietLog() {
  static eng::Engine* quiet = [] {
    eng::EngineConfig config;
    config.logEcho = false;
    config.resourceRoots = {"."};
    return new eng::Engine(config);
  }();
  (void)quiet;
  return 0;
}

}  // namespace fuzzing

// The initialiser of a target that needs nothing but the quiet log.
#define FUZZ_QUIET_INITIALIZER() \
  extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzzing::QuietLog(); }
