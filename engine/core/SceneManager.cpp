#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"

namespace eng {

SceneManager::SceneManager(Engine& engine)
    : mEngine(engine), mActive(std::make_unique<Scene>(-1, "Empty")), mRunWide(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::ReadSceneList() {
  mSceneList.clear();
  auto doc = mEngine.resources().LoadJson("scenes/index");
  if (!doc || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    Log::Error("Scene list scenes/index is missing or malformed");
    return;
  }
  for (auto& s : (*doc)["scenes"]) {
    // A bad entry keeps its build index (the scene cannot be loaded) so that the
    // scenes after it keep theirs.
    if (!s.is_string()) Log::Error("Scene list scenes/index: expected a scene path, found " + DescribeJson(s));
    mSceneList.push_back(s.is_string() ? s.get<std::string>() : std::string());
  }
}

const std::string& SceneManager::scenePath(int buildIndex) const {
  static const std::string none;
  return buildIndex >= 0 && buildIndex < sceneCount() ? mSceneList[buildIndex] : none;
}

void SceneManager::LoadScene(int buildIndex) { mPending = buildIndex; }

Node* SceneManager::Find(const std::string& path) const {
  if (Node* n = mActive->Find(path)) return n;
  return mRunWide->Find(path);
}

std::vector<Scene*> SceneManager::scenes() const { return {mActive.get(), mRunWide.get()}; }

void SceneManager::ProcessPendingLoad() {
  if (mPending < 0) return;
  const int index = mPending;
  mPending = -1;
  LoadNow(index);
}

void SceneManager::DestroyScene(Scene& scene) {
  // Tear down root by root; a root destroyed by another's callbacks is skipped.
  while (!scene.mRoots.empty()) {
    Node* root = scene.mRoots.front().get();
    mEngine.DestroyNodeNow(root);
  }
}

bool SceneManager::LoadNow(int buildIndex) {
  const std::string& path = scenePath(buildIndex);
  auto doc = path.empty() ? nullptr : mEngine.resources().LoadJson(path);
  if (!doc) {
    Log::Error("Cannot load scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // A file that is no scene document leaves the current scene as it is, like a
  // missing one.
  if (!SceneBuilder::IsSceneDocument(*doc, path)) {
    Log::Error("Cannot load scene with build index " + std::to_string(buildIndex));
    return false;
  }
  DestroyScene(*mActive);
  mActive = std::make_unique<Scene>(buildIndex, JsonString(*doc, "name", path));
  SceneBuilder::BuildScene(*doc, *mActive, path);
  if (onSceneLoaded) onSceneLoaded(*mActive);
  return true;
}

void SceneManager::UnloadAll() {
  DestroyScene(*mActive);
  DestroyScene(*mRunWide);
}

}  // namespace eng
