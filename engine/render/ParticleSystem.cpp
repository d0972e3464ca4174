/*
 * Simulates particles on the CPU and turns them into quads. Update passes the frame time to
 * Advance, which cuts it into short steps; Step moves and removes particles, emits new ones
 * through EmitOne and moves the emitter's clock. mState says whether time runs, while mEmitting
 * says whether new particles are born, so a system that has finished emitting stays Playing until
 * its last particle dies. BuildMesh only reads the particles and can run once per camera.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/RenderLocal.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {
namespace {

constexpr float kMaxStep = 0.02f;
constexpr float kGravity = 9.81f;

// Mixes in one byte at a time with wrapping 64-bit arithmetic. The result depends on the text
// alone, so a node path gives the same seed in every run; changing a constant changes the look of
// emitters that have no randomSeed.
uint64_t Hash(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

ENG_REGISTER(ParticleSystem)

ParticleSystem::~ParticleSystem() { OnDisable(); }

void ParticleSystem::Describe(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startColor", startColor);
  v.Field("startRotation", startRotation);
  v.Field("gravityModifier", gravityModifier);
  v.Field("rateOverTime", rateOverTime);
  v.Field("bursts", bursts);
  v.Field("shape", shape);
  v.Field("colorOverLifetime", colorOverLifetime);
  v.Field("sizeOverLifetime", sizeOverLifetime);
  v.Field("simulationSpace", simulationSpace);
  v.Field("maxParticles", maxParticles);
  v.Field("randomSeed", randomSeed);
  v.Field("material", material);
}

// Seeds once. Restart and Emit call this too, since they can run before the component's own Awake.
void ParticleSystem::Awake() {
  if (!mSeeded) {
    mRandom.Seed(randomSeed ? randomSeed : Hash(node()->path()));
    mSeeded = true;
  }
}

void ParticleSystem::OnEnable() {
  if (mRegistryIndex < 0) {
    if (std::vector<ParticleSystem*>* all = LiveList<ParticleSystem>()) {
      mRegistryIndex = static_cast<int>(all->size());
      all->push_back(this);
    }
  }
  if (playOnAwake) Play(false);
}

// Removes this system by moving the last entry into its slot, so the list order is not kept:
// removing A from [A, B, C] leaves [C, B], and C's index goes from 2 to 0. The destructor calls
// this as well; an index of -1 makes the second call do nothing.
void ParticleSystem::OnDisable() {
  if (mRegistryIndex < 0) return;
  LiveComponents<ParticleSystem>* live = FindRenderLocal<LiveComponents<ParticleSystem>>();
  std::vector<ParticleSystem*>* list = live ? &live->items : nullptr;
  if (!list || mRegistryIndex >= static_cast<int>(list->size()) || (*list)[mRegistryIndex] != this) {
    mRegistryIndex = -1;
    return;
  }
  auto& all = *list;
  ParticleSystem* last = all.back();
  all[mRegistryIndex] = last;
  last->mRegistryIndex = mRegistryIndex;
  all.pop_back();
  // Must come after the move above: when this system is itself the last entry, that move writes
  // its old index back.
  mRegistryIndex = -1;
}

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return LiveItems<ParticleSystem>(); }

void ParticleSystem::Update() {
  if (mState == State::Paused) return;
  // Particles also move in a stopped system, for example after SetParticles, which leaves the
  // state alone.
  if (mState == State::Playing || !mParticles.empty()) Advance(Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren || !node()) return {this};
  return node()->GetComponentsInChildren<ParticleSystem>();
}

// Resets the clock, the emission remainder and the burst counters, but neither the live particles
// nor the random sequence: a second run continues the sequence and so looks different. The caller
// sets mState.
void ParticleSystem::Restart() {
  if (!mSeeded && node()) Awake();
  mTime = 0;
  mRateAccumulator = 0;
  mBurstCycles.assign(bursts.size(), 0);
  mEmitting = true;
}

// A paused system resumes where it was. One that is stopped, or only playing out its last
// particles, starts again from time 0 and keeps those particles. One that is still emitting is
// left alone.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) {
    if (p->mState == State::Paused) {
      p->mState = State::Playing;
    } else if (p->mState == State::Stopped || !p->mEmitting) {
      p->Restart();
      p->mState = State::Playing;
    }
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) {
    if (p->mState == State::Playing) p->mState = State::Paused;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* p : Targets(withChildren)) {
    p->mEmitting = false;
    if (clear) p->mParticles.clear();
    // Remaining particles need the Playing state to age; Step changes it to Stopped when the last
    // one is gone. This also sets a paused system with live particles running again.
    p->mState = p->mParticles.empty() ? State::Stopped : State::Playing;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) {
    p->mParticles.clear();
    if (!p->mEmitting && p->mState == State::Playing) p->mState = State::Stopped;
  }
}

// Without `restart` it continues from the current time, except that a stopped, empty system has to
// be restarted or it would emit nothing. A negative `t` counts as 0. The pause comes last because
// it replaces whatever state the system was in.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : Targets(withChildren)) {
    if (restart) {
      p->mParticles.clear();
      p->Restart();
    } else if (p->mState == State::Stopped && p->mParticles.empty()) {
      p->Restart();
    }
    p->Advance(std::max(0.0f, t));
    p->mState = State::Paused;
  }
}

// Works without starting timed emission: mEmitting is unchanged, and a stopped system becomes
// Playing just until these particles die. Fewer than `count` appear once maxParticles is reached.
void ParticleSystem::Emit(int count) {
  if (!mSeeded && node()) Awake();
  for (int i = 0; i < count; ++i) EmitOne(0);
  if (!mParticles.empty() && mState == State::Stopped) mState = State::Playing;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (mEmitting || !mParticles.empty()) return true;
  if (!withChildren || !node()) return false;
  for (ParticleSystem* p : node()->GetComponentsInChildren<ParticleSystem>()) {
    if (p != this && (p->mEmitting || !p->mParticles.empty())) return true;
  }
  return false;
}

bool ParticleSystem::isEmitting() const { return mEmitting && mState == State::Playing; }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = mParticles;
  return static_cast<int>(out.size());
}

// Skips particles with no life left and, beyond maxParticles, the later ones in the list.
void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
  mParticles.clear();
  for (const Particle& p : particles) {
    if (p.remainingLifetime > 0 && static_cast<int>(mParticles.size()) < maxParticles) mParticles.push_back(p);
  }
}

void ParticleSystem::Advance(double dt) {
  while (dt > 1e-9) {
    const double step = std::min<double>(dt, kMaxStep);
    Step(step);
    dt -= step;
  }
}

// Adds one particle that was born `preAge` seconds before the end of the current step. The order
// of the random picks matters: changing it gives every seeded effect a different look.
void ParticleSystem::EmitOne(float preAge) {
  if (static_cast<int>(mParticles.size()) >= std::max(0, maxParticles)) return;
  Particle p;
  Vec3 position, direction;
  shape.Sample(mRandom, position, direction);
  const float speed = startSpeed.Pick(mRandom);
  p.startLifetime = std::max(1e-4f, startLifetime.Pick(mRandom));
  p.startSize = startSize.Pick(mRandom);
  p.startColor = startColor.Pick(mRandom);
  p.rotation = startRotation.Pick(mRandom);
  p.velocity = direction * speed;
  p.position = position;
  // World-space particles are converted once, at birth, so they stay behind when the node moves.
  // Local ones are converted in BuildMesh and follow it.
  if (simulationSpace == SimulationSpace::World && node()) {
    p.position = transform()->TransformPoint(position);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  // A particle that would have died within the step is dropped: a lifetime of 0.01 with a preAge
  // of 0.015 adds nothing.
  p.remainingLifetime = p.startLifetime - preAge;
  if (p.remainingLifetime <= 0) return;
  p.position += p.velocity * preAge;
  mParticles.push_back(p);
}

// Moves the existing particles before emitting, so new ones are not moved a second time; preAge
// already covers their part of the step.
void ParticleSystem::Step(double step) {
  const float dt = static_cast<float>(step);
  Vec3 gravity(0, -kGravity * gravityModifier, 0);
  if (simulationSpace == SimulationSpace::Local && node()) gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : mParticles) {
    p.remainingLifetime -= dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  mParticles.erase(std::remove_if(mParticles.begin(), mParticles.end(),
                                  [](const Particle& p) { return p.remainingLifetime <= 0; }),
                   mParticles.end());
  if (mEmitting) {
    const double t0 = mTime, t1 = mTime + step;
    // A looping system emits across the loop's end without a gap, while a one-shot system stops
    // exactly at `duration`, even in the middle of a step.
    const double end = loop ? t1 : std::min<double>(t1, duration);
    if (end > t0) {
      // Carries fractions over between steps: at 10 per second a 0.02 s step adds 0.2, so every
      // fifth step emits one. The small 1e-6 keeps a sum that rounds to just under 1 from being a
      // step late.
      mRateAccumulator += static_cast<double>(std::max(0.0f, rateOverTime)) * (end - t0);
      const int n = static_cast<int>(std::floor(mRateAccumulator + 1e-6));
      mRateAccumulator -= n;
      // Spreads births evenly over the step. With two births in 0.02 s, the first has a preAge of
      // 0.01 and the second 0, which avoids visible clumps at high rates.
      for (int i = 0; i < n; ++i) EmitOne(static_cast<float>(t1 - (t0 + (end - t0) * (i + 1) / n)));
      // `bursts` is public and can change size during play; the counters then start again at 0.
      if (mBurstCycles.size() != bursts.size()) mBurstCycles.assign(bursts.size(), 0);
      for (size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        // Several cycles can fire in one step. With time 0, interval 0.01 and 3 cycles, a first
        // step of 0.02 s fires those at 0 and 0.01; the one due at 0.02 waits for the next step.
        while (mBurstCycles[b] < burst.cycles && burst.time + mBurstCycles[b] * burst.interval < end) {
          const int count = static_cast<int>(std::lround(burst.count.Pick(mRandom)));
          for (int i = 0; i < count; ++i) EmitOne(0);
          ++mBurstCycles[b];
        }
      }
    }
    mTime = t1;
    // The test for a positive duration is needed because subtracting 0 would never end the loop.
    // The time past the end is kept, so 5.01 with a duration of 5 becomes 0.01 and the loops do
    // not drift.
    if (loop && duration > 0) {
      while (mTime >= duration - 1e-9) {
        mTime -= duration;
        mBurstCycles.assign(bursts.size(), 0);
      }
    } else if (mTime >= duration) {
      mTime = duration;
      mEmitting = false;
    }
  }
  if (!mEmitting && mParticles.empty() && mState == State::Playing) mState = State::Stopped;
}

Material* ParticleSystem::drawMaterial() {
  if (material) return material.get();
  if (!mDefaultMaterial) mDefaultMaterial = std::make_shared<Material>("Particles/Alpha Blended");
  return mDefaultMaterial.get();
}

// Empties the mesh before anything else, so a false result also leaves no old quads in it.
bool ParticleSystem::BuildMesh(Mesh& mesh, const Vec3& cameraRight, const Vec3& cameraUp) const {
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.uv.clear();
  mesh.colors.clear();
  mesh.indices.clear();
  if (mParticles.empty()) return false;
  const bool local = simulationSpace == SimulationSpace::Local && node();
  const Mat4 toWorld = local ? transform()->localToWorldMatrix() : Mat4(1);
  // One normal serves all quads, since rotation only turns them within the camera plane. The index
  // order below winds both triangles to match it.
  const Vec3 normal = glm::cross(cameraUp, cameraRight);
  for (const Particle& p : mParticles) {
    const float life = p.startLifetime > 0 ? math::Clamp01(p.age() / p.startLifetime) : 1.0f;
    const float half = 0.5f * p.startSize * sizeOverLifetime.Evaluate(life);
    const Color c = p.startColor * colorOverLifetime.Evaluate(life);
    // Only the centre goes through the node's matrix. The node's scale therefore spreads local
    // particles apart but does not enlarge their quads.
    const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
    Vec3 r = cameraRight, u = cameraUp;
    if (p.rotation != 0) {
      const float a = p.rotation * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
      r = cameraRight * cs + cameraUp * sn;
      u = cameraUp * cs - cameraRight * sn;
    }
    r *= half;
    u *= half;
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {centre - r - u, centre + r - u, centre + r + u, centre - r + u});
    mesh.normals.insert(mesh.normals.end(), 4, normal);
    mesh.uv.insert(mesh.uv.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    mesh.colors.insert(mesh.colors.end(), 4, c);
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  mesh.dynamic = true;
  mesh.MarkModified();
  return true;
}

}  // namespace eng
