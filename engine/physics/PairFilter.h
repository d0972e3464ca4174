// Who meets whom. The broadphase filter keeps out pairs that can never interact
// (two objects without a dynamic body, a body's own colliders, triggers with no body
// on either side); the near callback checks the layer matrix against the nodes'
// current layers in every step, so that a layer change takes effect at once. New
// contact points get the two colliders' combined friction and bounciness.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace eng {

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  // Installs Bullet's process-wide hooks (stateless; they read the colliders).
  static void InstallGlobalHooks();
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  // Whether the layers of two objects' colliders may meet.
  static bool LayersAllow(const btCollisionObject* a, const btCollisionObject* b);
};

}  // namespace eng
