// Factories and global controls of the tween library: generic value tweens through
// a getter and a setter, sequences, and kills by target. The transform shortcuts
// are in TransformTweens.h, the widget ones in engine/ui/WidgetTweens.h.
#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Object;
class Transform;
class TweenManager;

class Tweens {
 public:
  // Tweens the value from what `getter` returns when the tween starts to `end`
  // over `duration` seconds, through `setter`. The value type is the getter's:
  // float, int (rounded to the nearest, halves away from zero), Vec2, Vec3 or
  // Color; `end` is converted to it. No target: set one when the setter touches
  // an object that may be destroyed.
  template <class Getter, class Setter, class End>
  static Tween To(Getter getter, Setter setter, const End& end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                      std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
                  "Tweens::To tweens float, int, Vec2, Vec3 or Color values");
    return ToValue(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                   static_cast<T>(end), duration);
  }
  static Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
  static Tween ToValue(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  static Tween ToValue(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
  static Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  // An empty sequence, playing from the next update.
  static Sequence NewSequence();
  // Only a delay: OnComplete fires after `seconds` (a timer that honours SetUpdate).
  static Tween Delay(float seconds);

  // Top-level tweens whose target is `target` (for a node: also those targeting one
  // of its components, and its transform shortcuts). OnKill fires; with complete =
  // true they jump to their end first. Returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform* transform, bool complete = false);
  static int KillAll(bool complete = false);
  // Jumps the target's tweens to their end (OnComplete fires).
  static int Complete(const Object* target);
  static bool IsTweening(const Object* target);

  // The current engine's manager, or null without an engine.
  static TweenManager* Manager();
  // Registers a new core with the manager; a dead handle (and an error in the log)
  // when there is no engine.
  static Tween Register(std::shared_ptr<TweenCore> core);
};

}  // namespace eng
