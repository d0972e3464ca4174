/*
 * Resolves a font name to a file, then the file and a pixel size to a shared Font. Both steps are
 * cached in a LibraryState reached through Find, which also remembers what was logged. Get opens
 * the exact size on demand, while Near first looks for an open face of close size. Changing the
 * system folders drops the whole state.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderLocal.h"
#include "engine/ui/Font.h"

namespace eng {
namespace {

// The engine's font folders, resolved names, open faces and misses already logged.
// With no engine alive, a scratch state serves one call (nothing is kept).
struct LibraryState {
  std::vector<std::string> folders{FontLibrary::DEBIAN_DEJAVU_FOLDER};
  // Name -> file, "" for none.
  std::map<std::string, std::string> resolved;
  // Keyed by file, not name, so names that resolve to one file share faces. The order, file then
  // size, lets Near walk the sizes of one file as a range.
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
  std::set<std::string> reported;
};

LibraryState* Find() { return RenderLocal<LibraryState>(); }

// The files each system face may come from, best first: a missing weight falls back
// to another DejaVu face before giving up.
std::vector<const char*> SystemCandidates(const std::string& name) {
  if (name == "Regular" || name == "Sans") return {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  if (name == "Mono") return {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSans.ttf"};
  return {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSansCondensed-Bold.ttf"};
}

bool IsSystemName(const std::string& name) {
  return name.empty() || name == "Bold" || name == "Default" || name == "Regular" || name == "Sans" || name == "Mono";
}

std::string Resolve(LibraryState& L, const std::string& name) {
  std::error_code ec;
  if (!IsSystemName(name)) {
    Engine* e = Engine::Current();
    const std::string file = e ? e->resources().FindFile(name, {".ttf", ".otf"}) : std::string();
    if (!file.empty()) return file;
    if (L.reported.insert("name:" + name).second) {
      Log::Warning("Font not found: " + name + " (using the default face)");
    }
  }
  // A name that was not found as a resource is searched as "", which gives the bold faces.
  for (const char* candidate : SystemCandidates(IsSystemName(name) ? name : std::string())) {
    // Candidates are the outer loop, so the best face in a later folder wins over a fallback face
    // in the first.
    for (const auto& folder : L.folders) {
      const std::filesystem::path p = std::filesystem::path(folder) / candidate;
      // The error_code overload makes a folder that cannot be read count as a miss instead of
      // throwing.
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return std::string();
}

std::string FindFileIn(LibraryState& L, const std::string& name) {
  auto it = L.resolved.find(name);
  if (it != L.resolved.end()) return it->second;
  const std::string file = Resolve(L, name);
  if (file.empty() && L.reported.insert("missing").second) {
    std::string where;
    for (const auto& f : L.folders) where += (where.empty() ? "" : ", ") + f;
    Log::Error("No font file found in " + where +
               " (install the Debian package fonts-dejavu-core); text is drawn as placeholder boxes");
  }
  // Misses are kept too, as "", so a font file installed later goes unnoticed until the state is
  // reset.
  return L.resolved[name] = file;
}

}  // namespace

std::string FontLibrary::FindFile(const std::string& name) {
  LibraryState scratch;
  LibraryState* L = Find();
  return FindFileIn(L ? *L : scratch, name);
}

std::shared_ptr<Font> FontLibrary::Get(const std::string& name, int pixelSize) {
  pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  LibraryState scratch;
  // With the scratch state every call opens a new face; the returned pointer keeps it alive after
  // the scratch is gone.
  LibraryState& L = Find() ? *Find() : scratch;
  const std::string file = FindFileIn(L, name);
  auto& slot = L.fonts[{file, pixelSize}];
  if (!slot) slot = std::make_shared<Font>(file, pixelSize);
  return slot;
}

std::shared_ptr<Font> FontLibrary::Near(const std::string& name, int pixelSize) {
  pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
  LibraryState* L = Find();
  if (!L) return Get(name, pixelSize);
  const std::string file = FindFileIn(*L, name);
  std::shared_ptr<Font> nearest;
  // Starting at the limit rejects faces too far off. For 40 px with 35 and 44 open, the ratios are
  // 1.143 and 1.1, so 44 is taken; with only 33 open (1.21), a 40 px face is opened.
  float best = NEAR_RATIO;
  const auto& fonts = L->fonts;
  for (auto it = fonts.lower_bound({file, MIN_PIXEL_SIZE}); it != fonts.end() && it->first.first == file; ++it) {
    const float a = static_cast<float>(it->first.second), b = static_cast<float>(pixelSize);
    const float ratio = std::max(a, b) / std::min(a, b);
    if (ratio <= best) {
      best = ratio;
      nearest = it->second;
    }
  }
  return nearest ? nearest : Get(name, pixelSize);
}

void FontLibrary::SetSystemFolders(std::vector<std::string> folders) {
  LibraryState* L = Find();
  if (!L) {
    Log::Error("Font folders set with no engine running; they are ignored");
    return;
  }
  // Faces and misses found in the old folders no longer hold.
  *L = LibraryState();
  // Must follow the reset, which puts the standard folder back. Fonts that callers still hold stay
  // alive through their shared pointers.
  L->folders = std::move(folders);
}

const std::vector<std::string>& FontLibrary::systemFolders() {
  static const std::vector<std::string> standard{DEBIAN_DEJAVU_FOLDER};
  LibraryState* L = Find();
  return L ? L->folders : standard;
}

}  // namespace eng
