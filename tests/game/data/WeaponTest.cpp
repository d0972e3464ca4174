#include "game/data/Weapon.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {
namespace {

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The same rotation, whichever Euler triple describes it.
void ExpectSameRotation(const eng::Quat& q, const eng::Vec3& euler) {
  EXPECT_LT(eng::math::Angle(q, eng::math::Euler(euler)), 0.01f);
}

class WeaponPlacement : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Node* spine = eng::Node::Create("Bip001 Spine1");
  eng::Node* weapon = eng::Node::Create("Weapon_04", spine);
};

TEST_F(WeaponPlacement, GameAndDisplayPlacementsComeFromTheTables) {
  // In play the table's placement is turned half round the bone's length (x).
  Weapon::SetGameWeapon(weapon->transform(), 4);
  ExpectNear(weapon->transform()->localPosition(), {-0.1363091f, 0, 0.1548969f});
  ExpectSameRotation(weapon->transform()->localRotation(), {0, 177.97464f, -89.99994f});
  ExpectNear(weapon->transform()->localScale(), eng::Vec3(0.75f));

  Weapon::SetDisplayWeapon(weapon->transform(), 6);
  ExpectNear(weapon->transform()->localPosition(), {-0.08844185f, -0.2066959f, 0});
  ExpectSameRotation(weapon->transform()->localRotation(), {-62.61932f, 111.2971f, -22.28931f});
  ExpectNear(weapon->transform()->localScale(), eng::Vec3(0.8f));

  Weapon::SetDisplayWeapon(weapon->transform(), 1);
  ExpectNear(weapon->transform()->localScale(), eng::Vec3(0.66f));
}

TEST_F(WeaponPlacement, DisplaySizes) {
  const float sizes[] = {0.8f, 0.5f, 0.56f, 0.5f, 0.7f, 0.5f, 0.5f, 0.54f};
  for (int id = 1; id <= 8; ++id) EXPECT_FLOAT_EQ(Weapon::GetDisplaySize(id), sizes[id - 1]) << id;
}

TEST_F(WeaponPlacement, UnknownIdsAreLoggedAndChangeNothing) {
  eng::LogCapture log;
  Weapon::SetGameWeapon(weapon->transform(), 2);
  const eng::Vec3 before = weapon->transform()->localPosition();
  Weapon::SetGameWeapon(weapon->transform(), 0);
  Weapon::SetDisplayWeapon(weapon->transform(), 9);
  ExpectNear(weapon->transform()->localPosition(), before);
  EXPECT_FLOAT_EQ(Weapon::GetDisplaySize(-1), 1.0f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
  Weapon::SetGameWeapon(nullptr, 1);
}

}  // namespace
}  // namespace game
