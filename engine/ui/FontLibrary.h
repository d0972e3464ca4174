// Finds the font files labels name and keeps one Font per file and pixel size.
// Names: "" or "Bold" (DejaVu Sans Bold, the game's face), "Regular" (DejaVu Sans),
// "Mono" (DejaVu Sans Mono), or a resource path to a .ttf file ("fonts/Title").
// System faces come from fonts-dejavu-core at its fixed Debian folder; when no file
// is found the error is logged once and placeholder boxes stand in for the glyphs.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Font;

class FontLibrary {
 public:
  static constexpr const char* DEBIAN_DEJAVU_FOLDER = "/usr/share/fonts/truetype/dejavu";
  static constexpr int MIN_PIXEL_SIZE = 4;
  static constexpr int MAX_PIXEL_SIZE = 256;

  // The face of `name` at `pixelSize` (clamped to the range above); never null.
  static std::shared_ptr<Font> Get(const std::string& name, int pixelSize);
  // For text that changes size every frame (a label scaling in), which would otherwise
  // open and rasterise a new face each frame: the open face of the same file nearest to
  // `pixelSize`, when within NEAR_RATIO of it (the text is then drawn scaled from it),
  // else the face at `pixelSize` itself.
  static constexpr float NEAR_RATIO = 1.15f;
  static std::shared_ptr<Font> Near(const std::string& name, int pixelSize);
  // The file a name resolves to, "" when none exists.
  static std::string FindFile(const std::string& name);

  // Folders searched for the system faces, in order (tests point this elsewhere); the
  // current engine's, and setting them forgets every opened face and logged miss.
  static void SetSystemFolders(std::vector<std::string> folders);
  static const std::vector<std::string>& systemFolders();
};

}  // namespace eng
