// Where a run finds its resources. A data folder holds two resource roots, searched in
// this order: `resources/` (what the build bakes: the UI atlas, the sounds) and
// `content/` (the authored tree). The first data folder found is used.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct ResourceLookup {
  // The resource roots, in search order; empty when no data folder was found.
  std::vector<std::string> roots;
  // Every folder looked at, in order.
  std::vector<std::string> tried;
  // The log's message when nothing was found: it names every folder looked at.
  std::string Error() const;
};

// The environment variable that names the data folder, overriding the search.
constexpr const char* kDataDirVariable = "DOJOFLIP_DATA_DIR";

// Looks, in order, in:
//   1. `dataDir` when it is not empty (DOJOFLIP_DATA_DIR; nothing else is tried);
//   2. `programDir` itself (a build tree: build/dojoflip beside build/resources and
//      build/content);
//   3. `programDir`/../share/dojoflip (an installed tree: <prefix>/bin/dojoflip);
//   4. the parent and the grandparent of `programDir` (programs in a build tree's
//      subfolders: the tests, the benchmarks, the tools).
// A folder counts when it holds both roots. An empty `programDir` (a program with no
// folder of its own, as on Android) gives the two roots relative to the current
// folder, which for SDL's file functions on Android is the root of the APK's assets.
ResourceLookup FindResources(const std::string& programDir, const std::string& dataDir);
// The lookup for this process: its program's folder and $DOJOFLIP_DATA_DIR.
ResourceLookup FindResources();

}  // namespace eng
