/*
 * Runs the frame loop and the life cycle of nodes and components. Activation collects a subtree's
 * components, wakes and enables them, and queues their Start for the next flush; Frame then drives
 * the hooks, and destroys wait in a queue until the frame's end. Hooks may destroy things or queue
 * more work at any point, so loops work on collected lists and check a Ref or life token before
 * touching an object again. Construction, destruction and Frame each make their engine the current
 * one, since static facades reach the run through it.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine* Engine::Current() { return gCurrent; }

// The live engines form a chain in the order they were made; the newest one is the
// engine of the run whenever none is running a frame or going away.
Engine* Engine::Newest(Engine* from) {
  while (from && from->mNext) from = from->mNext;
  return from;
}

Engine::Engine(EngineConfig config, std::unique_ptr<EngineSystems> systems)
    : mConfig(std::move(config)),
      mLog(std::make_shared<EngineLog>(mConfig.logEcho, mConfig.logEchoMinimum)),
      mRandom(mConfig.seed),
      mSystems(std::move(systems)) {
  if (mConfig.logSink) mLog->AddSink(mConfig.logSink);
  // Links after the newest engine, not after the current one, which may be an older engine in the
  // middle of its frame.
  mPrevious = Newest(gCurrent);
  if (mPrevious) mPrevious->mNext = this;
  // Made current before the members below are built, so what they log reaches this engine.
  gCurrent = this;
  mScreen.width = mConfig.screenWidth;
  mScreen.height = mConfig.screenHeight;
  mScreen.dpi = mConfig.dpi;
  mResources = std::make_unique<Resources>(mConfig.resourceRoots);
  mPrefs = std::make_unique<Prefs>(mConfig.prefsPath);
  mScenes = std::make_unique<SceneManager>(*this);
  mScenes->ReadSceneList();
}

Engine::~Engine() {
  Engine* saved = gCurrent;
  gCurrent = this;
  // Scenes go first, while the scheduler, systems and preferences their components' hooks may use
  // still exist.
  mScenes->UnloadAll();
  mScheduler.Clear();
  mSystems->Shutdown();
  mScenes.reset();
  mSystems.reset();
  mPrefs.reset();
  mLocals.Clear();
  // Out of the chain, so that no later engine's end makes a dead one current again.
  Engine* newest = Newest(this);
  // With engines A, B and C made in that order, ending C while it is current hands over to B.
  // Ending A while C is current leaves C in place.
  if (newest == this) newest = mPrevious;
  if (mPrevious) mPrevious->mNext = mNext;
  if (mNext) mNext->mPrevious = mPrevious;
  gCurrent = saved == this ? newest : saved;
}

void Engine::SetHost(std::unique_ptr<HostBridge>&& host) { mSystems->SetHost(std::move(host)); }
void Engine::SetAudio(std::unique_ptr<AudioSystem>&& audio) { mSystems->SetAudio(std::move(audio)); }

void Engine::RegisterComponent(Component* c) { mComponents.push_back(c); }

void Engine::UnregisterComponent(Component* c) {
  // Components die mostly in batches at the end of a frame; search from the back.
  for (size_t i = mComponents.size(); i-- > 0;) {
    if (mComponents[i] == c) {
      // Left as a hole rather than erased: ForEachComponent walks by index, and shifting the list
      // under it would skip components. CompactComponents closes the holes at the end of the
      // frame.
      mComponents[i] = nullptr;
      ++mComponentHoles;
      return;
    }
  }
}

void Engine::CompactComponents() {
  if (mComponentHoles == 0) return;
  mComponents.erase(std::remove(mComponents.begin(), mComponents.end(), nullptr), mComponents.end());
  mComponentHoles = 0;
}

void Engine::QueueStart(Component* c) {
  if (c->mStartQueued || c->mStarted) return;
  c->mStartQueued = true;
  mPendingStart.push_back({c->life(), c});
}

void Engine::QueueDestroy(Object* object, float delay) {
  // Due in scaled game time, so a time scale of 0 holds back delayed destroys. A negative delay
  // counts as 0.
  mPendingDestroy.push_back({object->life(), object, mClock.time + std::max(0.0f, delay)});
}

void Engine::AwakeAndEnable(Component* c) {
  Ref<Component> ref(c);
  if (!c->mAwoken) {
    c->mAwoken = true;
    c->Awake();
  }
  // Awake may have destroyed the component, so the Ref is tested before the pointer is used.
  if (!ref || c->mDestroyPending) return;
  if (c->mEnabled && !c->mEnableCalled && c->mNode->activeInHierarchy()) {
    c->mEnableCalled = true;
    c->OnEnable();
    if (ref && !c->mStarted) QueueStart(c);
  }
}

void Engine::ActivateTree(Node* root) {
  if (!root || !root->activeInHierarchy()) return;
  // Collected in full before any hook runs, because hooks may change the tree. Children are pushed
  // in reverse so that they pop in order, giving parents before children and siblings first to
  // last.
  std::vector<Ref<Component>> comps;
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy()) continue;
    for (auto& c : n->components()) comps.emplace_back(c.get());
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (c && c->mNode->activeInHierarchy()) AwakeAndEnable(c);
  }
}

void Engine::FlushStarts() {
  while (!mPendingStart.empty()) {
    std::vector<PendingStart> batch;
    // Taken out before running, so a Start that queues others adds to a fresh list, which the next
    // round handles.
    batch.swap(mPendingStart);
    for (auto& p : batch) {
      auto life = p.life.lock();
      if (!life || !life->alive) continue;
      Component* c = p.c;
      // Cleared even when Start is skipped below; otherwise a component disabled by now could not
      // be queued again when it is enabled.
      c->mStartQueued = false;
      if (c->mStarted || c->mDestroyPending || !c->isActiveAndEnabled()) continue;
      c->mStarted = true;
      c->Start();
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (!c) return;
  Ref<Component> ref(c);
  if (c->mEnableCalled) {
    c->mEnableCalled = false;
    c->OnDisable();
  }
  if (ref && c->mAwoken) c->OnDestroy();
  if (!ref) return;
  mScheduler.CancelAll(c);
  UnregisterComponent(c);
  Node* n = c->mNode;
  auto& comps = n->mComponents;
  auto it = std::find_if(comps.begin(), comps.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  // Erasing the owning pointer deletes the component, so c must not be used after this.
  if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyNodeNow(Node* node) {
  if (!node) return;
  Ref<Node> nodeRef(node);
  std::vector<Node*> nodes;
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    nodes.push_back(n);
    n->mDestroyPending = true;
    for (auto it = n->mChildren.rbegin(); it != n->mChildren.rend(); ++it) stack.push_back(it->get());
  }
  std::vector<Ref<Component>> comps;
  for (Node* n : nodes) {
    for (auto& c : n->mComponents) comps.emplace_back(c.get());
  }
  // Three passes over the subtree: every OnDisable runs before the first OnDestroy, and timers and
  // registrations go last. Each pass asks the Ref again, as an earlier hook may have deleted a
  // component.
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (c && c->mEnableCalled) {
      c->mEnableCalled = false;
      c->OnDisable();
    }
  }
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (c && c->mAwoken) c->OnDestroy();
  }
  for (auto& ref : comps) {
    if (Component* c = ref.get()) {
      mScheduler.CancelAll(c);
      UnregisterComponent(c);
    }
  }
  if (!nodeRef) return;
  std::unique_ptr<Node> owned = node->DetachFromOwner();
  owned.reset();
}

void Engine::ProcessDestroys() {
  // A hook may queue further destroys, which are handled in the next round if due. The cap of 64
  // rounds leaves an endless chain for the next frame.
  for (int guard = 0; guard < 64 && !mPendingDestroy.empty(); ++guard) {
    std::vector<PendingDestroy> due, later;
    for (auto& p : mPendingDestroy) {
      (p.due <= mClock.time + 1e-9 ? due : later).push_back(p);
    }
    mPendingDestroy.swap(later);
    if (due.empty()) break;
    for (auto& p : due) {
      auto life = p.life.lock();
      if (!life || !life->alive) continue;
      if (auto* n = dynamic_cast<Node*>(p.object)) {
        DestroyNodeNow(n);
      } else if (auto* c = dynamic_cast<Component*>(p.object)) {
        DestroyComponentNow(c);
      }
    }
  }
}

void Engine::Frame(float unscaledDelta) {
  Engine* saved = gCurrent;
  gCurrent = this;
  Clock& k = mClock;
  k.unscaledDeltaTime = unscaledDelta;
  k.unscaledTime += unscaledDelta;
  k.realtimeSinceStartup += unscaledDelta;
  // Only scaled time is clamped. With a maximum of 0.1 and a time scale of 0.5, a frame of 0.3 s
  // adds 0.05 s here but the full 0.3 s to the unscaled clocks.
  k.deltaTime = std::min(unscaledDelta, k.maximumDeltaTime) * k.timeScale;
  const double target = k.time + k.deltaTime;

  mInput.BeginFrame();
  mSystems->BeginFrame(mInput, *mScenes);
  FlushStarts();

  mLastFixedSteps = 0;
  // Catches up in whole fixed steps. With a step of 0.02 s and frames of 1/60 s from zero, the
  // first frame runs none and the second, reaching 0.033, runs one. The small tolerance keeps
  // rounding from delaying a step that falls exactly on the target.
  while (k.fixedTime + k.fixedDeltaTime <= target + 1e-9) {
    k.fixedTime += k.fixedDeltaTime;
    k.inFixedStep = true;
    ForEachComponent([](Component* c) {
      if (c->mStarted && c->isActiveAndEnabled()) c->FixedUpdate();
    });
    mSystems->FixedStep(k.fixedDeltaTime);
    k.inFixedStep = false;
    ++mLastFixedSteps;
    FlushStarts();
  }
  k.time = target;

  FlushStarts();
  ForEachComponent([](Component* c) {
    if (c->mStarted && c->isActiveAndEnabled()) c->Update();
  });
  mScheduler.Run(k.time);
  mSystems->Animate(k.deltaTime, unscaledDelta);
  ForEachComponent([](Component* c) {
    if (c->mStarted && c->isActiveAndEnabled()) c->LateUpdate();
  });
  mSystems->EndFrame(unscaledDelta);
  // Preference changes that a busy or full file refused are tried again.
  mPrefs->Update();
  ProcessDestroys();
  mScenes->ProcessPendingLoad();
  CompactComponents();
  ++k.frameCount;
  gCurrent = saved ? saved : this;
}

void Engine::Advance(float realDelta) {
  const float d = std::max(0.0f, realDelta);
  if (d <= kLongestDirectFrame) {
    // Back at an ordinary rate. What the slow frames left over, less than a steady
    // frame, is dropped rather than lengthening this frame.
    mBacklog = 0;
    Frame(d);
    return;
  }
  // Two drawn frames of 0.04 s, if under the clamp, play two steady frames each: the first leaves
  // about 0.007 s over, the second about 0.013 s.
  mBacklog += std::min(d, mClock.maximumDeltaTime);
  int steps = 0;
  while (mBacklog >= kSteadyFrame - 1e-6 && !mQuitRequested) {
    Frame(kSteadyFrame);
    mBacklog -= kSteadyFrame;
    steps += mLastFixedSteps;
  }
  // The loop's tolerance can take the backlog slightly below zero.
  mBacklog = std::max(0.0, mBacklog);
  mLastFixedSteps = steps;
}

void Engine::Run(float seconds, float frameLength) {
  // Rounds to the nearest whole frame, so 1 s at 1/60 gives 60 even if the division lands just
  // below.
  const long frames = std::max(0L, static_cast<long>(seconds / frameLength + 0.5f));
  for (long i = 0; i < frames; ++i) Frame(frameLength);
}

void Engine::SetFocus(bool focus) {
  ForEachComponent([focus](Component* c) { c->OnApplicationFocus(focus); });
}

void Engine::Quit() {
  if (mQuitDone) return;
  // Set before the hooks, so a Quit called from one of them returns at once.
  mQuitDone = true;
  ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
  mScenes->UnloadAll();
}

}  // namespace eng
