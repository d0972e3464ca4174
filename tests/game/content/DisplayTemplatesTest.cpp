// The reward screens' display models: every one loads cleanly on the display layer,
// free of physics, and carries the animation its screen asks for: the ninja previews
// an idle loop and "DoPlay", the chest the trigger "Open", the card the clip "Open".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataExtension.h"

namespace game {
namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Node;

constexpr int DISPLAY_LAYER = 10;

void Walk(Node* n, const std::function<void(Node*)>& fn) {
  fn(n);
  for (auto& c : n->children()) Walk(c.get(), fn);
}

// Local transforms by node path.
struct Pose {
  std::map<std::string, eng::Vec3> positions;
  std::map<std::string, eng::Quat> rotations;
};

Pose PoseOf(Node* root) {
  Pose p;
  Walk(root, [&](Node* n) {
    p.positions[n->path()] = n->transform()->localPosition();
    p.rotations[n->path()] = n->transform()->localRotation();
  });
  return p;
}

// Largest turn (degrees) and shift of any node between two poses of one model. The
// angle between two equal rotations reads up to 0.04 degrees (float rounding).
void Difference(const Pose& a, const Pose& b, float& degrees, float& shift) {
  degrees = shift = 0;
  for (const auto& [path, q] : a.rotations) {
    auto it = b.rotations.find(path);
    if (it == b.rotations.end()) continue;
    degrees = std::max(degrees, eng::math::Angle(q, it->second));
    shift = std::max(shift, glm::length(a.positions.at(path) - b.positions.at(path)));
  }
}

float Sole(Node* model) {
  float sole = 1e9f;
  for (const char* foot : {"Bip001 L Foot", "Bip001 R Foot"}) {
    for (auto* r : model->FindDeep(foot)->GetComponentsInChildren<eng::MeshRenderer>()) {
      sole = std::min(sole, r->bounds().min().y);
    }
  }
  return sole;
}

class DisplayTemplates : public ::testing::Test {
 protected:
  DisplayTemplates() { eng::Log::SetEcho(false); }

  // Builds a display model; it must log nothing, sit on the display layer and hold
  // nothing but renderers and its animation.
  Node* Load(const std::string& path) {
    LogCapture log;
    Node* n = engine.resources().Instantiate(path);
    for (auto& e : log.entries()) {
      if (e.level != LogLevel::Info) ADD_FAILURE() << path << ": " << e.text;
    }
    if (!n) return nullptr;
    Walk(n, [&](Node* x) {
      EXPECT_EQ(x->layer(), DISPLAY_LAYER) << path << " " << x->path();
      for (auto& c : x->components()) {
        const std::string type = c->TypeName();
        EXPECT_TRUE(type == "MeshRenderer" || type == "Animator" || type == "Animation") << x->path() << " " << type;
      }
    });
    return n;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
  }

  eng::Engine engine;
};

class NinjaDisplay : public DisplayTemplates, public ::testing::WithParamInterface<int> {};

TEST_P(NinjaDisplay, IdlesAndAnswersDoPlayWithAFlourishThatEndsAtRest) {
  Node* model = Load("Game/Display/Ninja_" + DataExtension::ToD2(GetParam()));
  ASSERT_TRUE(model);
  auto* animator = model->GetComponent<eng::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_TRUE(animator->HasTrigger("DoPlay"));
  const Pose rest = PoseOf(model);
  const float restSole = Sole(model);

  // The idle moves the figure a little, feet on the plinth, and comes back round.
  float degrees = 0, shift = 0, most = 0;
  for (int i = 0; i < 8; ++i) {
    Run(0.25f);
    Difference(rest, PoseOf(model), degrees, shift);
    most = std::max(most, degrees);
    EXPECT_NEAR(Sole(model), restSole, 1e-3f) << "idle at " << (i + 1) * 0.25f;
  }
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_GT(most, 1.5f) << "it breathes and sways";
  EXPECT_LT(most, 8.0f) << "slightly";

  // Back at the loop's start, then the flourish.
  Run(2);
  animator->SetTrigger("DoPlay");
  Run(0.5f);
  EXPECT_EQ(animator->currentState(), "DoPlay");
  Difference(rest, PoseOf(model), degrees, shift);
  EXPECT_GT(degrees, 60) << "the weapon arm swings round";
  Run(0.55f);
  EXPECT_GT(Sole(model), restSole + 0.1f) << "a hop";
  Run(1.55f);
  EXPECT_EQ(animator->currentState(), "Idle") << "a short flourish, once";
  animator->Rebind();
  Difference(rest, PoseOf(model), degrees, shift);
  EXPECT_LT(degrees, 0.1f);
  EXPECT_LT(shift, 1e-5f);
}

TEST_P(NinjaDisplay, ADisabledAnimatorKeepsTheDisplayPose) {
  Node* model = Load("Game/Display/Ninja_" + DataExtension::ToD2(GetParam()));
  ASSERT_TRUE(model);
  const Pose rest = PoseOf(model);
  auto* animator = model->GetComponent<eng::Animator>();
  animator->SetEnabled(false);  // as on small phones
  animator->SetTrigger("DoPlay");
  Run(1);
  float degrees = 0, shift = 0;
  Difference(rest, PoseOf(model), degrees, shift);
  EXPECT_LT(degrees, 0.1f);
  EXPECT_EQ(shift, 0);
}

INSTANTIATE_TEST_SUITE_P(AllNinjas, NinjaDisplay, ::testing::Range(1, 17));

TEST_F(DisplayTemplates, ThePlinthIsStill) {
  Node* plane = Load("Game/Display/Plane");
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->GetComponentInChildren<eng::Animator>(true), nullptr);
  EXPECT_EQ(plane->GetComponentInChildren<eng::Animation>(true), nullptr);
}

TEST_F(DisplayTemplates, TheChestOpensOnTriggerOpenAndStaysOpen) {
  Node* chest = Load("Game/Display/Chest");
  ASSERT_TRUE(chest);
  auto* animator = chest->GetComponent<eng::Animator>();
  ASSERT_TRUE(animator);
  ASSERT_TRUE(animator->HasTrigger("Open"));
  Node* lid = chest->Find("Lid");
  ASSERT_TRUE(lid);
  auto lidTop = [&] {
    float y = -1e9f;
    for (auto* r : lid->GetComponentsInChildren<eng::MeshRenderer>()) y = std::max(y, r->bounds().max().y);
    return y;
  };
  const float closed = lidTop();
  Run(3);
  EXPECT_NEAR(lidTop(), closed, 0.05f) << "shut while it waits (a rattle at most)";
  animator->SetTrigger("Open");
  // The screen decides the prize 0.4 s after the trigger: the lid is up by then.
  Run(0.4f);
  EXPECT_GT(lidTop(), closed + 0.3f);
  Run(5);
  EXPECT_GT(lidTop(), closed + 0.3f) << "and stays open";
  EXPECT_NEAR(eng::math::Angle(lid->transform()->localRotation(), eng::math::Euler(-100, 0, 0)), 0, 0.5f);
}

TEST_F(DisplayTemplates, TheCardFlipsOverOnOpen) {
  Node* card = Load("Game/Display/Card");
  ASSERT_TRUE(card);
  auto* animation = card->GetComponent<eng::Animation>();
  ASSERT_TRUE(animation);
  ASSERT_TRUE(animation->HasClip("Open"));
  // Placed as the darts screen does; its camera looks along +z.
  card->transform()->SetLocalEulerAngles(eng::Vec3(0, 180, 0));
  auto nearest = [&](const char* side) {
    float z = 1e9f;
    for (auto* r : card->Find(std::string("Flip/") + side)->GetComponentsInChildren<eng::MeshRenderer>()) {
      z = std::min(z, r->bounds().min().z);
    }
    return z;
  };
  EXPECT_LT(nearest("Front"), nearest("Back"));
  Run(1);
  EXPECT_LT(nearest("Front"), nearest("Back")) << "nothing plays until asked";
  ASSERT_TRUE(animation->Play("Open"));
  Run(1);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_LT(nearest("Back"), nearest("Front")) << "turned over, and left so";
  EXPECT_NEAR(card->Find("Flip")->transform()->localPosition().z, 0, 1e-4f);
  EXPECT_NEAR(eng::math::Angle(card->transform()->localRotation(), eng::math::Euler(0, 180, 0)), 0, 1e-3f)
      << "the screen's placement of the card is its own";
}

}  // namespace
}  // namespace game
