// Bakes every SVG of a folder into one atlas: each sprite rasterised by rsvg-convert
// (cached per sprite, redone only when its SVG's content or the options change),
// packed with padding whose pixels repeat the sprite's edge, transparent pixels given
// their neighbours' colour (no dark fringes when filtered), then PREFIX.png and
// PREFIX.json written (the format UIAtlas reads). A folder file atlas.json may hold
// {"aliases": {"OtherName": "sprite"}}. An SVG that cannot be used is reported and
// left out; the bake fails when rsvg-convert cannot be run or nothing can be written.
#pragma once
#include <string>
#include <vector>

namespace atlas {

struct BakeOptions {
  std::string source;  // folder of *.svg
  std::string out;     // output prefix: writes out + ".png" and out + ".json"
  std::string cache;   // folder for rasterised sprites
  std::string rsvg = "rsvg-convert";
  float scale = 1;     // image pixels per UI unit
  int padding = 2;
  int maxSize = 4096;
};

struct BakeResult {
  bool ok = false;
  int sprites = 0;
  int rasterised = 0;  // sprites that were (re)rasterised, the others came from the cache
  int width = 0, height = 0;
  std::vector<std::string> warnings;
  std::string error;
};

class AtlasBaker {
 public:
  static BakeResult Bake(const BakeOptions& options);

 private:
  enum class Outcome { Done, Failed, NoConverter };
  // Runs rsvg-convert without a shell (file names reach it as plain arguments).
  static Outcome Rasterise(const std::string& rsvg, const std::string& svg, int w, int h, const std::string& png,
                           std::string& error);
};

}  // namespace atlas
