// The run-wide timers behind the delayed and repeated callbacks of Tools: each timer
// waits its delay on scaled or unscaled time, calls its action and repeats for its
// loop count; a timer may carry a tag that names it for queries and cancelling.
// Each engine has its own timers; they end with it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Engine;
}

namespace game {

class DelayCallTicker;

class DelayCalls {
 public:
  using Action = std::function<void()>;
  static constexpr int ENDLESS = -1;

  explicit DelayCalls(eng::Engine& engine) : mEngine(engine) {}
  ~DelayCalls();
  DelayCalls(const DelayCalls&) = delete;
  DelayCalls& operator=(const DelayCalls&) = delete;

  // The running engine's timers, made on first use; null with no engine.
  static DelayCalls* Current();

  // Schedules `action` after `delay` seconds, `loops` times in all (ENDLESS, or any
  // value below it, repeats without end; 0 counts as 1). A tag already present is
  // refused with a warning and false.
  bool Add(Action action, float delay, int loops, bool ignoreTimeScale, std::optional<std::string> tag = std::nullopt);
  bool IsPending(const std::string& tag) const;
  // Drops the timer without calling it.
  void Cancel(const std::string& tag);
  void CancelAll();
  // Runs every timer due on the engine's clocks (its ticker calls it once per frame).
  void Tick();
  // The ticker ends: its timers end with it (the end of the run).
  void TickerGone(const DelayCallTicker* ticker);

  size_t size() const { return mTimers.size(); }
  size_t untaggedCount() const;

 private:
  struct Timer {
    uint64_t id;
    Action action;
    float delay;
    int loopsLeft;  // ENDLESS: no end
    bool unscaled;
    double due;
    std::optional<std::string> tag;
    long firedInTick = -1;
  };
  Timer* Find(uint64_t id);
  void Remove(uint64_t id);
  // The due timer to run next (earliest due, then oldest), or null.
  Timer* NextDue(double scaledNow, double unscaledNow, long tick);
  // Makes the hidden run-wide node that ticks the timers, when missing.
  void EnsureTicker();

  eng::Engine& mEngine;
  eng::Ref<DelayCallTicker> mTicker;
  std::vector<Timer> mTimers;
  uint64_t mNextId = 1;
  long mTickCount = 0;
};

}  // namespace game
