// The level controller of a stage scene: runs its six levels and its final in one
// scene, activates each level's spawn, routes touches to the current ninja, forwards
// the ninja's observations to the mission tracker, ends each attempt (results, chest
// or the next station of a six-jump final) and moves on, retries or skips.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/SceneSingleton.h"

namespace game {

class Spawn;
class Player;
class CameraFollow;
class Shadow;
class ForBTest;
class SpecialMission;
class UIManager;
class UIGame;
class GameMain;
class PrefsManager;
class AudioManager;

class GameManager : public SceneSingleton<GameManager> {
  ENG_COMPONENT(GameManager)
 public:
  // Scene-set fields.
  std::vector<eng::Ref<Spawn>> spawns;
  eng::Ref<CameraFollow> cam;
  eng::Ref<Shadow> shadow;
  eng::Color addColor = eng::Color::White();
  int ninja = 1;
  bool testBTest = false;
  eng::Ref<ForBTest> bTest;
  bool useFixedUpdate = false;
  eng::Ref<eng::Node> sea;
  bool useSpawns2 = false;
  std::vector<eng::Ref<Spawn>> spawns2;
  // Scenery of the normal level set and of the simple one.
  eng::Ref<eng::Node> normalScenery, simpleScenery;

  // Spawn indices: levels 0 to 5, which are also the stations of the six-jump final,
  // then the single-jump final's own spawn. The final is level 6 in the store.
  static constexpr int LEVEL_COUNT = 6;
  static constexpr int LAST_STATION = LEVEL_COUNT - 1;
  static constexpr int BOUNCE_FINAL_SPAWN = 6;
  static constexpr int FINAL_LEVEL = 6;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
  void ReportState(nlohmann::json& state) const override;

  // Touch from the play area.
  void TouchDown();
  void TouchUp();
  void TryEnd();
  void NextLevel();
  void SkipLevel();
  void TryRetry();
  void Retry();
  void TryAddStopCount();
  void ShowUIFinal();
  float GetMultiplier(const eng::Vec3& position) const;
  bool IsMissionSuccess(int id) const;
  bool CanChangeGainer() const;
  int GetScore() const;

  // Mission event hooks.
  void HeadShot();
  void PassHole();
  void CrashOnSteps();
  void LandOnSteps();
  void LandOnTheRoof();
  void LandOnTheChair();
  void LandOnThePurpleFloor();
  void BounceOnTheParasol();
  void InFrontOfTarget(const eng::Vec3& position);
  void BehindTarget(const eng::Vec3& position);
  void CrashBehindTarget(const eng::Vec3& position);

  int curLevel() const { return mCount; }
  bool isFinal() const { return mIsFinal; }
  Player* curPlayer() const { return mCurPlayer.get(); }
  bool isBTest() const;
  bool is3Missions() const { return mIsFinal && !bTest; }
  bool finalUseFixedUpdate() const { return useFixedUpdate && mIsFinal; }
  bool isNormal() const { return mIsNormal; }
  SpecialMission* mission() const { return mMission.get(); }
  Spawn* currentSpawn() const;

 private:
  void InitLevel();
  void InitReference();
  void TryChangSea();
  UIGame* Hud() const;

  eng::Ref<UIManager> mUI;
  eng::Ref<GameMain> mGameMain;
  PrefsManager* mPrefs = nullptr;
  AudioManager* mAudio = nullptr;
  eng::Ref<Player> mCurPlayer;
  bool mIsDown = false;
  int mCount = 0;
  bool mIsFinal = false;
  eng::Ref<SpecialMission> mMission;
  bool mIsNormal = true;
};

}  // namespace game
