// Tween shortcuts on transforms: world and local moves, scale and Euler rotations.
// Each targets the transform's node, so it dies with the node and
// Tweens::Kill(node) (or DOKill) stops it. A null transform gives a dead handle.
#pragma once
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"

namespace eng {

class Transform;

// Fast: each Euler angle turns the short way (at most 180 degrees).
// FastBeyond360: the angles go exactly to the given values (several turns allowed).
enum class RotateMode { Fast, FastBeyond360 };

Tween DOMove(Transform* t, const Vec3& end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, const Vec3& end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
// Local scale.
Tween DOScale(Transform* t, const Vec3& end, float duration);
Tween DOScale(Transform* t, float uniformEnd, float duration);
// Local and world Euler degrees.
Tween DOLocalRotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Kills the tweens targeting the transform's node; returns how many.
int DOKill(Transform* t, bool complete = false);

}  // namespace eng
