/*
 * Activates the bounce node, then searches the listed nodes for components that also derive from
 * IBTest and has each apply its own fixed change. Empty references are skipped.
 */
#include "game/core/ForBTest.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"

namespace game {

ENG_REGISTER(ForBTest)
ENG_REGISTER(BTestRotate)
ENG_REGISTER(BTestTranslate)

void ForBTest::Describe(eng::FieldVisitor& v) {
  v.Field("bounce", bounce);
  v.Field("changes", changes);
}

void ForBTest::ShowBounce() {
  if (eng::Node* b = bounce.get()) b->SetActive(true);
  for (auto& ref : changes) {
    eng::Node* n = ref.get();
    if (!n) continue;
    for (auto& c : n->components()) {
      // A node may carry several such components; the cast yields null for the others.
      if (auto* change = dynamic_cast<IBTest*>(c.get())) change->ChangeForBTest();
    }
  }
}

void BTestRotate::ChangeForBTest() { transform()->SetRotation(eng::math::AngleAxis(90, eng::Vec3(0, 1, 0))); }

void BTestTranslate::ChangeForBTest() {
  const eng::Vec3 p(6.12f, 1.48f, -0.27f);
  // The transform is written directly only when the node has no body.
  if (auto* body = node()->GetComponent<eng::Rigidbody>()) {
    body->SetPosition(p);
  } else {
    transform()->SetPosition(p);
  }
}

}  // namespace game
