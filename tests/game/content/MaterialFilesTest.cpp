// The shipped material files and the scenes and templates that name them: every name
// resolves to a material that loads cleanly, and every file is named somewhere (a look
// nothing uses any more is removed with its last user).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Every material named by resource path anywhere in a document.
void CollectNames(const Json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if ((it.key() == "material" || it.key() == "sharedMaterial") && it->is_string()) out.insert(it->get<std::string>());
      if (it.key() == "materials" && it->is_array()) {
        for (const Json& m : *it) {
          if (m.is_string()) out.insert(m.get<std::string>());
        }
      }
      CollectNames(*it, out);
    }
  } else if (j.is_array()) {
    for (const Json& e : j) CollectNames(e, out);
  }
}

TEST(MaterialFilesTest, EveryNamedMaterialLoadsAndEveryMaterialFileIsNamed) {
  const fs::path content(DOJOFLIP_CONTENT_DIR);
  std::set<std::string> named, files;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string rel = fs::relative(entry.path(), content).replace_extension().generic_string();
    if (rel.rfind("materials/", 0) == 0) {
      files.insert(rel);
      continue;
    }
    std::ifstream in(entry.path());
    CollectNames(Json::parse(in, nullptr, false), named);
  }
  ASSERT_FALSE(named.empty());

  eng::Engine engine;
  eng::LogCapture log;
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    auto m = eng::Material::Load(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderName(), m->shader()->name()) << "a shader that exists";
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  for (const std::string& file : files) EXPECT_TRUE(named.count(file)) << file << " is named by no scene or template";
}

}  // namespace
}  // namespace game
