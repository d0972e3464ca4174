// The timeline of a sequence: nested tweens and callbacks at start times, played in
// time order (insertion order among equal times). The sequence owns its nested
// cores; its loops and ease apply to the whole timeline.
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace eng {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  float LoopDuration() const override { return mDuration; }
  void Release() override;

  // False (and nothing changes) once the sequence has started, for a tween that is
  // already nested or started, or for the sequence itself.
  bool Insert(float time, std::shared_ptr<TweenCore> tween);
  bool InsertCallback(float time, Callback cb);
  // Shifts every item by `seconds` and puts the tween (or nothing) at 0.
  bool Prepend(std::shared_ptr<TweenCore> tween, float seconds);
  bool PrependCallback(Callback cb);
  // The end of the timeline, where Append puts the next item.
  float duration() const { return mDuration; }
  // Where the last appended, joined, inserted or prepended tween starts (Join puts
  // items there).
  float lastInsertTime() const { return mLastInsertTime; }
  void ExtendTo(float end);
  // True when changes are still allowed.
  bool editable() const { return !started() && mActive; }

 protected:
  void Startup() override;
  void Render(const Playhead& now, bool fire) override;
  void ResetContent() override;
  void OnKilled() override;

 private:
  struct Item {
    float start = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    Callback callback;
    float span() const;
  };
  bool CanNest(const std::shared_ptr<TweenCore>& tween) const;
  // Position on the timeline for a loop position: mirrored on the way back of a
  // yoyo, eased (a linear sequence maps exactly, so items land on their times).
  float ContentAt(int loop, float pos) const;
  float LoopEndContent(int loop) const { return ContentAt(loop, mDuration); }
  // Moves the content position, playing items in time order (reverse order when
  // going back); false when a callback killed or moved the sequence.
  bool MoveContent(float to, bool fire, unsigned generation);

  std::vector<Item> mItems;
  float mDuration = 0;
  float mLastInsertTime = 0;
  int mLoop = 0;
  float mContent = -1;  // -1: before the start of the loop
  unsigned mGeneration = 0;
};

}  // namespace eng
