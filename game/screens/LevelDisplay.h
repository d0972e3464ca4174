// One level tile of a stage page: the level's name, whether it is locked, passed
// (and how well), whether its first mission is done and whether its first pass
// earns a dart. It takes the tile's click and hands the level to the menu.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/UIEventHandler.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace game {

class LevelDisplay : public BaseComponent, public eng::UIEventHandler {
  ENG_COMPONENT(LevelDisplay)
 public:
  // Medals: a best at or above the third threshold, and a pass below it.
  static constexpr const char* MEDAL_PERFECT = "icon_score02";
  static constexpr const char* MEDAL_PASSED = "icon_score03";
  // Where the medal and the mission mark sit when both show.
  static constexpr float MARK_X = 29;

  std::function<void(int scene, int level)> onClickLevel;
  eng::Ref<eng::Sprite> display;
  eng::Ref<eng::Label> lv;
  eng::Ref<eng::Sprite> score;
  eng::Ref<eng::Sprite> mission;
  eng::Ref<eng::Node> loc;
  eng::Ref<eng::Label> locLv;
  eng::Ref<eng::Node> darts;

  void Describe(eng::FieldVisitor& v) override;
  void Init(int scene, int level);
  void OnClick() override;

  // "3-5", or "5-Final" for a stage's last level.
  static std::string LevelName(int scene, int level);
  // Levels with an odd index add a dart on their first pass, except the first
  // stage's second level: the first stage's opening levels earn no rewards.
  static bool EarnsDart(int scene, int level);

  int scene() const { return mScene; }
  int level() const { return mLevel; }
  bool isUnlocked() const { return mUnlocked; }

 private:
  int mScene = 0;
  int mLevel = 0;
  bool mUnlocked = false;
};

}  // namespace game
