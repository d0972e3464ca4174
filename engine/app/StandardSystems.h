// The composition root of the engine: the systems a run stands on (Bullet physics,
// tweens, UI input, the null sound until a window opens the mixer, no host until
// the app sets one), built here so that engine/core knows none of them.
#pragma once
#include <memory>

#include "engine/core/EngineSystems.h"

namespace eng {

class StandardSystems : public EngineSystems {
 public:
  StandardSystems();
  ~StandardSystems() override;

  void BeginFrame(Input& input, SceneManager& scenes) override;
  void FixedStep(float step) override;
  void Animate(float scaledDelta, float unscaledDelta) override;
  void EndFrame(float unscaledDelta) override;
  void Shutdown() override;

  PhysicsWorld& physics() override { return *mPhysics; }
  TweenManager& tweens() override { return *mTweens; }
  UISystem& ui() override { return *mUI; }
  AudioSystem& audio() override { return *mAudio; }
  HostBridge& host() override { return *mHost; }
  void SetHost(std::unique_ptr<HostBridge>&& host) override;
  void SetAudio(std::unique_ptr<AudioSystem>&& audio) override;

 private:
  // Destroyed in reverse: the host and the sound go first, the physics world last.
  std::unique_ptr<PhysicsWorld> mPhysics;
  std::unique_ptr<TweenManager> mTweens;
  std::unique_ptr<UISystem> mUI;
  std::unique_ptr<AudioSystem> mAudio;
  std::unique_ptr<HostBridge> mHost;
};

}  // namespace eng
