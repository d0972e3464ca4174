/*
 * Forwards the building calls of a sequence handle to its shared core, choosing the start time for
 * each item. Calls on an empty or dead handle leave the timeline alone and still return the
 * handle, so chains keep working.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace eng {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

// The cast is unchecked: it relies on the handle having been built from a SequenceCore.
SequenceCore* Sequence::seq() const {
  auto* s = static_cast<SequenceCore*>(mCore.get());
  return s && s->active() ? s : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = seq()) {
    s->Insert(s->duration(), tween.core());
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = seq()) {
    // ExtendTo does not look at the state of the sequence, so the check for a started one has to
    // be here.
    if (s->editable()) s->ExtendTo(s->duration() + std::max(0.0f, seconds));
  }
  return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
  if (auto* s = seq()) s->InsertCallback(s->duration(), std::move(cb));
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = seq()) s->Insert(s->lastInsertTime(), tween.core());
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (auto* s = seq()) s->Insert(time, tween.core());
  return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback cb) {
  if (auto* s = seq()) s->InsertCallback(time, std::move(cb));
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  // The core takes a null tween as an interval, so an empty handle must be caught before it gets
  // there.
  if (!tween.core()) {
    Log::Warning("Sequence item is not a live tween");
    return *this;
  }
  if (auto* s = seq()) s->Prepend(tween.core(), 0);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = seq()) s->Prepend(nullptr, seconds);
  return *this;
}

Sequence& Sequence::PrependCallback(Callback cb) {
  if (auto* s = seq()) s->PrependCallback(std::move(cb));
  return *this;
}

}  // namespace eng
