/*
 * Builds cores for values, delays and sequences and registers them with the current engine's
 * manager, which moves them from then on. The returned handle shares its core with the manager.
 * The global kills and queries go to the same manager and give 0 or false when there is no engine.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace eng {
namespace {

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  if (!getter || !setter) {
    Log::Error("Tween without a getter or a setter");
    return Tween();
  }
  return Tweens::Register(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
}

}  // namespace

TweenManager* Tweens::Manager() {
  Engine* e = Engine::Current();
  return e ? &e->tweens() : nullptr;
}

Tween Tweens::Register(std::shared_ptr<TweenCore> core) {
  TweenManager* m = Manager();
  if (!m) {
    Log::Error("Tween created without an engine");
    return Tween();
  }
  // The manager keeps its own reference, so the tween plays on even if the caller drops the
  // handle.
  m->Add(core);
  return Tween(std::move(core));
}

// These overloads cover the types `To` accepts; a new type needs one here and a place in the
// static_assert of `To`.
Tween Tweens::ToValue(std::function<float()> g, std::function<void(float)> s, float end, float d) {
  return MakeValueTween<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<int()> g, std::function<void(int)> s, int end, float d) {
  return MakeValueTween<int>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
  return MakeValueTween<Vec2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
  return MakeValueTween<Vec3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::ToValue(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
  return MakeValueTween<Color>(std::move(g), std::move(s), end, d);
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  // Used only to learn whether registration worked; the typed pointer is kept because Sequence is
  // built from it.
  Tween t = Register(core);
  return t.core() ? Sequence(std::move(core)) : Sequence();
}

Tween Tweens::Delay(float seconds) {
  // Getter and setter share this dummy value, which must outlive the call. A negative `seconds`
  // becomes 0 in ValueTweenerBase, and the delay then completes on its first step.
  auto value = std::make_shared<float>(0.0f);
  return To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, seconds).SetEase(Ease::Linear);
}

int Tweens::Kill(const Object* target, bool complete) {
  TweenManager* m = Manager();
  return m ? m->Kill(target, complete) : 0;
}

int Tweens::Kill(const Transform* transform, bool complete) {
  // Goes through the node, so tweens that target its components are killed too.
  return transform ? Kill(transform->node(), complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenManager* m = Manager();
  return m ? m->KillAllWithCallbacks(complete) : 0;
}

int Tweens::Complete(const Object* target) {
  TweenManager* m = Manager();
  return m ? m->Complete(target) : 0;
}

bool Tweens::IsTweening(const Object* target) {
  TweenManager* m = Manager();
  return m && m->IsTweening(target);
}

}  // namespace eng
