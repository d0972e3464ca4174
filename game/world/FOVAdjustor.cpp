/*
 * Scales the camera's authored field of view once, at Start, by how far the screen departs from
 * 16:9.
 */
#include "game/world/FOVAdjustor.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/services/Phone.h"

namespace game {

ENG_REGISTER(FOVAdjustor)

float FOVAdjustor::Factor(int width, int height, bool landscape) {
  if (width <= 0 || height <= 0) return 1;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Portrait 1080 x 2400 gives 2400 * 0.5625 / 1080 = 1.25; a 16:9 screen gives 1, and smaller
  // results are held at 1.
  const float r = landscape ? h / (w * RATIO) : (h * RATIO) / w;
  return r > 1 ? r : 1;
}

void FOVAdjustor::Start() {
  auto* cam = GetComponent<eng::Camera>();
  eng::Engine* engine = eng::Engine::Current();
  if (!cam || !engine) return;
  Phone::Init();
  const eng::ScreenInfo& screen = engine->screen();
  cam->fieldOfView *= Factor(screen.width, screen.height, Phone::IsLandScape());
}

}  // namespace game
