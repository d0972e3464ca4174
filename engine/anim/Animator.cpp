/*
 * Runs one state's clip at a time and cross-fades between states. Advance does the work of a
 * frame: it binds if needed, lets a raised trigger lead out of the default state, moves the clock,
 * hands finished states on to their next one, and has Evaluate sample and apply the pose. mState
 * indexes both `states` and the binding, so `states` must keep its order once bound. Play and
 * OnEnable only set the state and clock; the nodes follow at the next Advance.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {

ENG_REGISTER(Animator)

void Codec<AnimatorState>::Read(const Json& j, AnimatorState& v, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Expected("an animator state object", j, "the state is left out");
    return;
  }
  ReadMember(j, "name", v.name, ctx);
  ReadMember(j, "trigger", v.trigger, ctx);
  ReadMember(j, "next", v.next, ctx);
  // Nothing is removed here; EnsureBound later erases states by their clip's valid flag.
  if (!ReadMember(j, "clip", v.clip, ctx)) ctx.Problem("state \"" + v.name + "\" has no clip; the state is left out");
}

void Codec<AnimatorState>::Write(Json& j, const AnimatorState& v, WriteContext& ctx) {
  j = Json::object();
  j["name"] = v.name;
  if (!v.trigger.empty()) j["trigger"] = v.trigger;
  if (!v.next.empty()) j["next"] = v.next;
  Codec<AnimationClip>::Write(j["clip"], v.clip, ctx);
}

void Animator::Describe(FieldVisitor& v) {
  v.Field("states", states);
  v.Field("defaultState", defaultState);
  v.Field("speed", speed);
  v.Field("fade", fade);
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

void Animator::Awake() { EnsureBound(); }

void Animator::EnsureBound() {
  if (mBinding.bound()) return;
  // States that did not read were logged where they stand in the document.
  states.erase(std::remove_if(states.begin(), states.end(), [](const AnimatorState& s) { return !s.clip.valid; }),
               states.end());
  std::vector<const AnimationClip*> clips;
  for (const AnimatorState& s : states) clips.push_back(&s.clip);
  mBinding.Bind(node(), clips, "Animator on " + (node() ? node()->path() : std::string("?")));
  // Chosen after the erase, which shifts indices. The early return above keeps later calls from
  // restarting the state.
  mState = DefaultIndex();
  mTime = 0;
}

void Animator::OnEnable() {
  // Switched back on, it starts over from the default state, as if new.
  mTriggers.clear();
  mState = DefaultIndex();
  mTime = 0;
  mFadeLength = 0;
}

void Animator::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

int Animator::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name && states[i].clip.valid) return static_cast<int>(i);
  }
  return -1;
}

int Animator::DefaultIndex() const {
  if (states.empty()) return -1;
  const int i = defaultState.empty() ? 0 : StateIndex(defaultState);
  // An unknown default name falls back to the first state, so -1 means that there are no states,
  // which Advance checks for.
  return i >= 0 ? i : 0;
}

bool Animator::HasTrigger(const std::string& name) const {
  return std::any_of(states.begin(), states.end(),
                     [&](const AnimatorState& s) { return s.clip.valid && s.trigger == name; });
}

std::string Animator::currentState() const {
  return mState >= 0 && mState < static_cast<int>(states.size()) ? states[mState].name : std::string();
}

void Animator::SetTrigger(const std::string& name) {
  // Raising a trigger twice before it is used counts once. The list keeps the order of raising,
  // and Advance tries the oldest first.
  if (std::find(mTriggers.begin(), mTriggers.end(), name) == mTriggers.end()) mTriggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  mTriggers.erase(std::remove(mTriggers.begin(), mTriggers.end(), name), mTriggers.end());
}

bool Animator::Play(const std::string& name) {
  EnsureBound();
  const int i = StateIndex(name);
  if (i < 0) return false;
  Enter(i, 0);
  return true;
}

void Animator::Rebind() {
  EnsureBound();
  mBinding.Apply(mBinding.Rest());
  mTriggers.clear();
  mState = DefaultIndex();
  mTime = 0;
  mFadeLength = 0;
}

// A fade starts from the pose the nodes have at this moment, so a caller must apply the pose it
// wants to fade from before calling.
void Animator::Enter(int index, float fadeSeconds) {
  if (fadeSeconds > 0) {
    mFadeFrom = mBinding.Current();
    mFadeLength = fadeSeconds;
    mFadeTime = 0;
  } else {
    mFadeLength = 0;
  }
  mState = index;
  mTime = 0;
}

void Animator::Advance(float dt) {
  EnsureBound();
  if (mState < 0) return;
  // In other states triggers stay in the list and wait for the default state to return.
  if (mState == DefaultIndex()) {
    for (size_t t = 0; t < mTriggers.size(); ++t) {
      const auto it = std::find_if(states.begin(), states.end(),
                                   [&](const AnimatorState& s) { return s.trigger == mTriggers[t]; });
      // A trigger that no state answers to stays raised and does not block the ones after it.
      if (it == states.end()) continue;
      mTriggers.erase(mTriggers.begin() + static_cast<long>(t));
      Enter(static_cast<int>(it - states.begin()), fade);
      // One trigger is used per call, since Enter has just left the state that the check above was
      // made for.
      break;
    }
  }
  const float step = dt * speed;
  // Added after the triggers are handled, so a state entered just now already runs this whole
  // step.
  mTime += step;
  if (mFadeLength > 0) mFadeTime += step;
  // A state that plays once hands over to its next state at its end; the time past
  // the end runs on in the next one.
  for (int guard = 0; guard < 8; ++guard) {
    // The limit of eight hand-overs per call keeps states of zero length that lead to each other
    // from looping forever.
    const AnimatorState& s = states[mState];
    if (s.clip.loop || mTime < s.clip.length) break;
    const float over = mTime - s.clip.length;
    // A default state that neither loops nor names a next one enters itself again, with a fade.
    const int next = s.next.empty() ? DefaultIndex() : StateIndex(s.next);
    // Land on the clip's last pose before fading on from it.
    ClipBinding::Pose end = mBinding.Current();
    mBinding.Sample(static_cast<size_t>(mState), s.clip, s.clip.length, end);
    mBinding.Apply(end);
    Enter(next >= 0 ? next : DefaultIndex(), fade);
    // Set after Enter, which zeroes both clocks. A clip of length 1 reached at 1.05 leaves 0.05,
    // so with a fade of 0.2 the next state starts 0.05 in and a quarter blended.
    mTime = over;
    mFadeTime = over;
  }
  Evaluate();
}

void Animator::Evaluate() {
  const AnimatorState& s = states[mState];
  float t = mTime;
  if (s.clip.loop) t = s.clip.length > 0 ? std::fmod(mTime, s.clip.length) : 0;
  else t = std::min(mTime, s.clip.length);
  // Starting from the rest pose returns nodes that this clip does not animate to rest, so nothing
  // lingers from the state before.
  ClipBinding::Pose pose = mBinding.Rest();
  mBinding.Sample(static_cast<size_t>(mState), s.clip, t, pose);
  if (mFadeLength > 0) {
    const float w = std::min(1.0f, mFadeTime / mFadeLength);
    ClipBinding::Blend(mFadeFrom, pose, w);
    // Once the weight reaches 1 the old pose no longer counts, and later frames skip the blend.
    if (w >= 1) mFadeLength = 0;
  }
  mBinding.Apply(pose);
}

}  // namespace eng
