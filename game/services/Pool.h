// The scene's pool of reusable nodes: recycled nodes wait, inactive, under the pool's
// node far below the level, and are handed out again before anything is built anew.
#pragma once
#include <deque>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class Pool : public SceneSingleton<Pool> {
  ENG_COMPONENT(Pool)
 public:
  static constexpr float PARK_DEPTH = -1024.0f;

  // Nodes beyond maxSize + 1 are destroyed instead of kept.
  int maxSize = 5;

  // The oldest pooled node, active, as a root at the origin with identity rotation
  // and unit scale; a new instance of the template `path` when the pool is empty.
  // The path is not compared with the pooled node's origin.
  eng::Node* ReuseGO(const std::string& path);
  // Parks the node in the pool, or destroys it when the pool is full.
  void RecycleGO(eng::Node* node);

  int count() const { return static_cast<int>(mGOList.size()); }

  void Describe(eng::FieldVisitor& v) override;
  void OnDestroy() override;

 protected:
  void InitOnAwake() override;

 private:
  std::deque<eng::Ref<eng::Node>> mGOList;
};

}  // namespace game
