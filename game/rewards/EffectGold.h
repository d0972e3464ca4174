// The coin-flight effect: a burst of coins that, after `delay`, are drawn together
// into the effect's origin while the caller moves that origin to a gold counter. The
// coins are a small pool of UI sprites under the effect's node, so the UI draws them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Sprite;
}

namespace game {

class EffectGold : public BaseComponent {
  ENG_COMPONENT(EffectGold)
 public:
  // The flight starts `delay` seconds after the burst and lasts lifeTime - delay.
  float lifeTime = 1.4f;
  float delay = 1.0f;
  // The pool and the look of the burst.
  int count = 10;
  std::string spriteName = "icon_coin";
  float coinSize = 44;
  // Units per second at the burst (each coin takes 55-100 % of it) and the share of
  // its speed a coin loses per second.
  float burstSpeed = 900;
  float drag = 5;
  // A light pull downwards while the coins hang in the air before the flight.
  float gravity = 220;
  int depth = 60;

  void Describe(eng::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  // In game time: bursts (unless already playing) and draws the coins in after `delay`.
  void Play();
  // In unscaled time, from a fresh burst; the coins stay where the flight ends until
  // StopIgnorePlay.
  void PlayIgnoreTimeScale();
  void StopIgnorePlay();
  // Stops and hides every coin.
  void Clear();
  // The flight begins: every coin remembers where it is.
  void Reverse();

  bool isPlaying() const { return mPlaying; }
  bool isReversed() const { return mIsReversed; }
  bool isIgnoreTimeScale() const { return mIsIgnoreTimeScale; }
  // Flight progress 0..1 (above 1 once it is over).
  float flightProgress() const { return mT; }
  // Coin positions in the space of the effect's parent (where the effect's own local
  // position is its origin).
  std::vector<eng::Vec3> coinPositions() const;
  int liveCount() const { return mPlaying ? static_cast<int>(mCoins.size()) : 0; }

 private:
  struct Coin {
    eng::Ref<eng::Node> node;
    eng::Vec3 pos{0};
    eng::Vec3 vel{0};
    eng::Vec3 saved{0};
    float phase = 0;
    float spin = 0;
  };
  void MakePool();
  void Burst();
  void Simulate(float dt);
  void MoveCoins();
  // A coin at its place under `parent`, `size` times its own size, turned by its spin.
  void Place(Coin& c, eng::Transform* parent, float size);
  eng::Vec3 Origin() const;
  float FlightTime() const;

  std::vector<Coin> mCoins;
  bool mPlaying = false;
  bool mIsReversed = false;
  float mTime = 0;
  float mT = 0;
  float mAge = 0;
  bool mIsIgnoreTimeScale = false;
  bool mIsFirstFrame = false;
  float mPassedTime = 0;
};

}  // namespace game
