// Scenes by build index. The list of scene files is the resource "scenes/index"
// ({"scenes": ["scenes/Boot", ...]}). A load takes effect at the end of the frame:
// the active scene's nodes are destroyed, the new scene is built and woken.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

class Engine;
class Node;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  Scene* activeScene() const { return mActive.get(); }
  Scene* runWideScene() const { return mRunWide.get(); }
  // Build index of the active scene, -1 before the first load.
  int activeIndex() const { return mActive ? mActive->buildIndex() : -1; }

  // Deferred to the end of the frame; a later request in the same frame wins.
  void LoadScene(int buildIndex);
  bool hasPendingLoad() const { return mPending >= 0; }
  int sceneCount() const { return static_cast<int>(mSceneList.size()); }
  const std::string& scenePath(int buildIndex) const;

  // Finds "Root/Child" in the active scene, then in the run-wide scene.
  Node* Find(const std::string& path) const;
  // Active scene first, then the run-wide scene.
  std::vector<Scene*> scenes() const;

  // Called after a scene has been built and woken.
  std::function<void(Scene&)> onSceneLoaded;

  // Engine internals.
  void ReadSceneList();
  void SetSceneList(std::vector<std::string> paths) { mSceneList = std::move(paths); }
  void ProcessPendingLoad();
  bool LoadNow(int buildIndex);
  void DestroyScene(Scene& scene);
  void UnloadAll();

 private:
  Engine& mEngine;
  std::unique_ptr<Scene> mActive;
  std::unique_ptr<Scene> mRunWide;
  std::vector<std::string> mSceneList;
  int mPending = -1;
};

}  // namespace eng
