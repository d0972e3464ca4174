/*
 * Plays nested tweens and callbacks by moving one content position along a shared timeline. Items
 * are gathered while the sequence is editable and sorted at startup; Render then turns the
 * playhead into a content position, crossing loop ends one at a time, and MoveContent brings the
 * items there. Callbacks may kill or move the sequence meanwhile, so mGeneration tells a running
 * walk that it is out of date.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

SequenceCore::SequenceCore() : TweenCore(true) { ease = Ease::Linear; }

// Covers the delay and the loops of the tween, not just one pass.
float SequenceCore::Item::span() const {
  if (!tween) return 0;
  return static_cast<float>(tween->TotalDuration());
}

bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& tween) const {
  if (!editable()) {
    Log::Warning("Sequence already started: new items are ignored");
    return false;
  }
  if (!tween || !tween->active()) {
    Log::Warning("Sequence item is not a live tween");
    return false;
  }
  if (tween.get() == this || tween->parent() || tween->started()) {
    Log::Warning("Sequence item is already nested or started");
    return false;
  }
  return true;
}

// The way back is mirrored before easing: with a duration of 4, position 1 of an odd yoyo loop
// becomes 3. An empty timeline returns early, which also avoids dividing by zero.
float SequenceCore::ContentAt(int loop, float pos) const {
  if (mDuration <= 0) return 0;
  const float p = loopType == LoopType::Yoyo && (loop & 1) ? mDuration - pos : pos;
  if (ease == Ease::Linear) return p;
  return EaseCurve::Evaluate(ease, p / mDuration, overshoot) * mDuration;
}

void SequenceCore::ExtendTo(float end) { mDuration = std::max(mDuration, end); }

bool SequenceCore::Insert(float time, std::shared_ptr<TweenCore> tween) {
  if (!CanNest(tween)) return false;
  // Must come before the span is read below, because the loop count goes into the total duration.
  if (tween->loops < 0) {
    Log::Warning("Endless loops are not allowed inside a sequence: played once");
    tween->loops = 1;
  }
  tween->SetParent(this);
  Item item;
  item.start = std::max(0.0f, time);
  item.tween = std::move(tween);
  ExtendTo(item.start + item.span());
  mLastInsertTime = item.start;
  mItems.push_back(std::move(item));
  return true;
}

// Leaves mLastInsertTime alone, so a Join after a callback still pairs with the last tween.
bool SequenceCore::InsertCallback(float time, Callback cb) {
  if (!editable()) {
    Log::Warning("Sequence already started: new items are ignored");
    return false;
  }
  Item item;
  item.start = std::max(0.0f, time);
  item.callback = std::move(cb);
  ExtendTo(item.start);
  mItems.push_back(std::move(item));
  return true;
}

bool SequenceCore::Prepend(std::shared_ptr<TweenCore> tween, float seconds) {
  if (tween ? !CanNest(tween) : !editable()) return false;
  if (tween && tween->loops < 0) {
    Log::Warning("Endless loops are not allowed inside a sequence: played once");
    tween->loops = 1;
  }
  // Prepending a 1 second tween to items at 0 and 2 moves them to 1 and 3, and a duration of 3
  // becomes 4. A plain interval shifts mLastInsertTime along with its tween.
  const float shift = tween ? static_cast<float>(tween->TotalDuration()) : std::max(0.0f, seconds);
  for (auto& item : mItems) item.start += shift;
  mDuration += shift;
  mLastInsertTime += shift;
  if (tween) {
    tween->SetParent(this);
    Item item;
    item.tween = std::move(tween);
    mItems.insert(mItems.begin(), std::move(item));
    mLastInsertTime = 0;
  }
  return true;
}

bool SequenceCore::PrependCallback(Callback cb) {
  if (!editable()) return false;
  Item item;
  item.callback = std::move(cb);
  // Goes in front with start 0 and shifts nothing; the stable sort at startup then keeps it ahead
  // of other items at 0.
  mItems.insert(mItems.begin(), std::move(item));
  return true;
}

void SequenceCore::Startup() {
  std::stable_sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  mLoop = 0;
  // Below any start time, so that callbacks at 0 count as crossed by the first move.
  mContent = -1;
}

bool SequenceCore::MoveContent(float to, bool fire, unsigned generation) {
  const float from = mContent;
  mContent = to;
  // Has to be asked after each call that can run user code: a kill or a nested move makes the rest
  // of this walk stale, and mItems may have been cleared.
  auto stillOurs = [&] { return mActive && generation == mGeneration; };
  if (to >= from) {
    for (size_t i = 0; i < mItems.size(); ++i) {
      Item& item = mItems[i];
      if (item.start > to) continue;
      if (!item.tween) {
        // The start of the range is excluded and its end included, so a callback at 1 fires on the
        // move from 0.5 to 1 and not again from 1 to 1.5.
        if (fire && item.start > from && item.callback) {
          Invoke(item.callback);
          if (!stillOurs()) return false;
        }
        continue;
      }
      item.tween->Goto(std::min(to - item.start, item.span()), fire);
      if (!stillOurs()) return false;
    }
  } else {
    // Going back in reverse order lets the earliest of several tweens on the same value write
    // last, which leaves its start value in place.
    for (size_t i = mItems.size(); i-- > 0;) {
      Item& item = mItems[i];
      if (!item.tween) {
        if (fire && item.start >= to && item.start < from && item.callback) {
          Invoke(item.callback);
          if (!stillOurs()) return false;
        }
        continue;
      }
      if (!item.tween->started()) continue;
      item.tween->Goto(std::clamp(to - item.start, 0.0f, item.span()), fire);
      if (!stillOurs()) return false;
    }
  }
  return true;
}

void SequenceCore::Render(const Playhead& now, bool fire) {
  const unsigned gen = ++mGeneration;
  if (now.loop < mLoop) {
    // Played back past a loop start (a rewind): silently to the very start.
    if (!MoveContent(-1, false, gen)) return;
    mLoop = 0;
  }
  // A long step may cross several loops; finishing them one by one still fires their callbacks. A
  // yoyo skips the reset because its next loop begins where this one ended.
  while (mLoop < now.loop) {
    if (!MoveContent(LoopEndContent(mLoop), fire, gen)) return;
    ++mLoop;
    if (loopType != LoopType::Yoyo) {
      // A restarting loop puts every item back to its start values first.
      if (!MoveContent(-1, false, gen)) return;
    }
  }
  MoveContent(ContentAt(now.loop, now.pos), fire, gen);
}

void SequenceCore::ResetContent() {
  // Also ends a MoveContent that is still running further up the call stack.
  const unsigned gen = ++mGeneration;
  MoveContent(-1, false, gen);
  mLoop = 0;
}

void SequenceCore::OnKilled() {
  ++mGeneration;
  for (auto& item : mItems) {
    if (item.tween) item.tween->Kill(false);
  }
}

void SequenceCore::Release() {
  TweenCore::Release();
  for (auto& item : mItems) {
    if (item.tween) item.tween->Release();
  }
  mItems.clear();
}

}  // namespace eng
