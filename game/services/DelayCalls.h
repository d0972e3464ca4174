// The run-wide timers behind the delayed and repeated callbacks of Tools: each timer
// waits its delay on scaled or unscaled time, calls its action and repeats for its
// loop count; a timer may carry a tag that names it for queries and cancelling.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DelayCalls {
 public:
  using Action = std::function<void()>;
  static constexpr int ENDLESS = -1;

  static DelayCalls& Get();

  // Schedules `action` after `delay` seconds, `loops` times in all (ENDLESS, or any
  // value below it, repeats without end; 0 counts as 1). A tag already present is
  // refused with a warning and false.
  bool Add(Action action, float delay, int loops, bool ignoreTimeScale, std::optional<std::string> tag = std::nullopt);
  bool IsPending(const std::string& tag) const;
  // Drops the timer without calling it.
  void Cancel(const std::string& tag);
  void CancelAll();
  // Runs every timer due on the current engine clocks (called once per frame).
  void Tick();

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

  std::vector<Timer> mTimers;
  uint64_t mNextId = 1;
  long mTickCount = 0;
};

}  // namespace game
