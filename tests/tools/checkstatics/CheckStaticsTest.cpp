// scripts/check-statics: it names, as file:line, every form of process-wide mutable
// state in a fixture folder and nothing immutable or allowed, and the engine passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using CheckResult = testsupport::CommandResult;

// The content folder sits directly under the source root, so its parent is the root.
const fs::path kSource = fs::path(DOJOFLIP_CONTENT_DIR).parent_path();

// Runs the script by its full path but hands it the folder as given. The single quotes keep spaces
// together; a folder with a quote in its name would break the command.
CheckResult Check(const std::string& folder) {
  return testsupport::RunCommand("python3 '" + (kSource / "scripts" / "check-statics").string() + "' '" + folder + "'");
}

TEST(CheckStaticsTest, NamesEveryMutableFormAndNothingElse) {
  const CheckResult r = Check("tests/data/check-statics");
  // Status 1 means findings, as against 0 for none and 2 for a folder that does not exist.
  EXPECT_EQ(r.status, 1) << r.output;
  const std::string file = "tests/data/check-statics/engine/render/Mutable.cpp:";
  struct Finding {
    int line;
    const char* what;
  };
  // Each expected finding is looked up on its own, so the order of the output does not matter. The
  // text includes the line number: the first entry looks for Mutable.cpp:5: namespace-scope
  // variable 'gFrames'.
  for (const Finding& f : {Finding{5, "namespace-scope variable 'gFrames'"},
                           Finding{7, "namespace-scope variable 'gCache'"},
                           Finding{8, "namespace-scope variable 'gLabel'"},
                           Finding{13, "static member 'sCount'"},
                           Finding{14, "static member 'sByType'"},
                           Finding{17, "namespace-scope variable 'sCount'"},
                           Finding{20, "function-local static 'cache'"},
                           Finding{25, "function-local static 'copy'"},
                           Finding{26, "function-local static 'shared'"},
                           Finding{27, "thread_local 'depth'"}}) {
    EXPECT_NE(r.output.find(file + std::to_string(f.line) + ": " + f.what), std::string::npos)
        << f.line << " " << f.what << "\n"
        << r.output;
  }
  // The count closes the list: an eleventh finding would slip past the lookups above but not past
  // this.
  EXPECT_NE(r.output.find("10 finding(s)"), std::string::npos) << r.output;
  // Constants, functions and the allowed current-engine pointer are not findings.
  EXPECT_EQ(r.output.find("Forms.h"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Engine.cpp"), std::string::npos) << r.output;
}

TEST(CheckStaticsTest, TheEngineHoldsNoProcessWideState) {
  const CheckResult r = Check("engine");
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(CheckStaticsTest, AMissingFolderIsAnError) {
  const CheckResult r = Check("no-such-folder");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("no folder no-such-folder"), std::string::npos) << r.output;
}

}  // namespace
