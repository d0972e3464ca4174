// scripts/regen-content --check, run on a copy of the source tree: it passes on the
// tree as committed and fails, naming the file, once a generated file is edited by hand
// or a generator's folder holds a file it no longer writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using CheckResult = testsupport::CommandResult;

CheckResult Check(const fs::path& tree) {
  return testsupport::RunCommand("python3 '" + (tree / "scripts" / "regen-content").string() + "' --check");
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RegenContentTest : public ::testing::Test {
 protected:
  // The script, the generators and the content they write, as committed.
  void SetUp() override {
    const fs::path source = fs::path(DOJOFLIP_CONTENT_DIR).parent_path();
    tree = fs::path(dir.path());
    fs::create_directories(tree / "scripts");
    fs::copy_file(source / "scripts" / "regen-content", tree / "scripts" / "regen-content");
    fs::copy(source / "tools", tree / "tools", fs::copy_options::recursive);
    fs::copy(source / "content", tree / "content", fs::copy_options::recursive);
  }
  testsupport::TempDir dir;
  fs::path tree;
};

TEST_F(RegenContentTest, PassesOnTheCommittedTree) {
  const CheckResult r = Check(tree);
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(RegenContentTest, AHandEditOrAStaleFileFailsAndIsNamed) {
  struct Case {
    const char* file;  // under content/
    const char* from;  // the text a person edits ("": the file is new)
    const char* to;
  };
  for (const Case& c : {Case{"Game/Character/Ninja_03.json", "Ninja_03/Hood", "Ninja_03/Mask"},
                        Case{"Game/Scene/Stage_00_Dressing.json", "\"radius\": 0.22", "\"radius\": 0.25"},
                        Case{"materials/Level/RingOuter.json", "#46b8f2", "#46b8f3"},
                        Case{"materials/Character/Ninja_02/Old.json", "", "{\"shader\": \"Standard\"}\n"}}) {
    SCOPED_TRACE(c.file);
    const fs::path file = tree / "content" / c.file;
    const bool added = *c.from == 0;
    const std::string before = added ? std::string() : Read(file);
    std::string edited = c.to;
    if (!added) {
      const size_t at = before.find(c.from);
      ASSERT_NE(at, std::string::npos);
      edited = before;
      edited.replace(at, std::string(c.from).size(), c.to);
    }
    std::ofstream(file) << edited;
    const CheckResult r = Check(tree);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(std::string("content/") + c.file), std::string::npos) << r.output;
    if (added) {
      fs::remove(file);
    } else {
      std::ofstream(file) << before;
    }
  }
  EXPECT_EQ(Check(tree).status, 0) << "every file restored";
}

}  // namespace
