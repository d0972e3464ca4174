/*
 * Builds tweens that read and write a transform through a getter and a setter. A null transform is
 * logged and answered with an empty handle, on which later option calls do nothing; otherwise the
 * tween is targeted at the transform's node.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweener.h"

namespace eng {
namespace {

bool Check(Transform* t) {
  if (t) return true;
  Log::Error("Tween on a null transform");
  return false;
}

// The lambdas hold a bare Transform pointer, so the tween must not outlive it; targeting the node
// is what ties the two lifetimes. Needs a non-null transform, hence the Check before it in the
// callers.
Tween On(Transform* t, Tween tween) { return tween.SetTarget(t->node()); }

template <int Axis>
Tween MoveAxis(Transform* t, float end, float d, bool local) {
  if (!Check(t)) return Tween();
  return On(t, Tweens::To(
                   [t, local] { return (local ? t->localPosition() : t->position())[Axis]; },
                   [t, local](float v) {
                     // The position is read afresh on each write and one component replaced, so
                     // tweens on different axes of one transform can run together.
                     Vec3 p = local ? t->localPosition() : t->position();
                     p[Axis] = v;
                     if (local) {
                       t->SetLocalPosition(p);
                     } else {
                       t->SetPosition(p);
                     }
                   },
                   end, d));
}

Tween Rotate(Transform* t, const Vec3& end, float d, RotateMode mode, bool local) {
  if (!Check(t)) return Tween();
  // Built directly instead of through Tweens::To, since the adjust hook below has to be set on the
  // typed core before it is registered.
  auto core = std::make_shared<ValueTweener<Vec3>>(
      [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
      [t, local](Vec3 v) {
        if (local) {
          t->SetLocalEulerAngles(v);
        } else {
          t->SetEulerAngles(v);
        }
      },
      end, d);
  if (mode == RotateMode::Fast) {
    core->SetAdjust([](const Vec3& start, Vec3& e) {
      // Moves the end to the equivalent angle nearest the start: from 350 to 10 the difference
      // -340 wraps to 20, so the tween runs to 370 and turns 20 degrees forward.
      for (int i = 0; i < 3; ++i) e[i] = start[i] + math::WrapAngle(e[i] - start[i]);
    });
  }
  return On(t, Tweens::Register(core));
}

}  // namespace

Tween DOMove(Transform* t, const Vec3& end, float d) {
  if (!Check(t)) return Tween();
  return On(t, Tweens::To([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, d));
}
Tween DOMoveX(Transform* t, float end, float d) { return MoveAxis<0>(t, end, d, false); }
Tween DOMoveY(Transform* t, float end, float d) { return MoveAxis<1>(t, end, d, false); }
Tween DOMoveZ(Transform* t, float end, float d) { return MoveAxis<2>(t, end, d, false); }

Tween DOLocalMove(Transform* t, const Vec3& end, float d) {
  if (!Check(t)) return Tween();
  return On(t, Tweens::To([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, d));
}
Tween DOLocalMoveX(Transform* t, float end, float d) { return MoveAxis<0>(t, end, d, true); }
Tween DOLocalMoveY(Transform* t, float end, float d) { return MoveAxis<1>(t, end, d, true); }
Tween DOLocalMoveZ(Transform* t, float end, float d) { return MoveAxis<2>(t, end, d, true); }

Tween DOScale(Transform* t, const Vec3& end, float d) {
  if (!Check(t)) return Tween();
  return On(t, Tweens::To([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, d));
}
Tween DOScale(Transform* t, float uniformEnd, float d) { return DOScale(t, Vec3(uniformEnd), d); }

Tween DOLocalRotate(Transform* t, const Vec3& end, float d, RotateMode mode) { return Rotate(t, end, d, mode, true); }
Tween DORotate(Transform* t, const Vec3& end, float d, RotateMode mode) { return Rotate(t, end, d, mode, false); }

// A null transform simply counts as nothing killed; unlike the builders above, this logs no error.
int DOKill(Transform* t, bool complete) { return t ? Tweens::Kill(t->node(), complete) : 0; }

}  // namespace eng
