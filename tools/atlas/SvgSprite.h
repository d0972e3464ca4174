// One sprite source: an SVG file of content/art/ui, its pixel size (the root
// element's width and height, else its viewBox) and its nine-slice borders, from
// the root's data-border attribute ("l b r t", or one number for all four) or from
// a sidecar NAME.json ({"border": [l, b, r, t]}), which wins.
#pragma once
#include <string>

namespace atlas {

struct SvgSprite {
  std::string name;  // the file name without ".svg"
  std::string file;
  double width = 0, height = 0;
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top

  // False and `error` set when the file cannot be read or has no usable size.
  static bool Read(const std::string& file, SvgSprite& out, std::string& error);
  // The root <svg ...> tag's attributes parsed from SVG text.
  static bool Parse(const std::string& text, SvgSprite& out, std::string& error);
};

}  // namespace atlas
