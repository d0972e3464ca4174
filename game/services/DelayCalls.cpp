/*
 * Keeps the timers in one vector and runs the due ones from Tick. Add makes sure a ticker node
 * exists, then stores a timer with an absolute due time on its chosen clock. The ticker's late
 * update calls Tick, which asks NextDue for one timer at a time until none is due. The ticker and
 * this object point at each other, so each clears the other's link when it ends.
 */
#include "game/services/DelayCalls.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/CurrentLocal.h"
#include "game/services/DelayCallTicker.h"

namespace game {
namespace {
// Against a timer that keeps falling due in one frame (a huge frame time).
constexpr int MAX_CALLS_PER_TICK = 10000;
// Absorbs rounding: a timer due at 0.3 already runs when the clock reads 0.2999999.
constexpr double DUE_EPSILON = 1e-6;
}  // namespace

DelayCalls::~DelayCalls() {
  if (DelayCallTicker* t = mTicker.get()) t->Attach(nullptr);
}

DelayCalls* DelayCalls::Current() { return CurrentLocal<DelayCalls>(); }

void DelayCalls::EnsureTicker() {
  if (mTicker) return;
  eng::Node* n = eng::Node::Create(DelayCallTicker::NODE_NAME);
  eng::Node::DontDestroyOnLoad(n);
  DelayCallTicker* t = n->AddComponent<DelayCallTicker>();
  t->Attach(this);
  mTicker.Reset(t);
}

void DelayCalls::TickerGone(const DelayCallTicker* ticker) {
  if (mTicker.get() != ticker) return;
  mTicker.Reset();
  CancelAll();
}

bool DelayCalls::Add(Action action, float delay, int loops, bool ignoreTimeScale, std::optional<std::string> tag) {
  // An action's own tag is still taken during its last call, so it must cancel the tag before it
  // can schedule itself again under it.
  if (tag && IsPending(*tag)) {
    eng::Log::Warning("A delayed call tagged " + *tag + " is already running; the new one is not scheduled.");
    return false;
  }
  EnsureTicker();
  const eng::Clock& clock = mEngine.clock();
  Timer t;
  t.id = mNextId++;
  t.action = std::move(action);
  t.delay = delay > 0 ? delay : 0;
  t.loopsLeft = loops < 0 ? ENDLESS : std::max(loops, 1);
  t.unscaled = ignoreTimeScale;
  t.due = (ignoreTimeScale ? clock.unscaledTime : clock.time) + t.delay;
  t.tag = std::move(tag);
  mTimers.push_back(std::move(t));
  return true;
}

bool DelayCalls::IsPending(const std::string& tag) const {
  return std::any_of(mTimers.begin(), mTimers.end(), [&](const Timer& t) { return t.tag && *t.tag == tag; });
}

void DelayCalls::Cancel(const std::string& tag) {
  mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [&](const Timer& t) { return t.tag && *t.tag == tag; }),
                mTimers.end());
}

void DelayCalls::CancelAll() { mTimers.clear(); }

size_t DelayCalls::untaggedCount() const {
  return static_cast<size_t>(std::count_if(mTimers.begin(), mTimers.end(), [](const Timer& t) { return !t.tag; }));
}

DelayCalls::Timer* DelayCalls::Find(uint64_t id) {
  for (auto& t : mTimers) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

void DelayCalls::Remove(uint64_t id) {
  mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [id](const Timer& t) { return t.id == id; }),
                mTimers.end());
}

// A timer without delay that an action adds has not fired in this tick yet, so it can still run in
// the same frame.
DelayCalls::Timer* DelayCalls::NextDue(double scaledNow, double unscaledNow, long tick) {
  Timer* best = nullptr;
  for (auto& t : mTimers) {
    if (t.due > (t.unscaled ? unscaledNow : scaledNow) + DUE_EPSILON) continue;
    // A timer without delay would be due again at once: once per frame.
    if (t.delay <= 0 && t.firedInTick == tick) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.id < best->id)) best = &t;
  }
  return best;
}

void DelayCalls::Tick() {
  if (mTimers.empty()) return;
  const long tick = ++mTickCount;
  for (int calls = 0; calls < MAX_CALLS_PER_TICK; ++calls) {
    const eng::Clock& clock = mEngine.clock();
    Timer* t = NextDue(clock.time, clock.unscaledTime, tick);
    if (!t) return;
    const uint64_t id = t->id;
    // Copied, because the action may add or cancel timers, which can move or destroy the stored
    // one.
    const Action action = t->action;
    t->firedInTick = tick;
    const bool last = t->loopsLeft == 1;
    if (!last) {
      if (t->loopsLeft > 0) --t->loopsLeft;
      // Counted from the old due time, not from now, so late calls are made up: an endless 0.5 s
      // timer due at 0.5 runs twice when the clock jumps to 1.2, then waits for 1.5.
      t->due += t->delay;
    }
    // The timer (and its tag) stays registered while its last call runs.
    if (action) action();
    // Looked up by id, since the action may already have cancelled this timer.
    if (last) Remove(id);
  }
}

}  // namespace game
