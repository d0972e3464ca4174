/*
 * Looks the body up once at start, then sets its angular velocity again on every fixed step, so
 * that contacts cannot slow it for long.
 */
#include "game/world/Windmill.h"

#include "engine/physics/Rigidbody.h"

namespace game {

ENG_REGISTER(Windmill)

void Windmill::Start() { mBody = node()->GetComponent<eng::Rigidbody>(); }

void Windmill::FixedUpdate() {
  if (eng::Rigidbody* b = mBody.get()) b->SetAngularVelocity(eng::Vec3(0.2f, 0, 0));
}

}  // namespace game
