/*
 * Paints one level tile from the progress store and turns its click into a callback. Init is where
 * the store is read; it keeps the scene, the level and the unlocked flag, and OnClick works from
 * those, so a tile holds its look and its answer until Init runs again. Both branches of Init set
 * the same marks on or off, so a tile can be filled again after its state has changed.
 */
#include "game/screens/LevelDisplay.h"

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/ui/NodeSteps.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(LevelDisplay)

namespace {
const eng::Color kLockedGrey(0.5f, 0.5f, 0.5f, 1);

}  // namespace

void LevelDisplay::Describe(eng::FieldVisitor& v) {
  v.Field("display", display);
  v.Field("lv", lv);
  v.Field("score", score);
  v.Field("mission", mission);
  v.Field("loc", loc);
  v.Field("locLv", locLv);
  v.Field("darts", darts);
}

std::string LevelDisplay::LevelName(int scene, int level) {
  // Indices count from 0 and names from 1, so scene 2, level 4 reads "3-5".
  if (level == PrefsManager::MAX_LEVEL - 1) return std::to_string(scene + 1) + "-Final";
  return std::to_string(scene + 1) + "-" + std::to_string(level + 1);
}

bool LevelDisplay::EarnsDart(int scene, int level) { return level % 2 == 1 && !(scene == 0 && level == 1); }

void LevelDisplay::Init(int scene, int level) {
  mScene = scene;
  mLevel = level;
  const PrefsManager* prefs = PrefsManager::Instance();
  const LevelInfo* info = prefs ? prefs->GetLevelInfo(scene, level) : nullptr;
  // A missing store or record counts as locked, so info is non-null in the unlocked branch.
  mUnlocked = info && info->hasUnlocked;
  const std::string name = LevelName(scene, level);
  WidgetExtension::SetText(lv.get(), name);
  eng::Sprite* tile = display.get();

  if (mUnlocked) {
    const Level* row = Data::GetLevel(scene, level);
    // Without a data row the level does not count as passed, and the medal line reads row only
    // after a pass.
    const bool passed = row && info->maxScore >= row->score2;
    SetActive(darts.get(), EarnsDart(scene, level) && !passed);
    SetActive(score, passed);
    if (passed) WidgetExtension::SetSprite(score.get(), info->maxScore >= row->score3 ? MEDAL_PERFECT : MEDAL_PASSED);
    SetActive(mission, info->special1);
    const bool both = passed && info->special1;
    // A mark that shows alone is centred at 0.
    SetLocalX(score ? score->node() : nullptr, both ? -MARK_X : 0);
    SetLocalX(mission ? mission->node() : nullptr, both ? MARK_X : 0);
    SetActive(lv, true);
    SetActive(loc.get(), false);
    WidgetExtension::SetColor(tile, eng::Color::White());
  } else {
    SetActive(darts.get(), EarnsDart(scene, level));
    SetActive(lv, false);
    WidgetExtension::SetText(locLv.get(), name);
    SetActive(score, false);
    SetActive(mission, false);
    WidgetExtension::SetColor(tile, kLockedGrey);
  }
  // A locked tile takes no touches at all, so it can never start a level.
  if (tile) tile->SetHitBox(mUnlocked);
}

void LevelDisplay::OnClick() {
  // Calling an empty std::function throws, hence the test.
  if (mUnlocked && onClickLevel) onClickLevel(mScene, mLevel);
}

}  // namespace game
