/*
 * Tests the search for the data folder, meaning a folder that holds both resources/ and content/.
 * Each test lays out real folders in a temporary directory, runs the lookup from some program
 * folder and compares the roots found and, in places, the folders tried. The later tests go up
 * through the callers: the lookup with the environment variable, an engine given no roots, and the
 * headless run that stops when nothing is found.
 */
#include "engine/app/ResourceLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "support/QuietEngine.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// A folder tree with a data folder (resources/ and content/) at each of `dataFolders`.
class Tree {
 public:
  explicit Tree(const std::vector<std::string>& dataFolders) {
    for (const std::string& f : dataFolders) {
      fs::create_directories(At(f + "/resources"));
      fs::create_directories(At(f + "/content"));
    }
  }
  // Only the temporary directory is resolved to its real path, since that call needs an existing
  // folder, while the relative part may name one that is missing. Expected paths must be real ones
  // because the lookup returns them that way.
  std::string At(const std::string& relative) const {
    return (fs::canonical(dir.path()) / relative).lexically_normal().string();
  }
  // Resources first, then content: the order of the roots is part of what the tests compare.
  std::vector<std::string> RootsOf(const std::string& dataFolder) const {
    return {At(dataFolder + "/resources"), At(dataFolder + "/content")};
  }

  testsupport::TempDir dir;
};

TEST(ResourceLookupTest, TheFirstDataFolderInTheSearchOrderIsUsed) {
  struct Case {
    const char* what;
    std::vector<std::string> dataFolders;
    std::string program;
    std::string dataDir;  // the environment's override
    std::string found;    // empty: none
    std::vector<std::string> tried;
  };
  // The order is the program's folder, share/dojoflip beside it, its parent, then the grandparent,
  // ending at the first hit. From build/tests that is build/tests, build/share/dojoflip, build. An
  // override replaces the whole search, even when it holds nothing.
  const Case cases[] = {
      {"a build folder", {"build"}, "build", "", "build", {"build"}},
      {"the folder wins over an installed tree beside it", {"bin", "share/dojoflip"}, "bin", "", "bin", {"bin"}},
      {"an installed tree", {"prefix/share/dojoflip"}, "prefix/bin", "", "prefix/share/dojoflip",
       {"prefix/bin", "prefix/share/dojoflip"}},
      {"a test in a build subfolder", {"build"}, "build/tests", "", "build",
       {"build/tests", "build/share/dojoflip", "build"}},
      {"a tool two folders down", {"build"}, "build/tools/lab", "", "build",
       {"build/tools/lab", "build/tools/share/dojoflip", "build/tools", "build"}},
      {"the override", {"build", "elsewhere"}, "build", "elsewhere", "elsewhere", {"elsewhere"}},
      {"an override that holds nothing is not passed over", {"build"}, "build", "nowhere", "", {"nowhere"}},
      {"nothing anywhere", {}, "a/b/c", "", "", {"a/b/c", "a/b/share/dojoflip", "a/b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree tree(c.dataFolders);
    // An empty override is passed on as empty; sent through At, it would become the tree's own
    // folder and count as an override.
    const eng::ResourceLookup found =
        eng::FindResources(tree.At(c.program), c.dataDir.empty() ? "" : tree.At(c.dataDir));
    EXPECT_EQ(found.roots, c.found.empty() ? std::vector<std::string>{} : tree.RootsOf(c.found));
    std::vector<std::string> tried;
    for (const std::string& t : c.tried) tried.push_back(tree.At(t));
    // Compared as a whole, so looking further after a hit fails as well.
    EXPECT_EQ(found.tried, tried);
  }
}

TEST(ResourceLookupTest, AFolderWithOnlyOneOfTheRootsDoesNotCount) {
  // A source tree holds content/ but no baked resources/.
  Tree tree({"build"});
  // The program's own folder now has content/ alone, so the search must go on to its parent. The
  // slash added at the end below must make no difference.
  fs::create_directories(tree.At("build/tests/content"));
  EXPECT_EQ(eng::FindResources(tree.At("build/tests") + "/", "").roots, tree.RootsOf("build"));
}

TEST(ResourceLookupTest, RootsAreNamedWhereTheyReallyAre) {
  // A build folder's content/ is a link to the source tree's.
  Tree tree({"source"});
  fs::create_directories(tree.At("build/resources"));
  // The content root must come back under source, where the link leads, while resources/ is a real
  // folder and stays under build.
  fs::create_directory_symlink(tree.At("source/content"), tree.At("build/content"));
  EXPECT_EQ(eng::FindResources(tree.At("build/tests/"), "").roots,
            (std::vector<std::string>{tree.At("build/resources"), tree.At("source/content")}));
}

TEST(ResourceLookupTest, AProgramWithoutAFolderSearchesTheAssetRoot) {
  // With neither a program folder nor an override, the roots are the plain relative names.
  const eng::ResourceLookup found = eng::FindResources("", "");
  EXPECT_EQ(found.roots, (std::vector<std::string>{"resources", "content"}));
}

TEST(ResourceLookupTest, TheMessageNamesEveryFolderLookedAtAndTheVariable) {
  Tree tree({});
  const eng::ResourceLookup found = eng::FindResources(tree.At("x/bin"), "");
  const std::string text = found.Error();
  for (const char* place : {"x/bin", "x/share/dojoflip", "x"}) {
    EXPECT_NE(text.find(tree.At(place)), std::string::npos) << text;
  }
  // The text must also name the environment variable, through which the reader can set the folder.
  EXPECT_NE(text.find("DOJOFLIP_DATA_DIR"), std::string::npos) << text;
}

TEST(ResourceLookupTest, ThisProgramFindsTheBuildTreeOrTheOverride) {
  {
    // An empty value counts as no override. The inner block ends this setting before the next one
    // is made.
    testsupport::ScopedEnv unset(eng::kDataDirVariable, "");
    EXPECT_EQ(eng::FindResources().roots,
              (std::vector<std::string>{fs::canonical(DOJOFLIP_BAKED_DIR).string(),
                                        fs::canonical(DOJOFLIP_CONTENT_DIR).string()}));
  }
  Tree tree({"data"});
  // Must be set before the engine below is made, as the engine takes its roots from the lookup.
  testsupport::ScopedEnv set(eng::kDataDirVariable, tree.At("data"));
  EXPECT_EQ(eng::FindResources().roots, tree.RootsOf("data"));
  // An engine that is given no roots uses the lookup's.
  eng::Engine engine(testsupport::QuietEngine::Config());
  EXPECT_EQ(engine.resources().roots(), tree.RootsOf("data"));
}

TEST(ResourceLookupTest, WithNoResourcesTheAppStopsAndSaysWhereItLooked) {
  Tree tree({});
  testsupport::ScopedEnv set(eng::kDataDirVariable, tree.At("missing"));
  eng::AppOptions o;
  std::string error;
  EXPECT_TRUE(eng::ResourceRoots(o, error).empty());
  const std::string message = error;
  // The app passes on the lookup's own text unchanged.
  EXPECT_EQ(message, eng::FindResources().Error());
  EXPECT_NE(message.find(tree.At("missing")), std::string::npos) << message;
  // Folders named on the command line are enough to run with.
  o.resourceRoots = {"extra"};
  // Emptied so that the check below shows a successful call adds no error.
  error.clear();
  // The folder is returned as it was given, though the test never creates it.
  EXPECT_EQ(eng::ResourceRoots(o, error), std::vector<std::string>{"extra"});
  EXPECT_EQ(error, "");

  // The scenario is a valid one, which leaves the lack of resources as the reason for stopping.
  tree.dir.Write("s.json", R"({"steps": [{"run": 0.1}]})");
  eng::AppOptions headless;
  headless.headless = true;
  headless.scenario = tree.dir.File("s.json");
  headless.report = tree.dir.File("r.json");
  // No engine is made: the one message goes to stderr.
  testing::internal::CaptureStderr();
  // The run must return 2 and print the lookup's message once. It must also stop early enough that
  // no report file is left behind.
  EXPECT_EQ(eng::RunHeadless(headless, {}), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] " + message + "\n");
  EXPECT_FALSE(fs::exists(headless.report));
}

}  // namespace
