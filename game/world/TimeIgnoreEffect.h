// Plays its particle effect (children included) in real time, so that it keeps
// running on screens that pause the game with a time scale of 0.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class TimeIgnoreEffect : public BaseComponent {
  ENG_COMPONENT(TimeIgnoreEffect)
 public:
  void Start() override;
  void Update() override;

  // A plain play in game time.
  void Play();
  // From time 0, advanced by the unscaled frame time from the frame after next.
  void PlayIgnoreTime();
  void Clear();

  bool isPlaying() const { return mIsPlaying; }
  float passedTime() const { return mPassedTime; }

 private:
  eng::ParticleSystem* Effect();

  eng::Ref<eng::ParticleSystem> mEffet;
  bool mIsPlaying = false;
  float mPassedTime = 0;
  bool mIsFirstFrame = false;
};

}  // namespace game
