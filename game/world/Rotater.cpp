/*
 * Swings a node about its local y axis with an endless two-part tween. The tween runs on
 * mAngleNow, and its setter replaces the whole local rotation, so any other tilt of the node is
 * lost.
 */
#include "game/world/Rotater.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace game {

ENG_REGISTER(Rotater)

void Rotater::Describe(eng::FieldVisitor& v) {
  v.Field("period", period);
  v.Field("angle", angle);
}

void Rotater::Start() {
  eng::Transform* t = transform();
  auto set = [t](float degrees) { t->SetLocalRotation(eng::math::AngleAxis(degrees, eng::Vec3(0, 1, 0))); };
  mAngleNow = angle;
  set(mAngleNow);
  // Two turns about the local up axis: by -2 angle, then back by +2 angle.
  auto turn = [this, set](float to) {
    return eng::Tweens::To([this] { return mAngleNow; },
                           [this, set](float v) {
                             mAngleNow = v;
                             set(v);
                           },
                           to, period * 0.5f)
        .SetEase(eng::Ease::InOutQuad);
  };
  // With the defaults it goes from 90 to -90 in 2 s and back in 2 s, ending each loop where it
  // began.
  mSwing = eng::Tweens::NewSequence();
  mSwing.Append(turn(-angle)).Append(turn(angle)).SetLoops(-1).SetTarget(this);
}

}  // namespace game
