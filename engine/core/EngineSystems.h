// The engine's systems that stand above core (physics, tweens, UI input, audio, the
// host) as the frame drives them. Core holds them through this interface and knows
// their types by name only; the composition in engine/app builds them.
#pragma once
#include <memory>

namespace eng {

class AudioSystem;
class HostBridge;
class Input;
class PhysicsWorld;
class SceneManager;
class TweenManager;
class UISystem;

class EngineSystems {
 public:
  virtual ~EngineSystems() = default;

  // After input is read, before the frame's first Start: the host's messages are
  // delivered, then touches are routed to widgets.
  virtual void BeginFrame(Input& input, SceneManager& scenes) = 0;
  // One fixed step, after every FixedUpdate: the physics step and its contact and
  // trigger reports.
  virtual void FixedStep(float step) = 0;
  // After Update and the timed calls: tweens, scaled then unscaled.
  virtual void Animate(float scaledDelta, float unscaledDelta) = 0;
  // After LateUpdate: the host's and the sound's own clocks.
  virtual void EndFrame(float unscaledDelta) = 0;
  // Once every scene is unloaded and before the systems are destroyed: nothing
  // animates a node that is gone.
  virtual void Shutdown() = 0;

  virtual PhysicsWorld& physics() = 0;
  virtual TweenManager& tweens() = 0;
  virtual UISystem& ui() = 0;
  virtual AudioSystem& audio() = 0;
  virtual HostBridge& host() = 0;
  virtual void SetHost(std::unique_ptr<HostBridge>&& host) = 0;
  virtual void SetAudio(std::unique_ptr<AudioSystem>&& audio) = 0;
};

}  // namespace eng
