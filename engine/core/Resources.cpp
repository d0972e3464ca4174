/*
 * Turns resource paths into cached data in layers: LoadTemplate takes its document from LoadJson,
 * which takes its text from LoadText, which searches the roots. Each layer stores failures as well
 * as results, so a file added or changed later is seen only after ClearCache.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"

namespace eng {

Resources::Resources(std::vector<std::string> roots) : mRoots(std::move(roots)) {}

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  if (path.find('\0') != std::string::npos) return false;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    // Whole parts are compared: "a/../b" is refused, while "a..b/c" passes.
    if (part == ".." || part == ".") return false;
  }
  return true;
}

std::string Resources::VersionKey(const std::string& file) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
  return file + "@" + std::to_string(stamp);
}

std::string Resources::FindFile(const std::string& path, std::initializer_list<const char*> extensions) const {
  if (!IsSafePath(path)) return std::string();
  std::error_code ec;
  // Roots come before extensions: for LoadText a .json file in the first root wins over a .csv
  // file in the second.
  for (const auto& root : mRoots) {
    for (const char* ext : extensions) {
      std::filesystem::path p = std::filesystem::path(root) / (path + ext);
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return std::string();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto it = mTexts.find(path);
  if (it != mTexts.end()) return it->second;
  if (!IsSafePath(path)) {
    Log::Error("Refusing resource path " + path);
    // The refusal is stored too, so the same bad path is logged once and then answered from the
    // cache.
    return mTexts[path] = std::nullopt;
  }
  const std::string file = FindFile(path, {".csv", ".txt", ".json", ".bytes"});
  if (file.empty()) return mTexts[path] = std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read resource file " + file);
    return mTexts[path] = std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return mTexts[path] = ss.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& path) {
  auto it = mJson.find(path);
  if (it != mJson.end()) return it->second;
  std::shared_ptr<const nlohmann::json> doc;
  if (auto text = LoadText(path)) {
    nlohmann::json parsed;
    std::string error;
    if (ParseJson(*text, parsed, error)) doc = std::make_shared<const nlohmann::json>(std::move(parsed));
    else Log::Error("Malformed JSON in resource " + path + ": " + error);
  }
  mJson[path] = doc;
  return doc;
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
  auto it = mTemplates.find(path);
  if (it != mTemplates.end()) return it->second;
  std::shared_ptr<const Template> result;
  auto doc = LoadJson(path);
  if (!doc) {
    Log::Error("Template not found: " + path);
  } else {
    auto t = std::make_shared<Template>();
    t->path = path;
    // This applies the base chain and overrides only; template instances nested among the children
    // stay as references until the nodes are built. On failure the null result is cached.
    if (SceneBuilder::ResolveTemplate(*doc, *this, t->root, 0, path)) result = t;
  }
  mTemplates[path] = result;
  return result;
}

Node* Resources::Instantiate(const std::string& path, Node* parent) {
  auto t = LoadTemplate(path);
  if (!t) return nullptr;
  return SceneBuilder::Instantiate(*t, parent);
}

// Documents and templates already handed out live on through their shared pointers.
void Resources::ClearCache() {
  mTexts.clear();
  mJson.clear();
  mTemplates.clear();
}

}  // namespace eng
