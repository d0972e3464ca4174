/*
 * Tests the Animator's states on small figures built from JSON: a default state that loops, states
 * entered by a trigger or by name, and the move on to the default or to a named next state. Each
 * test runs the engine in 0.05 s frames and reads back the current state and the pose of a child
 * node. Curves are linear unless they ask for smooth, so the expected poses follow by proportion
 * from the keys. The captured log tells silent playback from clips that must be reported.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// A figure whose arm bobs up and down in its idle loop (1 s) and swings out on
// "Wave" (0.5 s, once).
const char* kFigure = R"({"name": "Figure", "children": [
  {"name": "Body", "children": [{"name": "Arm", "position": [0, 1, 0]}]}],
  "components": [{"type": "Animator", "defaultState": "Idle", "fade": 0, "states": [
    {"name": "Idle", "clip": {"name": "Idle", "loop": true, "curves": [
      {"path": "Body/Arm", "property": "position", "keys": [[0, [0, 1, 0]], [0.5, [0, 2, 0]], [1, [0, 1, 0]]]}]}},
    {"name": "Wave", "trigger": "Wave", "clip": {"name": "Wave", "curves": [
      {"path": "Body/Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 90]]]}]}}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { Log::SetEcho(false); }

  Node* Build(const std::string& json) { return SceneBuilder::BuildNode(Json::parse(json), nullptr, "test"); }
  // Frames of 0.05 s.
  void Run(float seconds) {
    // Rounds to the nearest frame, so 0.45 s gives 9 frames even if the division falls slightly
    // short of 9.
    const int n = static_cast<int>(seconds / 0.05f + 0.5f);
    for (int i = 0; i < n; ++i) engine.Frame(0.05f);
  }
  // The arm is looked up under the figure passed in, so a test can read a figure and its copy
  // separately.
  static float ArmY(Node* figure) { return figure->Find("Body/Arm")->transform()->localPosition().y; }
  static float ArmZ(Node* figure) { return figure->Find("Body/Arm")->transform()->localEulerAngles().z; }

  Engine engine;
  LogCapture log;
};

TEST_F(AnimatorTest, TheDefaultStateLoopsThroughItsKeys) {
  Node* figure = Build(kFigure);
  auto* animator = figure->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  // The default state is already current before the first frame has run.
  EXPECT_EQ(animator->currentState(), "Idle");
  Run(0.25f);
  // Half way between the keys 1 at 0 s and 2 at 0.5 s.
  EXPECT_NEAR(ArmY(figure), 1.5f, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(ArmY(figure), 2.0f, 1e-4f);
  // The total is now 1.25 s, which is 0.25 s into the second round and so the same height as the
  // first check.
  Run(0.5f + 0.25f);  // round the loop once more
  EXPECT_NEAR(ArmY(figure), 1.5f, 1e-4f);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, ATriggerPlaysItsStateOnceAndReturnsToTheDefaultLoop) {
  Node* figure = Build(kFigure);
  auto* animator = figure->GetComponent<Animator>();
  ASSERT_TRUE(animator->HasTrigger("Wave"));
  EXPECT_FALSE(animator->HasTrigger("Open"));
  // Stops with the arm at its top, y = 2, so that the later y = 1 can only come from a reset to
  // the rest pose.
  Run(0.5f);
  animator->SetTrigger("Wave");
  // Half of the 0.5 s wave gives half of its 90 degree turn.
  Run(0.25f);
  EXPECT_EQ(animator->currentState(), "Wave");
  EXPECT_NEAR(ArmZ(figure), 45, 0.1f);
  EXPECT_NEAR(ArmY(figure), 1.0f, 1e-4f) << "the idle's bob is not part of the wave: back to rest";
  // The first 0.25 s finishes the wave; the second takes the restarted idle to y = 1.5.
  Run(0.25f + 0.25f);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_NEAR(ArmZ(figure), 0, 0.1f) << "the wave's turn is undone in the default state";
  EXPECT_NEAR(ArmY(figure), 1.5f, 1e-4f) << "the loop runs again from its start";
  Run(2);
  EXPECT_EQ(animator->currentState(), "Idle") << "played once";
}

TEST_F(AnimatorTest, ATriggerWaitsForTheDefaultStateAndUnknownOnesDoNothing) {
  Node* figure = Build(kFigure);
  auto* animator = figure->GetComponent<Animator>();
  animator->SetTrigger("Nothing");
  Run(0.1f);
  EXPECT_EQ(animator->currentState(), "Idle");
  // Play enters a state by its name, without any trigger.
  ASSERT_TRUE(animator->Play("Wave"));
  Run(0.1f);
  animator->SetTrigger("Wave");  // raised while waving: plays again after it
  // It is now 0.55 s since Play, so the first 0.5 s wave is over. The small state time checked
  // below tells a second wave from one that merely went on.
  Run(0.45f);
  EXPECT_EQ(animator->currentState(), "Wave");
  EXPECT_LT(animator->stateTime(), 0.2f);
  EXPECT_FALSE(animator->Play("Missing"));
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesThePoseAlone) {
  Node* figure = Build(kFigure);
  auto* animator = figure->GetComponent<Animator>();
  Run(0.25f);
  animator->SetEnabled(false);
  // No key reaches a height of 7, so a write by the disabled animator would show.
  figure->Find("Body/Arm")->transform()->SetLocalPosition(Vec3(0, 7, 0));
  animator->SetTrigger("Wave");
  Run(1);
  EXPECT_EQ(ArmY(figure), 7);
  EXPECT_EQ(ArmZ(figure), 0);
  // An inactive node is as still.
  animator->SetEnabled(true);
  // No frame runs between enabling the component and switching the node off, so the height of 7
  // must still be there after the next second.
  figure->SetActive(false);
  Run(1);
  EXPECT_EQ(ArmY(figure), 7);
  figure->SetActive(true);
  // Long enough to tell the two apart: a trigger that had survived would show Wave here, while a
  // fresh idle stands at y = 1.5.
  Run(0.25f);
  EXPECT_EQ(animator->currentState(), "Idle") << "switched on again it starts over, the trigger dropped";
  EXPECT_NEAR(ArmY(figure), 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, RebindPutsTheRestPoseBack) {
  Node* figure = Build(kFigure);
  auto* animator = figure->GetComponent<Animator>();
  animator->Play("Wave");
  // The wave has turned 0.4 / 0.5 of 90 degrees, about 72, well over the 30 asked for.
  Run(0.4f);
  EXPECT_GT(ArmZ(figure), 30);
  // No frame runs before the checks, so Rebind itself must reset both the state and the pose.
  animator->Rebind();
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_NEAR(ArmZ(figure), 0, 1e-3f);
  EXPECT_NEAR(ArmY(figure), 1, 1e-5f);
}

TEST_F(AnimatorTest, AStateFadesIntoTheNextOne) {
  std::string json = kFigure;
  // The 9 is the length of the text "fade": 0 with its quotes, so the whole entry is swapped for a
  // fade of 0.2 s.
  json.replace(json.find("\"fade\": 0"), 9, "\"fade\": 0.2");
  Node* figure = Build(json);
  auto* animator = figure->GetComponent<Animator>();
  Run(0.5f);  // arm at its highest
  animator->SetTrigger("Wave");
  // Half of the 0.2 s fade. The idle left the arm at 2 and its rest height is 1, so it should be
  // near 1.5; the bounds are wide enough not to fix the exact blend.
  Run(0.1f);
  const float y = ArmY(figure);
  EXPECT_GT(y, 1.2f) << "half way back from the idle's pose";
  EXPECT_LT(y, 1.8f);
  // At 0.25 s the fade is over and nothing of the idle's height may remain.
  Run(0.15f);
  EXPECT_NEAR(ArmY(figure), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, AStateGoesOnToTheStateItNames) {
  // A lid that opens once and stays open.
  Node* chest = Build(R"({"name": "Chest", "children": [{"name": "Lid"}],
    "components": [{"type": "Animator", "fade": 0, "states": [
      {"name": "Closed", "clip": {"loop": true, "curves": [{"path": "Lid", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]}},
      {"name": "Open", "trigger": "Open", "next": "Opened", "clip": {"curves": [
        {"path": "Lid", "property": "rotation", "interpolation": "smooth", "keys": [[0, [0, 0, 0]], [0.5, [-100, 0, 0]]]}]}},
      {"name": "Opened", "clip": {"loop": true, "curves": [{"path": "Lid", "property": "rotation", "keys": [[0, [-100, 0, 0]]]}]}}]}]})");
  // The JSON names no defaultState; the test relies on Closed, the first one listed, being the
  // state that answers the trigger.
  auto* animator = chest->GetComponent<Animator>();
  animator->SetTrigger("Open");
  // Covers the 0.5 s opening and the move to Opened, whose single key holds the lid at -100
  // degrees.
  Run(2);
  EXPECT_EQ(animator->currentState(), "Opened");
  // Measured as an angle because a pitch beyond 90 degrees may read back as a different set of
  // Euler angles.
  EXPECT_NEAR(math::Angle(chest->Find("Lid")->transform()->localRotation(), math::Euler(-100, 0, 0)), 0, 0.1f);
  animator->SetTrigger("Open");
  Run(1);
  EXPECT_EQ(animator->currentState(), "Opened") << "only the default state answers the trigger";
}

TEST_F(AnimatorTest, AClipNamingAMissingNodeLogsOnceAndAnimatesTheRest) {
  Node* figure = Build(R"({"name": "Figure", "children": [{"name": "Arm"}],
    "components": [{"type": "Animator", "states": [{"name": "Idle", "clip": {"name": "Idle", "loop": true, "curves": [
      {"path": "Leg", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
      {"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}}]}]})");
  // Two runs, 1.5 s in all, cross the loop's end, so a warning given on each frame or each round
  // would push the count above 1.
  Run(0.5f);
  Run(1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Leg\", which is not there"));
  EXPECT_NEAR(figure->Find("Arm")->transform()->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AMalformedClipIsLoggedAndItsStateLeftOut) {
  struct Case {
    const char* clip;
    const char* says;
  };
  // Each case is the rest of a state's JSON after its name, with a fragment that the error must
  // contain. The last one has a trigger but no clip at all.
  const Case cases[] = {
      {R"("clip": 3)", "a clip is not an object"},
      {R"("clip": {"curves": [{"path": "Arm", "property": "colour", "keys": [[0, [0, 0, 0]]]}]})", "property"},
      {R"("clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[1, [0, 0, 0]], [0, [1, 0, 0]]]}]})",
       "key times go back"},
      {R"("clip": {"curves": [{"path": "Arm", "property": "scale", "keys": [[0, [0, 0]]]}]})", "3-vector"},
      {R"("clip": {"curves": [{"path": "Arm", "property": "rotation", "keys": [[0, [0, 0, 0, 0]]]}]})", "rotation"},
      {R"("clip": {"curves": [{"path": "Arm", "property": "position", "interpolation": "cubic", "keys": [[0, [0, 0, 0]]]}]})",
       "interpolation"},
      {R"("trigger": "Wave")", "has no clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // Without this the error count would include the cases before.
    log.Clear();
    // The broken state comes first and a good Idle follows, so one bad state must neither stop the
    // build nor take the good one with it.
    Node* figure = Build(std::string(R"({"name": "Figure", "children": [{"name": "Arm"}],
      "components": [{"type": "Animator", "states": [{"name": "Broken", )") +
                         c.clip + R"(}, {"name": "Idle", "clip": {"loop": true, "curves": [
        {"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}}]}]})");
    ASSERT_TRUE(figure) << "the node still builds";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.says));
    // The message must also point at the place in the JSON: first component, first state.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/components/0/states/0"));
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_FALSE(animator->HasState("Broken"));
    EXPECT_EQ(animator->currentState(), "Idle");
    Run(0.5f);
    EXPECT_NEAR(figure->Find("Arm")->transform()->localPosition().y, 0.5f, 1e-4f);
    // Removed at once, so the figures of earlier cases are not still animating in later ones.
    Node::DestroyImmediate(figure);
  }
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnNodes) {
  Node* figure = Build(kFigure);
  // The paths must be resolved again under the copy; an animator still bound to the first figure's
  // arm would fail the checks below.
  Node* copy = SceneBuilder::Clone(*figure, nullptr);
  ASSERT_TRUE(copy);
  auto* animator = copy->GetComponent<Animator>();
  ASSERT_TRUE(animator && animator->HasTrigger("Wave"));
  animator->Play("Wave");
  // After the same 0.25 s the copy is half way through its wave, at 45 degrees, while the first
  // figure is still in its idle loop.
  Run(0.25f);
  EXPECT_NEAR(ArmZ(copy), 45, 0.1f);
  EXPECT_NEAR(ArmZ(figure), 0, 0.1f);
  EXPECT_NEAR(ArmY(figure), 1.5f, 1e-4f);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, RunsOnScaledTimeUnlessToldOtherwise) {
  Node* a = Build(kFigure);
  std::string unscaled = kFigure;
  // Keeps the fade at 0 and adds the flag beside it, so the two figures differ in nothing else.
  unscaled.replace(unscaled.find("\"fade\": 0"), 9, "\"fade\": 0, \"ignoreTimeScale\": true");
  Node* b = Build(unscaled);
  // Scaled time now stands still: the first figure stays at its starting height of 1, while the
  // second gets 0.25 s into its loop.
  Time::SetTimeScale(0);
  Run(0.25f);
  EXPECT_NEAR(ArmY(a), 1.0f, 1e-4f);
  EXPECT_NEAR(ArmY(b), 1.5f, 1e-4f);
}

}  // namespace
}  // namespace eng
