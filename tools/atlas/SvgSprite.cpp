/*
 * Finds a sprite's pixel size and nine-slice borders by searching the SVG's text, without building
 * an XML tree. Read loads the file and hands the text to Parse, which cuts out the opening svg tag
 * and takes the size and any borders from its attributes. Read then lets a sidecar JSON replace
 * those borders and checks the final values, so that check has to stay after both sources. On
 * failure the result is false with a message in error, and out may be partly filled.
 */
#include "SvgSprite.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace atlas {
namespace {

// The value of attribute `name` in a tag's text, "" when absent.
std::string Attribute(const std::string& tag, const std::string& name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string::npos) {
    // A match counts only after whitespace, so a search for width passes over stroke-width.
    const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t p = at + name.size();
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const size_t end = tag.find(tag[p], p + 1);
        if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
      }
    }
    at += name.size();
  }
  return std::string();
}

// Reads numbers separated by spaces or commas and drops what is glued to them: "64px, 32" gives 64
// and 32. Text that is not a number ends the list, keeping what came before it.
std::vector<double> Numbers(const std::string& s) {
  std::vector<double> out;
  const char* p = s.c_str();
  for (;;) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n') ++p;
    if (!*p) break;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) break;
    out.push_back(v);
    p = end;
    // Units: only pixels are meaningful for a sprite.
    while (*p && *p != ' ' && *p != ',' && *p != '\t' && *p != '\n') ++p;
  }
  return out;
}

// True only for exactly one number above zero. Refusing a percentage lets Parse fall back to the
// viewBox, and the negated comparison refuses NaN as well.
bool Length(const std::string& value, double& out) {
  if (value.empty() || value.find('%') != std::string::npos) return false;
  const std::vector<double> n = Numbers(value);
  if (n.size() != 1 || !(n[0] > 0)) return false;
  out = n[0];
  return true;
}

}  // namespace

bool SvgSprite::Parse(const std::string& text, SvgSprite& out, std::string& error) {
  size_t at = 0;
  for (;;) {
    at = text.find("<svg", at);
    if (at == std::string::npos) {
      error = "no <svg> element";
      return false;
    }
    const char next = at + 4 < text.size() ? text[at + 4] : '\0';
    if (next == ' ' || next == '\n' || next == '\t' || next == '\r' || next == '>') break;
    at += 4;
  }
  const size_t end = text.find('>', at);
  if (end == std::string::npos) {
    error = "unterminated <svg> tag";
    return false;
  }
  const std::string tag = text.substr(at, end - at);
  double w = 0, h = 0;
  // Both lengths come from the same source: width="100%" height="50" viewBox="0 0 64 32" gives
  // 64x32, and the usable height is ignored.
  if (!Length(Attribute(tag, "width"), w) || !Length(Attribute(tag, "height"), h)) {
    const std::vector<double> box = Numbers(Attribute(tag, "viewBox"));
    if (box.size() != 4 || !(box[2] > 0) || !(box[3] > 0)) {
      error = "no pixel width and height (width/height attributes or a viewBox)";
      return false;
    }
    w = box[2];
    h = box[3];
  }
  out.width = w;
  out.height = h;
  const std::string border = Attribute(tag, "data-border");
  if (!border.empty()) {
    const std::vector<double> b = Numbers(border);
    if (b.size() == 1) {
      for (float& v : out.border) v = static_cast<float>(b[0]);
    } else if (b.size() == 4) {
      for (int i = 0; i < 4; ++i) out.border[i] = static_cast<float>(b[i]);
    } else {
      error = "data-border needs one or four numbers";
      return false;
    }
  }
  return true;
}

bool SvgSprite::Read(const std::string& file, SvgSprite& out, std::string& error) {
  namespace fs = std::filesystem;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  out.file = file;
  out.name = fs::path(file).stem().string();
  if (!Parse(ss.str(), out, error)) return false;
  const fs::path sidecar = fs::path(file).replace_extension(".json");
  std::error_code ec;
  if (fs::is_regular_file(sidecar, ec)) {
    std::ifstream js(sidecar);
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test turns into an error.
    const nlohmann::json doc = nlohmann::json::parse(js, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      error = sidecar.filename().string() + " is not a JSON object";
      return false;
    }
    if (doc.contains("border")) {
      const auto& b = doc["border"];
      if (!b.is_array() || b.size() != 4) {
        error = sidecar.filename().string() + ": \"border\" needs [left, bottom, right, top]";
        return false;
      }
      for (int i = 0; i < 4; ++i) {
        if (!b[i].is_number()) {
          error = sidecar.filename().string() + ": border values must be numbers";
          return false;
        }
        out.border[i] = b[i].get<float>();
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (out.border[i] < 0) {
      error = "negative border";
      return false;
    }
  }
  // Indices 0 and 2 share the width, 1 and 3 the height. On a sprite 64 wide, 32 + 32 passes with
  // no middle left, and 33 + 32 fails.
  if (out.border[0] + out.border[2] > out.width || out.border[1] + out.border[3] > out.height) {
    error = "borders wider than the sprite";
    return false;
  }
  return true;
}

}  // namespace atlas
