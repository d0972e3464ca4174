/*
 * Tests the Animation component on a card built from JSON. The engine is driven in frames of 0.05
 * s, and the transforms that come out are compared with values worked out from the clip's keys.
 * Each test gets its own engine, log capture and card, with nothing playing at first. The log
 * shows whether playback was silent or warned.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// A card whose "Open" clip slides it up (linear), grows it (smooth) and turns it
// once round the vertical (keys a third of a turn apart) in 1.5 s.
const char* kCard = R"({"name": "Card", "children": [{"name": "Face", "position": [0, 0, 0]}],
  "components": [{"type": "Animation", "clips": [{"name": "Open", "curves": [
    {"path": "Face", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 2, 0]], [1.5, [0, 2, 1]]]},
    {"path": "Face", "property": "scale", "interpolation": "smooth", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]},
    {"path": "Face", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 120, 0]], [1, [0, 240, 0]], [1.5, [0, 360, 0]]]}]},
    {"name": "Spin", "loop": true, "curves": [
      {"path": ".", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.25, [0, 90, 0]], [0.5, [0, 180, 0]], [0.75, [0, 270, 0]], [1, [0, 360, 0]]]}]}]}]})";

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() { Log::SetEcho(false); }
  void Run(float seconds) {
    // The division can land just under a whole number, and a plain cast would then lose a frame.
    // Adding 0.5 rounds instead, so 0.25 s gives 5 frames.
    const int n = static_cast<int>(seconds / 0.05f + 0.5f);
    for (int i = 0; i < n; ++i) engine.Frame(0.05f);
  }
  Transform* Face() const { return card->Find("Face")->transform(); }

  // Members are built in this order: the engine and the log capture must exist before the card is
  // built, and the card before its component is looked up.
  Engine engine;
  LogCapture log;
  Node* card = SceneBuilder::BuildNode(Json::parse(kCard), nullptr, "test");
  Animation* animation = card->GetComponent<Animation>();
};

TEST_F(AnimationTest, PlayMovesTheChildAlongItsKeys) {
  ASSERT_TRUE(animation && animation->HasClip("Open"));
  Run(0.5f);
  EXPECT_EQ(Face()->localPosition(), Vec3(0)) << "nothing plays until asked";
  ASSERT_TRUE(animation->Play("Open"));
  EXPECT_TRUE(animation->IsPlaying());
  EXPECT_TRUE(animation->IsPlaying("Open"));
  struct Sample {
    float at;
    Vec3 position;
    float scale;
    float yaw;
  };
  // Smooth keys ease: a quarter of the way in time is 3t^2 - 2t^3 = 0.15625 of the way.
  const Sample samples[] = {{0.25f, {0, 0.5f, 0}, 1.15625f, 60},
                            {0.75f, {0, 1.5f, 0}, 1.84375f, 180},
                            {1.25f, {0, 2, 0.5f}, 2, 300}};
  // Sample times count from the start of the clip while Run takes a duration, so only the gap is
  // run: 0.25 s, then 0.5 s twice.
  float now = 0;
  // At 0.75 s the height is 2 * 0.75 = 1.5, the eased scale 1 + 0.84375, and the yaw half way from
  // 120 to 240. At 1.25 s the scale curve has ended and holds 2.
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    Run(s.at - now);
    now = s.at;
    EXPECT_NEAR(Face()->localPosition().y, s.position.y, 1e-4f);
    EXPECT_NEAR(Face()->localPosition().z, s.position.z, 1e-4f);
    EXPECT_NEAR(Face()->localScale().x, s.scale, 1e-4f);
    // Compares the rotations by the angle between them, because one rotation can be written as
    // different Euler angles.
    EXPECT_NEAR(math::Angle(Face()->localRotation(), math::Euler(0, s.yaw, 0)), 0, 0.05f);
  }
  // This brings the total to 1.75 s, past the clip's end at 1.5 s.
  Run(0.5f);
  EXPECT_FALSE(animation->IsPlaying()) << "a clip that does not loop plays once";
  EXPECT_NEAR(Face()->localPosition().z, 1, 1e-5f) << "and stays on its last pose";
  Run(0.5f);
  EXPECT_NEAR(Face()->localPosition().z, 1, 1e-5f);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimationTest, ALoopingClipPlaysOnAndStopHoldsThePose) {
  animation->Play("Spin");
  // One round takes 1 s, so this ends 0.25 s into the second round, on the 90 degree key.
  Run(1.25f);
  EXPECT_TRUE(animation->IsPlaying("Spin"));
  EXPECT_NEAR(math::Angle(card->transform()->localRotation(), math::Euler(0, 90, 0)), 0, 0.05f);
  animation->Stop();
  // Had the clip gone on, these 0.3 s would have turned the card another 108 degrees.
  Run(0.3f);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_NEAR(math::Angle(card->transform()->localRotation(), math::Euler(0, 90, 0)), 0, 0.05f);
  // Unlike Stop, which leaves the pose as it is, Rebind brings back the rotation from before the
  // clip played, without a frame being run.
  animation->Rebind();
  EXPECT_NEAR(math::Angle(card->transform()->localRotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);
}

TEST_F(AnimationTest, PlayingAnUnknownClipWarnsAndChangesNothing) {
  animation->Play("Open");
  Run(0.25f);
  EXPECT_FALSE(animation->Play("Close"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip \"Close\""));
  EXPECT_TRUE(animation->IsPlaying("Open"));
}

TEST_F(AnimationTest, ADisabledComponentLeavesThePoseAlone) {
  animation->Play("Open");
  Run(0.25f);
  // The clip's clock must stand still too: if this second counted, the height would be 2 after
  // enabling, not 1.
  animation->SetEnabled(false);
  Run(1);
  EXPECT_NEAR(Face()->localPosition().y, 0.5f, 1e-4f);
  animation->SetEnabled(true);
  Run(0.25f);
  EXPECT_NEAR(Face()->localPosition().y, 1.0f, 1e-4f) << "and goes on where it was";
}

TEST_F(AnimationTest, PlaysAutomaticallyWhenAsked) {
  Node* n = SceneBuilder::BuildNode(Json::parse(R"({"name": "N", "components": [{"type": "Animation",
    "clip": "Up", "playAutomatically": true, "clips": [{"name": "Up", "curves": [
      {"path": ".", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}]}]})"),
                                    nullptr, "test");
  Run(0.5f);
  EXPECT_NEAR(n->transform()->localPosition().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace eng
