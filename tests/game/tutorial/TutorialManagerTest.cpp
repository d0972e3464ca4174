// The tutorial's world side: its ninja on the spawn, the cameras and followers that
// track it, a fresh ninja on request, and a scene without a spawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CameraFollow.h"
#include "game/world/PlayerFollow.h"
#include "game/world/Shadow.h"
#include "support/TutorialFixture.h"

using game::TutorialManager;
using testsupport::TutorialFixture;

namespace {

bool AllRenderersHave(eng::Node* n, const eng::Color& c) {
  auto renderers = n->GetComponentsInChildren<eng::MeshRenderer>(true);
  if (renderers.empty()) return false;
  return std::all_of(renderers.begin(), renderers.end(),
                     [&](eng::MeshRenderer* r) { return r->material() && r->material()->GetColor("_SceneColor") == c; });
}

TEST(TutorialManagerTest, TheTutorialNinjaStandsOnTheSpawnWithTheCamerasOnIt) {
  TutorialFixture t(TutorialFixture::Start::FirstLaunch);
  TutorialManager* m = t.manager();
  ASSERT_NE(m, nullptr);
  game::Player* p = t.player();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->node()->name(), "Ninja_17");
  EXPECT_EQ(p->node()->parent(), m->spawn.get());
  EXPECT_EQ(p->node()->transform()->localPosition(), eng::Vec3(0));
  EXPECT_FALSE(p->isGainer);
  EXPECT_TRUE(AllRenderersHave(p->node(), m->addColor));
  eng::Node* pelvis = p->pelvis_rb->node();
  EXPECT_EQ(m->cf->player(), pelvis);
  EXPECT_EQ(m->shadow->target.get(), pelvis);
  // The camera sits on the follow point; the follower starts on the pelvis.
  EXPECT_EQ(m->cf->transform()->position(), m->followPoint->transform()->position());
  t.Frames(1);
  EXPECT_LT(glm::length(m->pf->transform()->position() - pelvis->transform()->position()), 0.05f);
  // No banner over the tutorial.
  const auto& calls = t.host->calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "internalHideAdsBanner"), calls.end());
}

TEST(TutorialManagerTest, TutorialEndStartsOverWithAFreshNinja) {
  TutorialFixture t(TutorialFixture::Start::Alone);
  TutorialManager* m = t.manager();
  game::Player* first = t.player();
  ASSERT_NE(first, nullptr);
  eng::Ref<eng::Node> old(first->node());
  const eng::Color tint(1, 0.5f, 0.5f, 1);
  m->addColor = tint;
  m->TutorialEnd();
  // The old ninja leaves the world at once and is gone by the next frame.
  EXPECT_FALSE(old->activeInHierarchy());
  t.Frames(1);
  EXPECT_FALSE(old);
  game::Player* fresh = t.player();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->node()->parent(), m->spawn.get());
  EXPECT_TRUE(AllRenderersHave(fresh->node(), tint));
  // The scene has no second rig: the first films the fresh ninja.
  EXPECT_TRUE(m->cf->isActiveAndEnabled());
  EXPECT_EQ(m->cf->player(), fresh->pelvis_rb->node());
  t.Run(1.0f);
  EXPECT_EQ(fresh->state(), game::PlayerState::Stand);
}

TEST(TutorialManagerTest, WithASecondRigTutorialEndHandsTheNinjaToIt) {
  TutorialFixture t(TutorialFixture::Start::Alone);
  TutorialManager* m = t.manager();
  eng::Node* rig = eng::Node::Create("Second Camera");
  auto* second = rig->AddComponent<game::CameraFollow>();
  m->cf2 = second;
  eng::Ref<game::CameraFollow> first(m->cf.get());
  m->TutorialEnd();
  EXPECT_FALSE(first->node()->activeInHierarchy());
  EXPECT_EQ(m->cf.get(), second);
  EXPECT_EQ(second->player(), t.player()->pelvis_rb->node());
}

TEST(TutorialManagerTest, WithoutASpawnThereIsNoNinjaAndTouchesGoNowhere) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::LogCapture log;
  auto* m = eng::Node::Create("Tutorial")->AddComponent<TutorialManager>();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(m->player(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no spawn"));
  m->TouchDown();
  m->TouchUp();
  engine.Frame(1.0f / 60);
  eng::Log::SetEcho(true);
}

}  // namespace
