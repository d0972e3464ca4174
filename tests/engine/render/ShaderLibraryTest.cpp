// The built-in shaders' stages live in the authored tree as text resources; only the
// fallback carries its own, so that it draws when a file is missing.
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"

using namespace eng;

namespace {

TEST(ShaderLibraryTest, EveryBuiltInPassFindsItsStageFilesAndOnlyTheFallbackHasNone) {
  Resources content({DOJOFLIP_CONTENT_DIR});
  int passes = 0;
  for (const ShaderDesc& shader : ShaderLibrary::BuiltIns()) {
    SCOPED_TRACE(shader.name);
    for (const ShaderPass& pass : shader.passes) {
      ++passes;
      if (shader.name == ShaderLibrary::ERROR_SHADER) {
        EXPECT_TRUE(pass.vertexFile.empty() && pass.fragmentFile.empty());
        EXPECT_FALSE(pass.vertex.empty() || pass.fragment.empty());
        continue;
      }
      EXPECT_TRUE(pass.vertex.empty() && pass.fragment.empty()) << "the text lives in a file";
      EXPECT_TRUE(content.Exists(pass.vertexFile, {".vert"})) << pass.vertexFile;
      EXPECT_TRUE(content.Exists(pass.fragmentFile, {".frag"})) << pass.fragmentFile;
    }
  }
  EXPECT_GT(passes, 20);
}

}  // namespace
