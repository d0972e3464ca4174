// Checks over the shipped look templates: characters, display models, weapons,
// effects, display props and the first stage's scenery. Every template builds
// cleanly headless; the characters keep the ragdoll of Ninja_01 untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/DataExtension.h"
#include "game/data/Weapon.h"
#include "game/world/Foot.h"

namespace game {
namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Node;
using Json = nlohmann::json;

constexpr int NINJA_LAYER = 8;
constexpr int DISPLAY_LAYER = 10;
const std::set<std::string> PHYSICS_TYPES = {"Rigidbody",      "BoxCollider", "SphereCollider", "CapsuleCollider",
                                             "HingeJoint",     "Player",      "Foot",           "CollisionCheck"};

void Walk(Node* n, const std::function<void(Node*)>& fn) {
  fn(n);
  for (auto& c : n->children()) Walk(c.get(), fn);
}

// Path below the template root ("" for the root itself).
std::string RelPath(const Node* root, const Node* n) {
  std::string p;
  for (; n && n != root; n = n->parent()) p = p.empty() ? n->name() : n->name() + "/" + p;
  return p;
}

std::vector<std::string> TypeNames(const Node* n) {
  std::vector<std::string> out;
  for (auto& c : n->components()) out.push_back(c->TypeName());
  return out;
}

bool IsBone(const Node* n) { return n->name().rfind("Bip001", 0) == 0; }

// Whether a world point lies inside one of the bone's own visuals (their meshes'
// boxes, turned and scaled with them).
bool InsideVisualOf(Node* bone, const eng::Vec3& world) {
  for (auto& c : bone->children()) {
    if (IsBone(c.get())) continue;
    auto* r = c->GetComponent<eng::MeshRenderer>();
    if (r && r->mesh() && r->mesh()->bounds().Contains(c->transform()->InverseTransformPoint(world))) return true;
  }
  return false;
}

eng::Vec3 Middle(Node* a, Node* b) { return (a->transform()->position() + b->transform()->position()) * 0.5f; }

// The figure's left: from the right thigh to the left one.
eng::Vec3 LeftOf(Node* figure) {
  Node* l = figure->FindDeep("Bip001 L Thigh");
  Node* r = figure->FindDeep("Bip001 R Thigh");
  return l && r ? l->transform()->position() - r->transform()->position() : eng::Vec3(0);
}

class ArtTemplates : public ::testing::Test {
 protected:
  ArtTemplates() { eng::Log::SetEcho(false); }

  // Builds a shipped template; the build must log neither errors nor warnings.
  Node* Build(const std::string& path) {
    LogCapture log;
    Node* n = engine.resources().Instantiate(path);
    for (auto& e : log.entries()) {
      if (e.level != LogLevel::Info) ADD_FAILURE() << path << ": " << e.text;
    }
    return n;
  }

  eng::Engine engine;
};

// ---- characters -------------------------------------------------------------------

class CharacterTemplate : public ArtTemplates, public ::testing::WithParamInterface<int> {};

TEST_P(CharacterTemplate, KeepsTheRagdollOfTheFirstNinjaAndAddsOnlyVisuals) {
  const std::string name = "Ninja_" + DataExtension::ToD2(GetParam());
  Node* reference = Build("Game/Character/Ninja_01");
  Node* ninja = Build("Game/Character/" + name);
  ASSERT_TRUE(reference && ninja);
  EXPECT_EQ(ninja->name(), name);
  EXPECT_EQ(TypeNames(ninja), TypeNames(reference)) << "the root keeps its Player";

  // Every bone of the reference: same place in the tree, transform and components.
  const Json refDoc = eng::SceneBuilder::Serialize(*reference);
  const Json doc = eng::SceneBuilder::Serialize(*ninja);
  std::function<void(const Json&, const Json&, const std::string&)> compare = [&](const Json& a, const Json& b,
                                                                                 const std::string& path) {
    SCOPED_TRACE(name + " " + path);
    for (const char* key : {"position", "rotation", "scale", "layer", "active"}) EXPECT_EQ(b[key], a[key]) << key;
    auto physics = [](const Json& node) {
      Json out = Json::array();
      for (auto& c : node["components"]) {
        if (c["type"] != "MeshRenderer") out.push_back(c);
      }
      return out;
    };
    EXPECT_EQ(physics(b), physics(a));
    const Json& ka = a["children"];
    const Json& kb = b["children"];
    for (size_t i = 0; i < ka.size(); ++i) {
      const std::string child = ka[i]["name"];
      if (child.rfind("Bip001", 0) != 0) continue;
      // Bones keep their child index: the arm code takes the first child as the next bone.
      ASSERT_LT(i, kb.size()) << child;
      ASSERT_EQ(kb[i]["name"], child);
      compare(ka[i], kb[i], path + "/" + child);
    }
  };
  compare(refDoc, doc, name);

  Walk(ninja, [&](Node* n) {
    SCOPED_TRACE(RelPath(ninja, n));
    EXPECT_EQ(n->layer(), NINJA_LAYER);
    if (IsBone(n) || n == ninja) return;
    // A visual node: renderers only, after the bones of its parent.
    for (const std::string& type : TypeNames(n)) EXPECT_EQ(type, "MeshRenderer");
    EXPECT_EQ(n->GetComponentInChildren<eng::Collider>(true), nullptr);
    const Node* parent = n->parent();
    for (int i = n->siblingIndex() + 1; i < parent->childCount(); ++i) EXPECT_FALSE(IsBone(parent->GetChild(i)));
  });
  EXPECT_GE(ninja->GetComponentsInChildren<eng::MeshRenderer>().size(), 30u) << "a full figure";
}

// The looks sit on the ragdoll: every collider's core is inside its bone's visuals (a
// limb's tube covers its capsule end to end, the shoe the foot's box), and the face
// looks the way the feet point from the ankles, the left eye on the left leg's side.
TEST_P(CharacterTemplate, LooksSitOnTheRagdollFacingForward) {
  const std::string name = "Ninja_" + DataExtension::ToD2(GetParam());
  Node* ninja = Build("Game/Character/" + name);
  ASSERT_TRUE(ninja);
  eng::Vec3 forward(0);
  Walk(ninja, [&](Node* bone) {
    if (!IsBone(bone)) return;
    SCOPED_TRACE(RelPath(ninja, bone));
    for (auto* c : bone->GetComponents<eng::Collider>()) {
      std::vector<eng::Vec3> core = {c->center()};
      if (auto* capsule = dynamic_cast<eng::CapsuleCollider*>(c)) {
        eng::Vec3 axis(0);
        axis[capsule->direction()] = capsule->height() * 0.5f - capsule->radius();
        core = {c->center() - axis, c->center(), c->center() + axis};
      }
      for (const eng::Vec3& p : core) {
        EXPECT_TRUE(InsideVisualOf(bone, bone->transform()->TransformPoint(p)))
            << c->TypeName() << " point " << p.x << " " << p.y << " " << p.z;
      }
    }
    // Ankle to foot: the toes' way.
    for (auto* hinge : bone->GetComponents<eng::HingeJoint>()) {
      eng::Rigidbody* other = hinge->connectedBody();
      if (!other || !other->node()->GetComponent<Foot>()) continue;
      auto* box = other->node()->GetComponent<eng::BoxCollider>();
      ASSERT_TRUE(box);
      const eng::Vec3 ankle = bone->transform()->TransformPoint(hinge->anchor());
      forward += other->node()->transform()->TransformPoint(box->center()) - ankle;
    }
  });
  Node* head = ninja->FindDeep("Bip001 Head");
  Node* pelvis = ninja->FindDeep("Bip001 Pelvis");
  ASSERT_TRUE(head && pelvis);
  const eng::Vec3 up = eng::math::SafeNormalize(head->transform()->position() - pelvis->transform()->position());
  forward = eng::math::SafeNormalize(forward - up * glm::dot(forward, up));
  Node* eyeL = head->Find("EyeL");
  Node* eyeR = head->Find("EyeR");
  ASSERT_TRUE(eyeL && eyeR);
  EXPECT_GT(glm::dot(Middle(eyeL, eyeR) - head->transform()->position(), forward), 0.08f) << "the eyes look ahead";
  EXPECT_GT(glm::dot(eyeL->transform()->position() - eyeR->transform()->position(), LeftOf(ninja)), 0.0f)
      << "the left eye is on the left";
}

INSTANTIATE_TEST_SUITE_P(AllNinjas, CharacterTemplate, ::testing::Range(1, 18));

// ---- display models -----------------------------------------------------------------

class DisplayTemplate : public ArtTemplates, public ::testing::WithParamInterface<int> {};

TEST_P(DisplayTemplate, ShowsTheCharactersLookWithoutPhysics) {
  const std::string name = "Ninja_" + DataExtension::ToD2(GetParam());
  Node* character = Build("Game/Character/" + name);
  Node* display = Build("Game/Display/" + name);
  ASSERT_TRUE(character && display);
  EXPECT_EQ(display->name(), name);

  std::map<std::string, Json> looks;
  Walk(character, [&](Node* n) {
    if (auto* r = n->GetComponent<eng::MeshRenderer>()) {
      looks[RelPath(character, n)] = r->sharedMaterial()->ToJson();
    } else if (IsBone(n)) {
      looks[RelPath(character, n)] = nullptr;
    }
  });
  std::set<std::string> seen;
  Walk(display, [&](Node* n) {
    const std::string path = RelPath(display, n);
    SCOPED_TRACE(path);
    EXPECT_EQ(n->layer(), DISPLAY_LAYER);
    for (const std::string& type : TypeNames(n)) EXPECT_EQ(PHYSICS_TYPES.count(type), 0u) << type;
    if (n == display) return;
    seen.insert(path);
    auto it = looks.find(path);
    ASSERT_NE(it, looks.end()) << "not in the character";
    if (auto* r = n->GetComponent<eng::MeshRenderer>()) {
      EXPECT_EQ(r->sharedMaterial()->ToJson(), it->second);
    }
  });
  for (auto& [path, look] : looks) EXPECT_TRUE(seen.count(path)) << path << " missing from the display";
}

// The character screen hangs a weapon on the preview's upper spine with its fixed
// placement; on these models that lands on the back, grip up.
TEST_P(DisplayTemplate, FixedWeaponPlacementSitsOnTheBack) {
  Node* display = Build("Game/Display/Ninja_" + DataExtension::ToD2(GetParam()));
  ASSERT_TRUE(display);
  Node* spine = display->FindDeep("Bip001 Spine1");
  Node* pelvis = display->FindDeep("Bip001 Pelvis");
  ASSERT_TRUE(spine && pelvis);
  const eng::Vec3 waist = pelvis->transform()->position();
  for (int id = 1; id <= Weapon::WEAPON_COUNT; ++id) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    Node* probe = Node::Create("Probe", spine);
    Weapon::SetDisplayWeapon(probe->transform(), id);
    const eng::Vec3 p = probe->transform()->position() - waist;
    EXPECT_LT(p.z, -0.07f) << "behind the back (the model faces +z)";
    EXPECT_GT(p.z, -0.2f) << "close to the back";
    EXPECT_GT(p.y, 0.1f) << "between the waist and the shoulders";
    EXPECT_LT(p.y, 0.35f);
    EXPECT_GT(probe->transform()->up().y, 0.6f) << "the grip points up";
    Node::DestroyImmediate(probe);
  }
}

// The character screen's camera looks along +z at the model turned round: the model
// faces +z, left eye on its left, and its soles rest on the plinth (y = 0).
TEST_P(DisplayTemplate, FacesFrontAndStandsOnThePlinth) {
  Node* display = Build("Game/Display/Ninja_" + DataExtension::ToD2(GetParam()));
  ASSERT_TRUE(display);
  Node* head = display->FindDeep("Bip001 Head");
  ASSERT_TRUE(head);
  Node* eyeL = head->Find("EyeL");
  Node* eyeR = head->Find("EyeR");
  ASSERT_TRUE(eyeL && eyeR);
  EXPECT_GT((Middle(eyeL, eyeR) - head->transform()->position()).z, 0.08f);
  EXPECT_GT(glm::dot(eyeL->transform()->position() - eyeR->transform()->position(), LeftOf(display)), 0.0f);
  EXPECT_LT(LeftOf(display).x, 0.0f) << "facing +z, the left is at -x";
  for (const char* foot : {"Bip001 L Foot", "Bip001 R Foot"}) {
    Node* f = display->FindDeep(foot);
    ASSERT_TRUE(f);
    float sole = 1e9f;
    for (auto* r : f->GetComponentsInChildren<eng::MeshRenderer>()) sole = std::min(sole, r->bounds().min().y);
    EXPECT_NEAR(sole, 0.0f, 0.01f) << foot;
  }
}

INSTANTIATE_TEST_SUITE_P(AllNinjas, DisplayTemplate, ::testing::Range(1, 17));

// ---- weapons ------------------------------------------------------------------------------

class WeaponTemplate : public ArtTemplates, public ::testing::WithParamInterface<int> {};

TEST_P(WeaponTemplate, IsVisualOnlyAndFitsItsCard) {
  const int id = GetParam();
  const std::string name = "Weapon_" + DataExtension::ToD2(id);
  Node* weapon = Build("Game/Weapon/" + name);
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->name(), name);
  Walk(weapon, [&](Node* n) {
    EXPECT_EQ(n->layer(), NINJA_LAYER) << RelPath(weapon, n);
    for (const std::string& type : TypeNames(n)) EXPECT_EQ(type, "MeshRenderer") << RelPath(weapon, n);
  });
  const auto renderers = weapon->GetComponentsInChildren<eng::MeshRenderer>();
  ASSERT_FALSE(renderers.empty());
  auto bounds = [&] {
    eng::Bounds all = renderers.front()->bounds();
    for (auto* r : renderers) all.Encapsulate(r->bounds());
    return all;
  };
  // Worn on the back, nothing reaches into the body (the model's +z).
  EXPECT_LE(bounds().max().z, 0.01f);
  // As the weapon card shows it: turned about the vertical, centred under a square
  // orthographic camera of the weapon's display size.
  weapon->transform()->SetLocalEulerAngles(eng::Vec3(0, 180, 0));
  const eng::Bounds card = bounds();
  const float half = Weapon::GetDisplaySize(id);
  EXPECT_LE(std::max(std::fabs(card.min().y), std::fabs(card.max().y)), half * 0.98f);
  EXPECT_LE(std::max(std::fabs(card.min().x), std::fabs(card.max().x)), half * 0.98f);
  EXPECT_GT(card.size().y, half) << "fills a good part of the card";
}

INSTANTIATE_TEST_SUITE_P(AllWeapons, WeaponTemplate, ::testing::Range(1, 9));

// ---- effects ------------------------------------------------------------------------------

class OneShotEffect : public ArtTemplates, public ::testing::WithParamInterface<std::string> {};

TEST_P(OneShotEffect, PlaysOnceAndEnds) {
  Node* fx = Build("Game/Effect/" + GetParam());
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->name(), GetParam());
  auto systems = fx->GetComponentsInChildren<eng::ParticleSystem>();
  ASSERT_FALSE(systems.empty());
  Walk(fx, [&](Node* n) {
    EXPECT_EQ(n->layer(), 0) << RelPath(fx, n);
    EXPECT_EQ(n->GetComponent<eng::Collider>(), nullptr) << RelPath(fx, n);
  });
  for (auto* ps : systems) {
    EXPECT_FALSE(ps->loop);
    EXPECT_TRUE(ps->playOnAwake);
  }
  LogCapture log;
  engine.Run(0.1f);
  bool alive = false;
  for (auto* ps : systems) alive = alive || ps->particleCount() > 0;
  EXPECT_TRUE(alive) << "particles right after the landing or crash";
  engine.Run(2.5f);
  for (auto* ps : systems) EXPECT_FALSE(ps->IsAlive(false)) << ps->node()->name();
  // Popping shapes have shrunk away by then.
  for (auto* r : fx->GetComponentsInChildren<eng::MeshRenderer>()) {
    if (r->sharedMaterial()->shaderName() == "Custom/Ring") continue;
    EXPECT_LT(r->transform()->lossyScale().x, 0.01f) << r->node()->path();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(LandAndHit, OneShotEffect,
                         ::testing::Values("Land_0", "Land_1", "Land_2", "Land_3", "Hit_0", "Hit_1", "Hit_2", "Hit_3"));

TEST_F(ArtTemplates, RewardEffectsLoopOnTheDisplayLayerAtTheirScreens) {
  struct Case {
    const char* name;
    eng::Vec3 at;
  };
  for (const Case& c : {Case{"Weapon", {1024, 1024, 0}}, Case{"Box", {1024, 2048, 0}}}) {
    SCOPED_TRACE(c.name);
    Node* fx = Build(std::string("Game/Effect/") + c.name);
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform()->position(), c.at);
    Walk(fx, [&](Node* n) { EXPECT_EQ(n->layer(), DISPLAY_LAYER) << RelPath(fx, n); });
    engine.Run(3.0f);
    auto systems = fx->GetComponentsInChildren<eng::ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    for (auto* ps : systems) EXPECT_TRUE(ps->loop && ps->isPlaying());
  }
}

// ---- display props ----------------------------------------------------------------------

TEST_F(ArtTemplates, DisplayPropsAreOnTheDisplayLayer) {
  for (const char* name : {"Plane", "Chest", "Card"}) {
    Node* n = Build(std::string("Game/Display/") + name);
    ASSERT_TRUE(n) << name;
    EXPECT_EQ(n->name(), name);
    Walk(n, [&](Node* x) {
      EXPECT_EQ(x->layer(), DISPLAY_LAYER) << name << " " << RelPath(n, x);
      // Renderers, and the animation that the screens play (DisplayTemplatesTest).
      for (const std::string& type : TypeNames(x)) {
        EXPECT_TRUE(type == "MeshRenderer" || type == "Animator" || type == "Animation") << name << " " << type;
      }
    });
  }
}

TEST_F(ArtTemplates, ChestLidSwingsOpenAboutItsBackEdge) {
  Node* chest = Build("Game/Display/Chest");
  ASSERT_TRUE(chest);
  Node* lid = chest->Find("Lid");
  ASSERT_TRUE(lid);
  auto top = [&] {
    float y = -1e9f;
    for (auto* r : lid->GetComponentsInChildren<eng::MeshRenderer>()) y = std::max(y, r->bounds().max().y);
    return y;
  };
  auto front = [&] {
    float z = -1e9f;
    for (auto* r : lid->GetComponentsInChildren<eng::MeshRenderer>()) z = std::max(z, r->bounds().max().z);
    return z;
  };
  const float closedTop = top(), closedFront = front();
  const eng::Vec3 hinge = lid->transform()->position();
  lid->transform()->SetLocalEulerAngles(eng::Vec3(-100, 0, 0));
  EXPECT_EQ(lid->transform()->position(), hinge) << "turns in place";
  EXPECT_GT(top(), closedTop + 0.3f) << "the front edge rises";
  EXPECT_LT(front(), closedFront - 0.3f) << "and swings back, clear of the treasure";
}

TEST_F(ArtTemplates, CardHasAFrontFacingTheCameraAndABack) {
  Node* card = Build("Game/Display/Card");
  ASSERT_TRUE(card);
  Node* frontNode = card->Find("Flip/Front");
  Node* backNode = card->Find("Flip/Back");
  ASSERT_TRUE(frontNode && backNode);
  // Turned about the vertical as the darts screen places it, the front is nearer the
  // camera (which looks along +z).
  card->transform()->SetLocalEulerAngles(eng::Vec3(0, 180, 0));
  float frontNear = 1e9f, backNear = 1e9f;
  for (auto* r : frontNode->GetComponentsInChildren<eng::MeshRenderer>()) frontNear = std::min(frontNear, r->bounds().min().z);
  for (auto* r : backNode->GetComponentsInChildren<eng::MeshRenderer>()) backNear = std::min(backNear, r->bounds().min().z);
  EXPECT_LT(frontNear, backNear);
}

// ---- first stage's scenery --------------------------------------------------------------

TEST_F(ArtTemplates, StageDressingIsVisualOnlyCheapAndKeepsTheJumpClear) {
  Node* dressing = Build("Game/Scene/Stage_00_Dressing");
  ASSERT_TRUE(dressing);
  EXPECT_EQ(dressing->name(), "Stage_00_Dressing");
  Walk(dressing, [&](Node* n) {
    for (const std::string& type : TypeNames(n)) EXPECT_EQ(PHYSICS_TYPES.count(type), 0u) << RelPath(dressing, n);
  });
  Node* sea = dressing->FindDeep("Sea");
  ASSERT_TRUE(sea);
  auto* seaRenderer = sea->GetComponent<eng::MeshRenderer>();
  ASSERT_TRUE(seaRenderer);
  EXPECT_EQ(seaRenderer->sharedMaterial()->shaderName(), "Custom/Sea");

  // Draw calls once the static scenery is merged: batches and loose renderers.
  int draws = static_cast<int>(dressing->GetComponentsInChildren<eng::ParticleSystem>().size());
  for (auto* r : dressing->GetComponentsInChildren<eng::MeshRenderer>()) {
    if (!r->isPartOfStaticBatch()) ++draws;
  }
  EXPECT_LE(draws, 150);

  // Nothing stands in the jump lane (launch spot to the rings and a little beyond) or
  // between it and the camera's side; the floor lies flush under the launch spot.
  const eng::Bounds lane = eng::Bounds::FromMinMax(eng::Vec3(-7, 0.02f, -1.5f), eng::Vec3(1.6f, 4, 8.5f));
  bool floor = false;
  for (auto* r : dressing->GetComponentsInChildren<eng::MeshRenderer>()) {
    if (r->isStaticBatch()) continue;
    const eng::Bounds b = r->bounds();
    const bool overlaps = b.min().x < lane.max().x && b.max().x > lane.min().x && b.min().y < lane.max().y &&
                          b.max().y > lane.min().y && b.min().z < lane.max().z && b.max().z > lane.min().z;
    EXPECT_FALSE(overlaps) << r->node()->path();
    if (b.Contains(eng::Vec3(0, b.center.y, 0)) && std::fabs(b.max().y) < 0.015f) floor = true;
  }
  EXPECT_TRUE(floor);
}

}  // namespace
}  // namespace game
