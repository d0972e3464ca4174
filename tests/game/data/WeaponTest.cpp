/*
 * Checks where weapons sit on the ninja in play and on the character screen, and what happens when
 * an id or the placement table cannot be used. The first tests hang a bare node on the spine of
 * the shipped model and test the resulting geometry within tolerances, so small changes to the
 * placement data do not break them. The last test supplies its own faulty tables and checks that
 * the node and the preview size keep their defaults.
 */
#include "game/data/Weapon.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using eng::Vec3;

// The ids the shipped table has to cover. The test of unknown ids uses 0 and 9, the values just
// outside this range.
constexpr int WEAPON_IDS[] = {1, 2, 3, 4, 5, 6, 7, 8};

Vec3 Position(eng::Node* n) { return n->transform()->position(); }

// The shipped ninja with a weapon node on its upper spine.
class WeaponOnTheNinja : public ::testing::Test {
 protected:
  WeaponOnTheNinja() {
    ninja = engine.resources().Instantiate("Game/Character/Ninja_01");
    // The spine stays null if the model or the bone is missing, and the weapon then gets no
    // parent. That is why the tests assert the spine before they measure anything.
    spine = ninja ? ninja->FindDeep("Bip001 Spine1") : nullptr;
    weapon = eng::Node::Create("Weapon", spine);
  }
  eng::Engine engine;
  eng::Node* ninja = nullptr;
  eng::Node* spine = nullptr;
  eng::Node* weapon = nullptr;
};

TEST_F(WeaponOnTheNinja, InPlayEveryWeaponSitsOnTheBackBetweenWaistAndShoulders) {
  ASSERT_TRUE(spine);
  eng::Node* head = ninja->FindDeep("Bip001 Head");
  eng::Node* pelvis = ninja->FindDeep("Bip001 Pelvis");
  ASSERT_TRUE(head && pelvis && head->Find("EyeL") && head->Find("EyeR"));
  // Where the figure looks: from the head's centre to between its eyes, level.
  Vec3 forward = (Position(head->Find("EyeL")) + Position(head->Find("EyeR"))) * 0.5f - Position(head);
  // Dropping the height and normalising leaves a level unit vector, so the dot products below are
  // plain distances in front of (positive) or behind (negative) the spine.
  forward.y = 0;
  forward = eng::math::SafeNormalize(forward);
  const Vec3 up = eng::math::SafeNormalize(Position(head) - Position(pelvis));
  for (int id : WEAPON_IDS) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    Weapon::SetGameWeapon(weapon->transform(), id);
    const Vec3 fromSpine = Position(weapon) - Position(spine);
    // Together with the next check this puts the weapon between 0.05 and 0.3 units behind the
    // spine: not inside the body and not floating away from it.
    EXPECT_LT(glm::dot(fromSpine, forward), -0.05f) << "behind the back";
    EXPECT_GT(glm::dot(fromSpine, forward), -0.3f) << "close to it";
    EXPECT_GT(Position(weapon).y, Position(pelvis).y);
    EXPECT_LT(Position(weapon).y, Position(head).y);
    // The absolute value accepts a weapon pointing up or down. A result of 0.7 is about the cosine
    // of 45 degrees, so the weapon may lean up to roughly that far from the line between pelvis
    // and head.
    EXPECT_GT(std::fabs(glm::dot(weapon->transform()->up(), up)), 0.7f) << "along the spine";
    EXPECT_GT(weapon->transform()->localScale().x, 0.5f);
    EXPECT_LT(weapon->transform()->localScale().x, 1.0f);
  }
}

TEST_F(WeaponOnTheNinja, TheCharacterScreensPoseDiffersFromPlayAtTheSameScale) {
  ASSERT_TRUE(spine);
  for (int id : WEAPON_IDS) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    Weapon::SetGameWeapon(weapon->transform(), id);
    // Position, rotation and scale are copied here because the display call below changes the same
    // transform.
    const Vec3 gamePosition = weapon->transform()->localPosition();
    const eng::Quat gameRotation = weapon->transform()->localRotation();
    const Vec3 gameScale = weapon->transform()->localScale();
    Weapon::SetDisplayWeapon(weapon->transform(), id);
    EXPECT_GT(glm::length(weapon->transform()->localPosition() - gamePosition), 0.05f);
    EXPECT_GT(eng::math::Angle(weapon->transform()->localRotation(), gameRotation), 30.0f);
    // Compared exactly, without a tolerance: a table row has one scale for both poses, and only
    // position and angles are given separately.
    EXPECT_EQ(weapon->transform()->localScale(), gameScale);
    EXPECT_GT(Weapon::GetDisplaySize(id), 0.1f);
  }
}

TEST_F(WeaponOnTheNinja, UnknownIdsAreLoggedAndChangeNothing) {
  ASSERT_TRUE(spine);
  eng::LogCapture log;
  // A valid id first puts the node in a known pose, so a later change by an unknown id would show.
  // It must not log an error either, as the count of 3 below belongs to the ids 0, 9 and -1.
  Weapon::SetGameWeapon(weapon->transform(), 2);
  const Vec3 before = weapon->transform()->localPosition();
  Weapon::SetGameWeapon(weapon->transform(), 0);
  Weapon::SetDisplayWeapon(weapon->transform(), 9);
  EXPECT_EQ(weapon->transform()->localPosition(), before);
  EXPECT_FLOAT_EQ(Weapon::GetDisplaySize(-1), 1.0f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no weapon with id 9"));
  // A null transform has to be tolerated; the test passes here simply by the call returning.
  Weapon::SetGameWeapon(nullptr, 1);
}

// Without a usable placement table nothing is placed: the node keeps its transform,
// the preview its default size, and the log names the table.
TEST(WeaponPlacementTable, AMissingOrMalformedTableIsLoggedAndPlacesNothing) {
  struct Case {
    const char* what;
    const char* content;  // null: no file
  };
  // The cases run from no file at all to a single short array. The "no such id" table is well
  // formed but lists only weapon 2, while the calls below ask for weapon 1.
  for (const Case& c : {Case{"no file", nullptr}, Case{"not JSON", "{\"weapons\": ["},
                        Case{"no such id", R"({"weapons": [{"id": 2, "scale": 1, "displaySize": 1,
                            "game": {"position": [0, 0, 0], "angles": [0, 0, 0]},
                            "display": {"position": [0, 0, 0], "angles": [0, 0, 0]}}]})"},
                        Case{"no display pose", R"({"weapons": [{"id": 1, "scale": 1, "displaySize": 0.5,
                            "game": {"position": [0, 0, 0], "angles": [0, 0, 0]}}]})"},
                        Case{"a short position", R"({"weapons": [{"id": 1, "scale": 1, "displaySize": 0.5,
                            "game": {"position": [0, 0], "angles": [0, 0, 0]},
                            "display": {"position": [0, 0, 0], "angles": [0, 0, 0]}}]})"}}) {
    SCOPED_TRACE(c.what);
    testsupport::EngineFixture fx;
    // The table is written before Start(), so it is in place when the engine comes up. Each case
    // has its own fixture and sees no table from the case before.
    if (c.content) fx.WriteResource(std::string(Weapon::PLACEMENTS) + ".json", c.content);
    fx.Start();
    eng::Node* weapon = eng::Node::Create("Weapon");
    // A position away from the origin, because the tables above place weapons at 0, 0, 0 and a
    // placement applied by mistake would otherwise go unnoticed.
    weapon->transform()->SetLocalPosition(Vec3(1, 2, 3));
    eng::LogCapture log;
    Weapon::SetGameWeapon(weapon->transform(), 1);
    Weapon::SetDisplayWeapon(weapon->transform(), 1);
    // The two incomplete rows do carry a valid displaySize of 0.5. Getting 1 shows that a row with
    // one bad part is refused as a whole, and so is its intact play pose in the "no display pose"
    // case.
    EXPECT_FLOAT_EQ(Weapon::GetDisplaySize(1), 1.0f);
    EXPECT_EQ(weapon->transform()->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(weapon->transform()->localScale(), Vec3(1));
    // A lower bound matching the three calls above, which leaves room for further messages about
    // the table itself.
    EXPECT_GE(log.Count(eng::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, Weapon::PLACEMENTS));
  }
}

}  // namespace
}  // namespace game
