// One run of the engine: clocks, scenes, timed calls, resources, preferences, input
// and the systems above core (physics, tweens, UI input, audio, host; see
// EngineSystems). `Frame` advances one frame in the fixed order: input, fixed steps
// (FixedUpdate, physics step, contact and trigger reports), Update, timed calls,
// tweens (scaled, then unscaled), LateUpdate, deferred destroys and scene loads.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLocals.h"
#include "engine/core/EngineLog.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {

class Component;
class Node;
class Object;
class Prefs;
class Resources;
class SceneManager;

struct EngineConfig {
  // Resource roots searched in order; empty means the ones the resource lookup finds
  // (engine/app/ResourceLookup.h): the baked tree, then the authored one.
  std::vector<std::string> resourceRoots;
  // Preference store file; empty keeps preferences in memory for this run.
  std::string prefsPath;
  uint64_t seed = 1;
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 0;
  // No window, no GPU, no sound card.
  bool headless = true;
  // The engine's log from the first thing it does while it is built: entries from
  // `logEchoMinimum` up echo to stderr (when `logEcho`), and `logSink`, when given,
  // sees every entry of the engine's life (the scenario report's log starts there, with
  // what the preference store says about its file).
  bool logEcho = true;
  LogLevel logEchoMinimum = LogLevel::Info;
  Log::Sink logSink;
};

struct ScreenInfo {
  int width = 1280;
  int height = 720;
  float dpi = 0;
  // Device facts the game asks the host or the platform for.
  int systemMemoryMB = 4096;
  int graphicsMemoryMB = 1024;
};

class Engine {
 public:
  // An engine with the standard systems. The composition root defines it
  // (engine/app/StandardSystems.cpp): core itself builds no system.
  explicit Engine(EngineConfig config = {});
  // An engine with these systems; empty resource roots stay empty.
  Engine(EngineConfig config, std::unique_ptr<EngineSystems> systems);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (the most recently created one that still exists).
  static Engine* Current();

  const EngineConfig& config() const { return mConfig; }
  Clock& clock() { return mClock; }
  SceneManager& scenes() { return *mScenes; }
  Scheduler& scheduler() { return mScheduler; }
  Resources& resources() { return *mResources; }
  Prefs& prefs() { return *mPrefs; }
  RandomGenerator& random() { return mRandom; }
  Input& input() { return mInput; }
  ScreenInfo& screen() { return mScreen; }
  PhysicsWorld& physics() { return mSystems->physics(); }
  TweenManager& tweens() { return mSystems->tweens(); }
  UISystem& ui() { return mSystems->ui(); }
  AudioSystem& audio() { return mSystems->audio(); }
  HostBridge& host() { return mSystems->host(); }
  // This engine's log sinks and echo (Log::Write reaches those of the current engine).
  EngineLog& log() { return *mLog; }
  // For a capture that may outlive the engine.
  std::weak_ptr<EngineLog> sharedLog() const { return mLog; }
  // This engine's own T (a cache, a registry of live objects, device state): made on
  // first use, destroyed with the engine after its scenes and systems.
  template <class T>
  T& local() {
    return mLocals.Get<T>(*this);
  }
  template <class T>
  T* findLocal() const {
    return mLocals.Find<T>();
  }
  // The current engine's T, or null while no engine is alive: the way static facades
  // (Camera::all(), Material::Load) reach the state of the run.
  template <class T>
  static T* CurrentLocal() {
    Engine* e = Current();
    return e ? &e->local<T>() : nullptr;
  }
  // The current engine's T if it was made; null otherwise (nothing is made).
  template <class T>
  static T* FindCurrentLocal() {
    Engine* e = Current();
    return e ? e->findLocal<T>() : nullptr;
  }
  void SetHost(std::unique_ptr<HostBridge>&& host);
  void SetAudio(std::unique_ptr<AudioSystem>&& audio);

  // Advances one frame by `unscaledDelta` seconds of real time.
  void Frame(float unscaledDelta);
  // Advances the game by one drawn frame that took `realDelta` seconds. At an ordinary
  // frame rate that is one frame of that length. A slower machine plays the time as
  // frames of exactly kSteadyFrame instead (carrying what is left over to the next
  // drawn frame), so the game plays as it does at 60 frames a second: timed calls and
  // per-frame checks land between the same physics steps, and a jump does not end
  // otherwise because the frames were long. One drawn frame adds no more game time
  // than the catch-up clamp allows: below that rate the game slows, it does not skip.
  void Advance(float realDelta);
  static constexpr float kSteadyFrame = 1.0f / 60.0f;
  static constexpr float kLongestDirectFrame = 1.0f / 45.0f;
  // Runs frames of `frameLength` until `seconds` of unscaled time have passed.
  void Run(float seconds, float frameLength = 1.0f / 60.0f);

  // OnApplicationFocus on every component.
  void SetFocus(bool focus);
  // OnApplicationQuit on every component, then every scene is torn down.
  void Quit();
  void RequestQuit() { mQuitRequested = true; }
  bool quitRequested() const { return mQuitRequested; }

  // Number of fixed steps run by the last frame (after Advance: by all its frames).
  int lastFixedSteps() const { return mLastFixedSteps; }

  // ---- engine internals (nodes, components, scene building) ----
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(Object* object, float delay);
  void AwakeAndEnable(Component* c);
  // Awake and OnEnable for every component of the active part of the subtree.
  void ActivateTree(Node* root);
  void SuspendActivation() { ++mActivationSuspended; }
  void ResumeActivation() { --mActivationSuspended; }
  bool activationSuspended() const { return mActivationSuspended > 0; }
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* c);
  void FlushStarts();
  void ProcessDestroys();
  // Calls fn on every live component in creation order.
  template <class F>
  void ForEachComponent(F&& fn) {
    const size_t n = mComponents.size();
    for (size_t i = 0; i < n; ++i) {
      if (Component* c = mComponents[i]) fn(c);
    }
  }

 private:
  void CompactComponents();

  EngineConfig mConfig;
  // Made first and destroyed last: everything the engine does can log.
  std::shared_ptr<EngineLog> mLog;
  static Engine* Newest(Engine* from);
  Engine* mPrevious = nullptr;  // the live engine made before this one
  Engine* mNext = nullptr;      // the live engine made after it
  // Cleared by ~Engine once its scenes and systems are gone, while this engine is
  // still the current one (a local's destructor may reach the engine).
  EngineLocals mLocals;
  Clock mClock;
  Scheduler mScheduler;
  RandomGenerator mRandom;
  Input mInput;
  ScreenInfo mScreen;
  std::unique_ptr<Resources> mResources;
  std::unique_ptr<Prefs> mPrefs;
  std::unique_ptr<EngineSystems> mSystems;
  std::unique_ptr<SceneManager> mScenes;

  std::vector<Component*> mComponents;
  size_t mComponentHoles = 0;
  struct PendingStart {
    std::weak_ptr<LifeToken> life;
    Component* c;
  };
  std::vector<PendingStart> mPendingStart;
  struct PendingDestroy {
    std::weak_ptr<LifeToken> life;
    Object* object;
    double due;
  };
  std::vector<PendingDestroy> mPendingDestroy;
  int mActivationSuspended = 0;
  bool mQuitRequested = false;
  bool mQuitDone = false;
  int mLastFixedSteps = 0;
  double mBacklog = 0;  // real time Advance has still to play in steady frames
};

}  // namespace eng
