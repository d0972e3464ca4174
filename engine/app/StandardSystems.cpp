/*
 * Owns the engine's systems and passes the phases of a frame on to them: input first, then physics
 * steps, tweens, and last the host and the sound. The Engine constructor at the end ties them to
 * an engine, after filling in resource roots if the configuration has none.
 */
#include "engine/app/StandardSystems.h"

#include "engine/app/ResourceLookup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/NoHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace eng {

StandardSystems::StandardSystems()
    : mPhysics(std::make_unique<PhysicsWorld>()),
      mTweens(std::make_unique<TweenManager>()),
      mUI(std::make_unique<UISystem>()),
      mAudio(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>())),
      mHost(std::make_unique<NoHost>()) {}

// Defined here, where the includes make the system types complete, as unique_ptr needs in order to
// delete them.
StandardSystems::~StandardSystems() = default;

void StandardSystems::BeginFrame(Input& input, SceneManager& scenes) {
  mHost->DeliverMessages(scenes);
  mUI->ProcessInput(input);
}

void StandardSystems::FixedStep(float step) {
  mPhysics->Step(step);
  // Events go out after the step has finished, so their handlers don't run in the middle of it.
  mPhysics->DispatchEvents();
}

void StandardSystems::Animate(float scaledDelta, float unscaledDelta) { mTweens->Update(scaledDelta, unscaledDelta); }

void StandardSystems::EndFrame(float unscaledDelta) {
  mHost->Update(unscaledDelta);
  mAudio->Update(unscaledDelta);
}

void StandardSystems::Shutdown() { mTweens->KillAll(); }

// The previous host is destroyed by the assignment, so references taken from host() before this
// call dangle.
void StandardSystems::SetHost(std::unique_ptr<HostBridge>&& host) { mHost = std::move(host); }
void StandardSystems::SetAudio(std::unique_ptr<AudioSystem>&& audio) { mAudio = std::move(audio); }

namespace {

EngineConfig WithFoundResources(EngineConfig config) {
  if (!config.resourceRoots.empty()) return config;
  ResourceLookup found = FindResources();
  // Logged, not fatal: the engine is still built, with no roots. The message is made before the
  // roots are moved out of `found`.
  if (found.roots.empty()) Log::Error(found.Error());
  config.resourceRoots = std::move(found.roots);
  return config;
}

}  // namespace

// The engine as the app, the tests and the tools build it: the standard systems, and
// the resources the lookup finds when the configuration names none.
Engine::Engine(EngineConfig config)
    : Engine(WithFoundResources(std::move(config)), std::make_unique<StandardSystems>()) {}

}  // namespace eng
