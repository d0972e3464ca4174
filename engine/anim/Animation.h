// Named clips played on request over the node's descendants: Play("Open") plays that
// clip from its start (once, or on and on for a looping clip) and leaves the nodes on
// its last pose. Advances in Update by scaled time (unscaled with `ignoreTimeScale`);
// a disabled component writes nothing.
//   {"type": "Animation", "clips": [{"name": "Open", "curves": [...]}]}
// A clip that does not parse is logged when read and left out.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace eng {

class Animation : public Component {
  ENG_COMPONENT(Animation)

 public:
  std::vector<AnimationClip> clips;
  std::string clip;  // played when the node wakes, with playAutomatically
  bool playAutomatically = false;
  float speed = 1;
  bool ignoreTimeScale = false;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Plays clip `name` from its start; false (and a warning) when there is none.
  bool Play(const std::string& name);
  // Stops where it is; the nodes keep their pose.
  void Stop();
  bool IsPlaying() const { return mPlaying >= 0; }
  bool IsPlaying(const std::string& name) const;
  bool HasClip(const std::string& name) const { return ClipIndex(name) >= 0; }
  // Puts every animated node back to its rest pose and stops.
  void Rebind();
  // Advances by `dt` seconds of the component's own time, as Update would.
  void Advance(float dt);

 private:
  int ClipIndex(const std::string& name) const;
  void EnsureBound();

  ClipBinding mBinding;
  int mPlaying = -1;
  float mTime = 0;
};

}  // namespace eng
