/*
 * Moves a pool of coin sprites through two phases: a burst under drag and gravity, then an eased
 * flight back to the effect's origin. Play runs on scaled time and lets a delayed call to Reverse
 * start the flight; PlayIgnoreTimeScale runs on unscaled time, and LateUpdate itself watches for
 * the delay. Coin positions are kept in the space of the effect's parent, so moving the effect
 * shifts the flight's goal without dragging the coins along.
 */
#include "game/rewards/EffectGold.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Sprite.h"

namespace game {

ENG_REGISTER(EffectGold)

namespace {
constexpr float kPi = 3.14159265f;
// Coins grow from this share of their size in the first moments of the burst.
constexpr float kPopStart = 0.3f;
constexpr float kPopTime = 0.12f;
// ... and end the flight a little smaller, as if dropping into the counter.
constexpr float kArriveScale = 0.75f;
// A coin seen edge-on would vanish; it never turns thinner than this.
constexpr float kThinnest = 0.25f;
}  // namespace

void EffectGold::Describe(eng::FieldVisitor& v) {
  v.Field("lifeTime", lifeTime);
  v.Field("delay", delay);
  v.Field("count", count);
  v.Field("spriteName", spriteName);
  v.Field("coinSize", coinSize);
  v.Field("burstSpeed", burstSpeed);
  v.Field("drag", drag);
  v.Field("gravity", gravity);
  v.Field("depth", depth);
}

void EffectGold::Awake() {
  BaseComponent::Awake();
  MakePool();
}

void EffectGold::MakePool() {
  const int n = std::clamp(count, 0, 64);
  mCoins.resize(n);
  for (int i = 0; i < n; ++i) {
    eng::Node* coin = eng::Node::Create("Coin" + std::to_string(i), node());
    coin->SetLayer(node()->layer());
    // Run-time helpers stay out of reports and copies.
    coin->SetHidden(true);
    auto* s = coin->AddComponent<eng::Sprite>();
    s->SetSpriteName(spriteName);
    s->SetSize(coinSize, coinSize);
    // Later coins over earlier ones, all above the widgets they fly across.
    s->SetDepth(depth + i % 4);
    coin->SetActive(false);
    mCoins[i].node = coin;
  }
}

// The floor keeps the division by this value valid when delay reaches or exceeds lifeTime. The
// defaults give 1.4 - 1.0 = 0.4 seconds.
float EffectGold::FlightTime() const { return std::max(lifeTime - delay, 1e-4f); }

eng::Vec3 EffectGold::Origin() const { return transform()->localPosition(); }

std::vector<eng::Vec3> EffectGold::coinPositions() const {
  std::vector<eng::Vec3> out;
  if (!mPlaying) return out;
  for (const Coin& c : mCoins) out.push_back(c.pos);
  return out;
}

void EffectGold::Burst() {
  const eng::Vec3 o = Origin();
  const int n = static_cast<int>(mCoins.size());
  for (int i = 0; i < n; ++i) {
    Coin& c = mCoins[i];
    // Spread round the circle with some jitter, so no side is ever empty.
    const float angle = (i + eng::Random::Range(-0.35f, 0.35f)) * 2 * kPi / std::max(n, 1);
    const float speed = burstSpeed * eng::Random::Range(0.55f, 1.0f);
    c.pos = o;
    c.vel = eng::Vec3(std::cos(angle), std::sin(angle), 0) * speed;
    c.saved = o;
    c.phase = eng::Random::Range(0.0f, kPi);
    c.spin = eng::Random::Range(7.0f, 13.0f);
    if (eng::Node* coin = c.node.get()) coin->SetActive(true);
  }
  mAge = 0;
  mTime = 0;
  mT = 0;
  mPlaying = true;
  // mIsReversed may still be set from an earlier flight here; with mT at 0 and saved at the
  // origin, the coins are placed correctly all the same.
  MoveCoins();
}

void EffectGold::Play() {
  // A call during a run keeps the coins where they are, ends any flight and starts the delay
  // again.
  if (!mPlaying) Burst();
  mIsIgnoreTimeScale = false;
  mIsReversed = false;
  CancelInvoke("Reverse");
  Invoke("Reverse", delay, [this] { Reverse(); });
}

void EffectGold::PlayIgnoreTimeScale() {
  // A Reverse left pending by Play would otherwise cut this run's burst short.
  CancelInvoke("Reverse");
  Burst();
  mIsIgnoreTimeScale = true;
  mIsReversed = false;
  mIsFirstFrame = true;
  mPassedTime = 0;
}

void EffectGold::StopIgnorePlay() {
  mIsIgnoreTimeScale = false;
  Clear();
}

void EffectGold::Clear() {
  CancelInvoke("Reverse");
  mIsReversed = false;
  mPlaying = false;
  for (Coin& c : mCoins) {
    if (eng::Node* coin = c.node.get()) coin->SetActive(false);
  }
}

void EffectGold::Reverse() {
  mIsReversed = true;
  mTime = 0;
  mT = 0;
  // The flight interpolates from these fixed points, since pos is overwritten each frame.
  for (Coin& c : mCoins) c.saved = c.pos;
}

void EffectGold::OnDisable() { Clear(); }

void EffectGold::Simulate(float dt) {
  // Age advances during the flight too, because the spin depends on it.
  mAge += dt;
  if (mIsReversed) return;
  // At drag 5 a step of 0.02 s keeps 90 % of the speed. Beyond 0.2 s the factor would turn
  // negative and throw coins backwards, hence the floor at 0.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Coin& c : mCoins) {
    c.vel.y -= gravity * dt;
    c.vel *= keep;
    c.pos += c.vel * dt;
  }
}

void EffectGold::LateUpdate() {
  if (!mPlaying) return;
  if (!mIsIgnoreTimeScale) {
    const float dt = eng::Time::deltaTime();
    Simulate(dt);
    if (mIsReversed) {
      mTime += dt;
      mT = mTime / FlightTime();
      if (mT > 1) {
        Clear();
        return;
      }
    }
    MoveCoins();
    return;
  }
  // The first frame's unscaled delta covers time before the burst, so it is not counted.
  if (mIsFirstFrame) {
    mIsFirstFrame = false;
    return;
  }
  const float dt = eng::Time::unscaledDeltaTime();
  mPassedTime += dt;
  mTime += dt;
  Simulate(dt);
  if (!mIsReversed) {
    if (mPassedTime > delay) {
      Reverse();
      // Reverse has just zeroed mTime; the overshoot is put back so the flight keeps to schedule.
      // At 1.03 s passed, it starts 0.03 s in.
      mTime = mPassedTime - delay;
    }
  }
  if (mIsReversed) {
    mT = mTime / FlightTime();
    if (mT > 1) return;
  }
  MoveCoins();
}

void EffectGold::MoveCoins() {
  const eng::Vec3 o = Origin();
  // Eases in: halfway through the flight e is about 0.29, and it reaches 1 at the end.
  const float e = mIsReversed ? 1 - std::cos(std::clamp(mT, 0.0f, 1.0f) * kPi / 2) : 0;
  // At age 0.06 s this gives 0.3 + 0.7 * 0.5 = 0.65 of full size.
  const float pop = std::min(1.0f, kPopStart + (1 - kPopStart) * mAge / kPopTime);
  const float size = pop * (1 + (kArriveScale - 1) * e);
  eng::Transform* parent = transform()->parent();
  for (Coin& c : mCoins) {
    // The origin is read afresh each frame, so the coins home in on a moving effect.
    if (mIsReversed) c.pos = c.saved + (o - c.saved) * e;
    Place(c, parent, size);
  }
}

void EffectGold::Place(Coin& c, eng::Transform* parent, float size) {
  eng::Node* coin = c.node.get();
  if (!coin) return;
  // Setting the world position cancels the effect node's own movement, which its child coins would
  // otherwise inherit.
  coin->transform()->SetPosition(parent ? parent->TransformPoint(c.pos) : c.pos);
  // Turning coins: their width follows the cosine of the spin.
  const float turn = std::max(kThinnest, std::fabs(std::cos(c.phase + c.spin * mAge)));
  coin->transform()->SetLocalScale(eng::Vec3(size * turn, size, 1));
}

}  // namespace game
