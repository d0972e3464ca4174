// Shader stages kept as text resources: read through the run's resources when the pass
// is compiled, with defines picking a variant; a missing or broken file is logged and
// drawn with the magenta fallback.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Shader.h"
#include "support/GLContext.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

const char* kCamera = R"({"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera",
    "backgroundColor": "#000000", "fieldOfView": 40}]})";

// Green with GREEN defined, red without.
const char* kFlatFragment = R"(
#ifdef GREEN
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
#else
void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }
#endif
)";

const char* kFlatVertex = "void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }\n";

class ShaderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.fx.WriteResource("shaders/Test/Flat.vert", kFlatVertex);
    scene.fx.WriteResource("shaders/Test/Flat.frag", kFlatFragment);
    scene.fx.WriteResource("shaders/Test/Broken.frag", "void main() { fragColor = nothing; }\n");
    scene.Start();
    scene.Build(kCamera);
  }
  // The centre of a box drawn with a shader of these stages and defines.
  Color Draw(const std::string& name, const std::string& fragmentFile, std::vector<std::string> defines = {}) {
    ShaderPass pass;
    pass.vertexFile = "shaders/Test/Flat";
    pass.fragmentFile = fragmentFile;
    pass.defines = std::move(defines);
    Shader::Register({name, RENDER_QUEUE_GEOMETRY, {}, {pass}});
    Node* box = scene.Build(R"({"name": "B", "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"shader": ")" +
                name + R"("}}]})");
    EXPECT_TRUE(scene.Render(32, 32));
    Node::DestroyImmediate(box);
    return scene.Centre();
  }
  testsupport::GLContext gl;
  testsupport::RenderScene scene;
};

TEST_F(ShaderFileTest, StagesComeFromTheirFilesAndDefinesPickTheVariant) {
  REQUIRE_GL(gl);
  LogCapture log;
  EXPECT_EQ(Draw("Test/FlatRed", "shaders/Test/Flat"), Color(1, 0, 0, 1));
  EXPECT_EQ(Draw("Test/FlatGreen", "shaders/Test/Flat", {"GREEN"}), Color(0, 1, 0, 1));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShaderFileTest, AMissingOrBrokenStageFileIsLoggedAndDrawnInMagenta) {
  REQUIRE_GL(gl);
  struct Case {
    const char* shader;
    const char* fragmentFile;
    const char* logged;  // the log names what failed
  };
  for (const Case& c : {Case{"Test/Missing", "shaders/Test/NoSuchStage", "shaders/Test/NoSuchStage.frag not found"},
                        Case{"Test/BrokenFile", "shaders/Test/Broken", "does not compile"}}) {
    SCOPED_TRACE(c.shader);
    LogCapture log;
    const Color centre = Draw(c.shader, c.fragmentFile);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.shader));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(centre, Color(1, 0, 1, 1));
  }
}

}  // namespace
