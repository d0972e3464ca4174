// CPU particles: emission over time and in bursts from a shape, start values that are
// constants or random picks, gravity, colour and size over each particle's life, in
// local or world space, drawn as camera-facing quads. It advances in Update with the
// scaled frame time; Simulate lets a caller drive it by hand (for example in unscaled
// time while the game is paused), and leaves it paused so Update does not also move it.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleTypes.h"
#include "engine/render/RenderCodecs.h"

namespace eng {

class Material;
class Mesh;

class ParticleSystem : public Component {
  ENG_COMPONENT(ParticleSystem)
 public:
  ~ParticleSystem() override;
  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Authored fields.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  MinMaxFloat startLifetime{5};
  MinMaxFloat startSpeed{5};
  MinMaxFloat startSize{1};
  MinMaxColor startColor;
  MinMaxFloat startRotation{0};
  float gravityModifier = 0;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  unsigned randomSeed = 0;  // 0: taken from the node's path, so each emitter differs but repeats
  std::shared_ptr<Material> material;

  // With children: the particle systems of active nodes below too.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Emission stops; live particles play out, or go at once with `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Advances by `t` seconds (restart: from time 0 with no particles) and pauses.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Emit(int count);
  // Emitting, or holding particles (with children: any of them).
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return mState == State::Playing; }
  bool isPaused() const { return mState == State::Paused; }
  bool isStopped() const { return mState == State::Stopped; }
  bool isEmitting() const;
  float time() const { return static_cast<float>(mTime); }
  int particleCount() const { return static_cast<int>(mParticles.size()); }
  // Copies the live particles into `out`; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  void SetParticles(const std::vector<Particle>& particles);

  // Renderer internals: camera-facing quads in world space.
  bool BuildMesh(Mesh& mesh, const Vec3& cameraRight, const Vec3& cameraUp) const;
  Material* drawMaterial();

  static const std::vector<ParticleSystem*>& allSystems();

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void Restart();
  void Step(double dt);
  void Advance(double dt);
  void EmitOne(float preAge);

  std::vector<Particle> mParticles;
  State mState = State::Stopped;
  bool mEmitting = false;
  double mTime = 0;  // double: emission counts must not drift over long runs
  double mRateAccumulator = 0;
  std::vector<int> mBurstCycles;  // cycles fired this loop, per burst
  RandomGenerator mRandom;
  bool mSeeded = false;
  std::shared_ptr<Material> mDefaultMaterial;
  int mRegistryIndex = -1;
};

}  // namespace eng
