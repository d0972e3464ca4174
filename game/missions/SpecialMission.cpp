/*
 * Joins the marks gathered during an attempt with a snapshot of the player, score and decoration,
 * and hands both to MissionCatalogue. The snapshot is rebuilt on every query, so an answer
 * reflects the moment of asking, while the marks persist until Init clears them.
 */
#include "game/missions/SpecialMission.h"

#include <nlohmann/json.hpp>

#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/PrefsManager.h"
#include "game/world/Player.h"

namespace game {

ENG_REGISTER(SpecialMission)

void SpecialMission::Start() { Init(); }

JumpRecord SpecialMission::CurrentRecord() const {
  JumpRecord r;
  GameManager* game = GameManager::Instance();
  // Without a player the record keeps its defaults, which read as not landed with a multiplier of
  // 1.
  if (Player* p = game ? game->curPlayer() : nullptr) {
    r.tuckCount = p->tuckCount();
    r.flipCount = p->flipCount();
    r.isLand = p->isLand();
    r.mul = p->mul();
    r.waitTime = p->waitTime();
    r.isGainer = p->isGainer;
    r.hasJumped = p->hasJumped();
    r.flipInterval = p->flipInterval();
    r.landOnTheDeck = p->landOnTheDeck();
    r.landOnTheGate = p->landOnTheGate();
    r.onlyUseFoot = p->onlyUseFoot();
    r.hitCarp = p->hitCarp();
    r.landOnGrass = p->landOnGrass();
    r.landDst = p->landDst();
    r.landOnPile = p->landOnPile();
    r.hitNet = p->hitNet();
    r.crashDst = p->crashDst();
    r.hitRock = p->hitRock();
    r.eachBounce2Flips = p->eachBounce2Flips();
  }
  if (game) r.score = game->GetScore();
  // hasStore lets a test tell a missing store from a stored decoration value.
  if (PrefsManager* prefs = PrefsManager::Instance()) {
    r.hasStore = true;
    r.curDec = prefs->curDec();
  }
  return r;
}

bool SpecialMission::IsMissionSuccess(int id) const {
  GameMain* main = GameMain::Instance();
  GameManager* game = GameManager::Instance();
  if (!main || !game) return false;
  const int stage = main->curScene;
  // Column 6 is the final's, whatever curLevel says.
  const int level = game->isFinal() ? 6 : game->curLevel();
  // The catalogue would accept 6 as a level, so an ordinary level of 6 must be stopped here or it
  // would be judged by the final's test.
  if (!game->isFinal() && (level < 0 || level > 5)) return false;
  (void)id;
  return MissionCatalogue::Test(stage, level, CurrentRecord(), marks, GameMain::UseSimpleLevel());
}

void SpecialMission::ReportState(nlohmann::json& state) const {
  nlohmann::json m = {{"headShot", marks.headShot},
                      {"passHole", marks.passHole},
                      {"inFrontOfTarget", marks.inFrontOfTarget},
                      {"behindTarget", marks.behindTarget},
                      {"crashBehindTarget", marks.crashBehindTarget},
                      {"landOnSteps", marks.landOnSteps},
                      {"landOnTheRoof", marks.landOnTheRoof},
                      {"landOnTheChair", marks.landOnTheChair},
                      {"landOnThePurpleFloor", marks.landOnThePurpleFloor},
                      {"crashOnSteps", marks.crashOnSteps},
                      {"bounceOnTheParasol", marks.bounceOnTheParasol}};
  // The id does not affect the result, so the three entries of this array agree.
  m["success"] = {IsMissionSuccess(1), IsMissionSuccess(2), IsMissionSuccess(3)};
  state["mission"] = m;
}

}  // namespace game
