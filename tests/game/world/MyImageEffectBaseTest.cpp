#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/world/MyBlur.h"
#include "game/world/MyImageEffectBase.h"
#include "tests/game/world/WorldScene.h"

using game::MyImageEffectBase;

namespace {

TEST(MyImageEffectBaseTest, TheMaterialIsKeptMadeOrRefusedByItsShader) {
  testsupport::WorldScene world;
  world.Start();
  const auto blur = eng::Shader::Find("Custom/BlurEffect");
  const auto ready = std::make_shared<eng::Material>(blur);
  const auto other = std::make_shared<eng::Material>("Unlit/Color");

  EXPECT_EQ(MyImageEffectBase::CheckShaderAndCreateMaterial(nullptr, ready), nullptr);
  EXPECT_EQ(MyImageEffectBase::CheckShaderAndCreateMaterial(blur, ready), ready);
  for (const auto& given : {other, std::shared_ptr<eng::Material>()}) {
    const auto made = MyImageEffectBase::CheckShaderAndCreateMaterial(blur, given);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, given);
    EXPECT_EQ(made->shader(), blur);
    EXPECT_TRUE(made->dontSave);
  }
}

TEST(MyImageEffectBaseTest, ItStaysOnWhereImageEffectsAndRenderTexturesExist) {
  testsupport::WorldScene world;
  world.Start();
  eng::Node* n = world.Build(R"({"name": "Camera", "components": [{"type": "Camera"}, {"type": "MyImageEffectBase"},
      {"type": "MyBlur", "blurShader": "Custom/BlurEffect", "downSample": 4}]})");
  world.Frames(1);
  EXPECT_TRUE(n->GetComponent<MyImageEffectBase>()->enabled());
  auto* blur = n->GetComponent<game::MyBlur>();
  EXPECT_TRUE(blur->enabled());
  EXPECT_EQ(blur->blurShader, eng::Shader::Find("Custom/BlurEffect"));
  EXPECT_EQ(blur->downSample, 4);
}

}  // namespace
