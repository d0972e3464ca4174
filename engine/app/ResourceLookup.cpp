#include "engine/app/ResourceLookup.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBaked = "resources";
constexpr const char* kAuthored = "content";

bool IsDataFolder(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / kBaked, ec) && fs::is_directory(dir / kAuthored, ec);
}

// Roots are written in their canonical form: a build tree's content/ is a link to the
// source tree's, and messages and cache keys name the file where it really is.
std::string Shown(const fs::path& p) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(p, ec);
  return (ec ? p.lexically_normal() : c).string();
}

}  // namespace

std::string ResourceLookup::Error() const {
  std::string text = "No game resources found: looked for resources/ and content/ in ";
  if (tried.empty()) text += "no folder (the program's folder is unknown)";
  for (size_t i = 0; i < tried.size(); ++i) text += (i ? ", " : "") + tried[i];
  text += ". Set " + std::string(kDataDirVariable) +
          " to the folder that holds them (an installed tree's share/dojoflip, or a build folder).";
  return text;
}

ResourceLookup FindResources(const std::string& programDir, const std::string& dataDir) {
  ResourceLookup found;
  std::vector<fs::path> candidates;
  if (!dataDir.empty()) {
    candidates.push_back(dataDir);
  } else if (programDir.empty()) {
    found.roots = {kBaked, kAuthored};
    return found;
  } else {
    fs::path dir = fs::path(Shown(programDir));
    if (dir.filename().empty()) dir = dir.parent_path();  // "build/" as "build"
    const fs::path parent = dir.parent_path();
    candidates = {dir, parent / "share" / "dojoflip", parent, parent.parent_path()};
  }
  for (const fs::path& candidate : candidates) {
    found.tried.push_back(Shown(candidate));
    if (!IsDataFolder(candidate)) continue;
    found.roots = {Shown(candidate / kBaked), Shown(candidate / kAuthored)};
    break;
  }
  return found;
}

ResourceLookup FindResources() {
  const char* dataDir = std::getenv(kDataDirVariable);
#ifdef __ANDROID__
  // Resources are the APK's assets: the program has no folder to search.
  const std::string programDir;
#else
  char* base = SDL_GetBasePath();
  // Without its folder the program has nowhere to look (the message says so).
  if (!base && !(dataDir && *dataDir)) return {};
  const std::string programDir = base ? base : "";
  SDL_free(base);
#endif
  return FindResources(programDir, dataDir ? dataDir : "");
}

}  // namespace eng
