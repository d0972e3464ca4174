#include "game/world/TimeIgnoreEffect.h"

#include "engine/render/ParticleSystem.h"
#include "game/world/RealTime.h"

namespace game {

ENG_REGISTER(TimeIgnoreEffect)

void TimeIgnoreEffect::Start() { mEffet = GetComponent<eng::ParticleSystem>(); }

// Callers may reach the effect before its first frame.
eng::ParticleSystem* TimeIgnoreEffect::Effect() {
  if (!mEffet && node()) mEffet = GetComponent<eng::ParticleSystem>();
  return mEffet.get();
}

void TimeIgnoreEffect::Play() {
  if (eng::ParticleSystem* ps = Effect()) ps->Play(true);
}

void TimeIgnoreEffect::PlayIgnoreTime() {
  mIsPlaying = true;
  mPassedTime = 0;
  mIsFirstFrame = true;
  if (eng::ParticleSystem* ps = Effect()) ps->Simulate(0, true, true);
}

void TimeIgnoreEffect::Update() {
  if (!mIsPlaying) return;
  // The frame that started the effect may be a long one (a screen opening): skip it.
  if (mIsFirstFrame) {
    mIsFirstFrame = false;
    return;
  }
  const float dt = RealTime::deltaTime();
  if (eng::ParticleSystem* ps = Effect()) ps->Simulate(dt, true, false);
  mPassedTime += dt;
}

void TimeIgnoreEffect::Clear() {
  mIsPlaying = false;
  if (eng::ParticleSystem* ps = Effect()) {
    ps->Stop(true);
    ps->Clear(true);
  }
}

}  // namespace game
