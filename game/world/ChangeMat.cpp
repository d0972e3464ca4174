/*
 * Swaps the renderer's material for mat once, in Awake, except where Phone reports a little phone,
 * which keeps the authored one.
 */
#include "game/world/ChangeMat.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/Phone.h"

namespace game {

ENG_REGISTER(ChangeMat)

void ChangeMat::Describe(eng::FieldVisitor& v) { v.Field("mat", mat); }

void ChangeMat::Awake() {
  BaseComponent::Awake();
  // Phone is initialised before it is asked about the device, so this order has to stay.
  Phone::Init();
  if (Phone::IsLittlePhone()) return;
  auto* renderer = GetComponent<eng::MeshRenderer>();
  if (!renderer || !mat) {
    eng::Log::Warning("ChangeMat on " + node()->name() + " has no " + (renderer ? "material" : "renderer") +
                      "; the authored material stays");
    return;
  }
  renderer->SetMaterial(mat);
}

}  // namespace game
