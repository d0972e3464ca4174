// One stage's page of the level-select carousel: the stage's name over its seven
// level tiles. Drags that start on a tile are passed on to the menu's swipe area.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class EventListener;
class Label;
}  // namespace eng

namespace game {

class LevelDisplay;

class SceneDisplay : public BaseComponent {
  ENG_COMPONENT(SceneDisplay)
 public:
  // In level order, the final last.
  std::vector<eng::Ref<LevelDisplay>> levels;
  eng::Ref<eng::Label> title;

  void Describe(eng::FieldVisitor& v) override;
  // Fills the page for stage `id`; `target` receives the tiles' drags and every
  // tile's click calls `onClickLevel`.
  void Init(int id, const std::string& sceneName, eng::EventListener* target,
            const std::function<void(int scene, int level)>& onClickLevel);

  int id() const { return mId; }

 private:
  int mId = -1;
};

}  // namespace game
