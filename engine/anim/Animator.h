// A small state machine of clips over the node's descendants: the default state
// loops; a named trigger (SetTrigger("DoPlay")) moves it from the default state into
// the state that trigger names, which plays its clip once and goes on to its `next`
// state (the default one unless named). States change with a short cross-fade.
// Advances in Update by scaled time (unscaled with `ignoreTimeScale`); a disabled
// animator writes nothing.
//   {"type": "Animator", "defaultState": "Idle", "states": [
//     {"name": "Idle", "clip": {...}},
//     {"name": "Play", "trigger": "DoPlay", "clip": {...}}]}
// A state whose clip does not parse is logged when read and left out.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace eng {

struct AnimatorState {
  std::string name;
  std::string trigger;  // empty: entered only by Play or as another state's next
  std::string next;     // empty: the default state
  AnimationClip clip;
};

template <>
struct Codec<AnimatorState> {
  static void Read(const Json& j, AnimatorState& v, ReadContext& ctx);
  static void Write(Json& j, const AnimatorState& v, WriteContext& ctx);
};

class Animator : public Component {
  ENG_COMPONENT(Animator)

 public:
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  float speed = 1;
  float fade = 0.2f;  // seconds of cross-fade into each new state
  bool ignoreTimeScale = false;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Raised until the animator is next in its default state with a state for it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Enters state `name` from its start, without a fade; false (nothing changes)
  // when there is no such state.
  bool Play(const std::string& name);
  // Puts every animated node back to its rest pose and starts the default state over.
  void Rebind();

  bool HasState(const std::string& name) const { return StateIndex(name) >= 0; }
  // Whether some state is entered by this trigger.
  bool HasTrigger(const std::string& name) const;
  // Name of the state playing ("" without states).
  std::string currentState() const;
  // Seconds into the current state's clip.
  float stateTime() const { return mTime; }
  // Advances by `dt` seconds of the animator's own time, as Update would.
  void Advance(float dt);

 private:
  int StateIndex(const std::string& name) const;
  int DefaultIndex() const;
  void EnsureBound();
  void Enter(int index, float fadeSeconds);
  void Evaluate();

  ClipBinding mBinding;
  std::vector<std::string> mTriggers;
  int mState = -1;
  float mTime = 0;
  ClipBinding::Pose mFadeFrom;
  float mFadeLength = 0;
  float mFadeTime = 0;
};

}  // namespace eng
