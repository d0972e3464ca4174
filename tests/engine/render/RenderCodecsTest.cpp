/*
 * Checks how materials, textures and shaders turn into JSON, and shaders back from it. The
 * fixture's two helpers call the codec of the requested type directly, with a fresh context each
 * time, so no scene file is involved. The scene is started first because shaders are looked up by
 * name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

class RenderCodecsTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  template <class T>
  Json Write(const T& value) {
    WriteContext ctx(nullptr);
    Json j;
    Codec<T>::Write(j, value, ctx);
    return j;
  }
  // The value starts out value-initialised, so a pointer that the codec does not fill comes back
  // null.
  template <class T>
  T Read(const Json& j) {
    ReadContext ctx;
    ctx.documentName = "test";
    T value{};
    Codec<T>::Read(j, value, ctx);
    return value;
  }
  testsupport::RenderScene scene;
};

TEST_F(RenderCodecsTest, AssetsMadeForOneOwnerAreWrittenAsNull) {
  auto material = std::make_shared<Material>("Unlit/Color");
  EXPECT_EQ(Write(material)["shader"], "Unlit/Color");
  material->dontSave = true;
  EXPECT_TRUE(Write(material).is_null());
  EXPECT_FALSE(Material(*material).dontSave);  // a copy belongs to whoever made it

  auto map = std::make_shared<RenderTexture>(32, 32, 0);
  EXPECT_EQ(Write(map)["width"], 32);
  map->dontSave = true;
  EXPECT_TRUE(Write(map).is_null());
  // The flag must also count when the render texture is written through a pointer to its base
  // class.
  EXPECT_TRUE(Write(std::shared_ptr<Texture>(map)).is_null());
}

TEST_F(RenderCodecsTest, ShadersAreWrittenAndReadByName) {
  const auto blur = Shader::Find("Custom/BlurEffect");
  EXPECT_EQ(Write(blur), "Custom/BlurEffect");
  EXPECT_EQ(Read<std::shared_ptr<Shader>>(Json("Custom/BlurEffect")), blur);
  EXPECT_TRUE(Write(std::shared_ptr<Shader>()).is_null());
  EXPECT_EQ(Read<std::shared_ptr<Shader>>(Json(nullptr)), nullptr);

  // Both bad inputs give null but are reported differently: an unknown name as a warning, a value
  // of the wrong type as an error.
  LogCapture log;
  EXPECT_EQ(Read<std::shared_ptr<Shader>>(Json("No/Such")), nullptr);
  EXPECT_EQ(Read<std::shared_ptr<Shader>>(Json(3)), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "expected a shader name, found the number 3"));
  EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

}  // namespace
