// Resources by resource path (a file path under a resource root, without extension):
// text, JSON documents and node templates, cached after the first load. Paths are
// checked: no absolute paths, no "..", no backslashes.
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Node;

// A node template with its base template and overrides already applied.
struct Template {
  std::string path;
  nlohmann::json root;
};

class Resources {
 public:
  explicit Resources(std::vector<std::string> roots);

  const std::vector<std::string>& roots() const { return mRoots; }
  static bool IsSafePath(const std::string& path);
  // The first file for `path` with one of `extensions` (".json", ...) under the roots.
  std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions) const;
  bool Exists(const std::string& path, std::initializer_list<const char*> extensions) const {
    return !FindFile(path, extensions).empty();
  }
  // A key for caching what is read from `file` that changes when the file is rewritten.
  static std::string VersionKey(const std::string& file);

  // A text resource (.csv, .txt, .json, .bytes); nullopt when missing.
  std::optional<std::string> LoadText(const std::string& path);
  // A parsed JSON document; null when missing or malformed (logged).
  std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);
  // A node template (base and overrides applied); null when missing (logged).
  std::shared_ptr<const Template> LoadTemplate(const std::string& path);
  // Builds a template's nodes under `parent` (or as a root of the active scene).
  Node* Instantiate(const std::string& path, Node* parent = nullptr);
  void ClearCache();

 private:
  std::vector<std::string> mRoots;
  std::map<std::string, std::optional<std::string>> mTexts;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> mJson;
  std::map<std::string, std::shared_ptr<const Template>> mTemplates;
};

}  // namespace eng
