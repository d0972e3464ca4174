/*
 * Start either loads the target scene at once or schedules the load, depending on a flag it first
 * lets GameMain update. Without a GameMain nothing is loaded.
 */
#include "game/core/LoadManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameMain.h"

namespace game {

ENG_REGISTER(LoadManager)

void LoadManager::Describe(eng::FieldVisitor& v) { v.Field("loading", loading); }

void LoadManager::Start() {
  GameMain* g = GameMain::Instance();
  if (!g) return;
  // Must precede the check: the second pass clears the flag here and so skips the pause.
  g->TryChangeFirstLoading();
  if (!g->isFirstLoading) {
    LoadLevel();
    return;
  }
  if (eng::Node* pic = loading.get()) {
    eng::Vec3 p = pic->transform()->localPosition();
    p.y = -10;
    pic->transform()->SetLocalPosition(p);
  }
  Invoke("LoadLevel", 0.6f, [this] { LoadLevel(); });
}

void LoadManager::LoadLevel() {
  if (GameMain* g = GameMain::Instance()) eng::Engine::Current()->scenes().LoadScene(g->targetLevel);
}

void LoadManager::CloseLoading() { eng::Node::Destroy(node()); }

}  // namespace game
