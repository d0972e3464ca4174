// atlasbake: bakes the UI sprites (SVG) of a folder into one atlas image and its
// description. Usage:
//   atlasbake --source DIR --out PREFIX --cache DIR [--rsvg PATH] [--scale S]
//             [--padding PX] [--max-size PX]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AtlasBaker.h"

int main(int argc, char** argv) {
  atlas::BakeOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "atlasbake: %s needs a value\n", a.c_str());
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--source") o.source = v;
    else if (a == "--out") o.out = v;
    else if (a == "--cache") o.cache = v;
    else if (a == "--rsvg") o.rsvg = v;
    else if (a == "--scale") o.scale = std::strtof(v.c_str(), nullptr);
    else if (a == "--padding") o.padding = std::atoi(v.c_str());
    else if (a == "--max-size") o.maxSize = std::atoi(v.c_str());
    else {
      std::fprintf(stderr, "atlasbake: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (o.source.empty() || o.out.empty() || o.cache.empty() || !(o.scale > 0) || o.padding < 0 || o.maxSize < 64) {
    std::fprintf(stderr, "usage: atlasbake --source DIR --out PREFIX --cache DIR [--rsvg PATH] [--scale S] "
                         "[--padding PX] [--max-size PX]\n");
    return 2;
  }
  const atlas::BakeResult r = atlas::AtlasBaker::Bake(o);
  for (const auto& w : r.warnings) std::fprintf(stderr, "atlasbake: warning: %s\n", w.c_str());
  if (!r.ok) {
    std::fprintf(stderr, "atlasbake: %s\n", r.error.c_str());
    return 1;
  }
  std::printf("atlasbake: %d sprites (%d rasterised) in %dx%d -> %s.png\n", r.sprites, r.rasterised, r.width, r.height,
              o.out.c_str());
  return 0;
}
