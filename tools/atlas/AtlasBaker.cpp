/*
 * Turns a folder of SVG files into one atlas image and its JSON description. Bake takes the files
 * in sorted order, draws each into a cached PNG through Rasterise unless its stamp still matches,
 * loads it, and then packs the pictures together and copies them into the image. Trouble with a
 * single sprite becomes a warning and leaves it out, while a missing folder or converter, or a
 * failed packing or writing, ends the bake with an error. Pictures and packed rectangles are
 * joined by index, so neither list may be reordered between packing and copying.
 */
#include "AtlasBaker.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AtlasPacker.h"
#include "SvgSprite.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

// POSIX leaves this declaration to the program; Rasterise hands the environment on to the
// converter.
extern char** environ;

namespace atlas {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A sprite that reached the packing: its SVG data, its size in image pixels and its pixels, four
// bytes each, row by row.
struct Picture {
  SvgSprite svg;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

std::string ReadAll(const fs::path& file);

// What a cached picture was made from: the SVG's bytes (FNV-1a), so checkouts and
// rewrites that keep the content keep the cache.
std::string Stamp(const fs::path& file) {
  uint64_t h = 1469598103934665603ull;
  // The bytes are read as unsigned, so values from 0x80 up are not sign-extended into the upper
  // bits of the hash.
  for (unsigned char c : ReadAll(file)) h = (h ^ c) * 1099511628211ull;
  return std::to_string(h);
}

// A file that cannot be opened reads as empty text. Bake relies on this: a missing stamp never
// equals the one it expects, so the sprite is drawn.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteAll(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Fully transparent pixels take the mean colour of their coloured neighbours, a few
// rings deep, so filtering at a sprite's edge blends towards its own colour.
void BleedColour(Picture& p) {
  const int w = p.w, h = p.h;
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < known.size(); ++i) known[i] = p.rgba[i * 4 + 3] > 0;
  for (int pass = 0; pass < 4; ++pass) {
    // Newly coloured pixels go into a copy, so one pass grows the colour by exactly one ring.
    // Marking them in known at once would let later pixels of the same pass build on them and
    // smear the colour to the right and down.
    std::vector<uint8_t> next = known;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t j = static_cast<size_t>(ny) * w + nx;
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p.rgba[j * 4 + c];
            ++n;
          }
        }
        if (n == 0) continue;
        // Neighbours of 200 and 100 give 150. Alpha is left at 0, so the pixel stays invisible.
        for (int c = 0; c < 3; ++c) p.rgba[i * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        next[i] = 1;
        changed = true;
      }
    }
    known.swap(next);
    // Ends early when no unknown pixel has a coloured neighbour, as in a picture that is fully
    // opaque or fully transparent.
    if (!changed) break;
  }
}

// The file is optional: without it there are no aliases and no warning. An entry whose value is
// not a string is passed over silently.
std::map<std::string, std::string> ReadAliases(const fs::path& file, std::vector<std::string>& warnings) {
  std::map<std::string, std::string> aliases;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return aliases;
  // The false turns exceptions off; bad JSON comes back as a discarded value, which is tested
  // next.
  const Json doc = Json::parse(ReadAll(file), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    warnings.push_back(file.filename().string() + " is not a JSON object; no aliases");
    return aliases;
  }
  if (doc.contains("aliases") && doc["aliases"].is_object()) {
    for (auto& [k, v] : doc["aliases"].items()) {
      if (v.is_string()) aliases[k] = v.get<std::string>();
    }
  }
  return aliases;
}

// Whole values are written as integers, 32 and not 32.0; others, such as 1.5, stay as they are.
Json Number(double v) { return v == std::floor(v) ? Json(static_cast<long long>(v)) : Json(v); }

}  // namespace

AtlasBaker::Outcome AtlasBaker::Rasterise(const std::string& rsvg, const std::string& svg, int w, int h,
                                          const std::string& png, std::string& error) {
  const std::string ws = std::to_string(w), hs = std::to_string(h);
  std::vector<std::string> args = {rsvg, "--width", ws, "--height", hs, "--format", "png", "--output", png, svg};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Looks the name up in PATH unless it holds a slash. A failure here ends the whole bake as
  // NoConverter, since no other sprite could be drawn either; a converter that runs and fails
  // costs one sprite.
  const int spawned = posix_spawnp(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    error = "cannot run " + rsvg + " (install the Debian package librsvg2-bin)";
    return Outcome::NoConverter;
  }
  int status = 0;
  // Being ended by a signal counts as a failure, just like a non-zero exit code.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = rsvg + " failed on it";
    return Outcome::Failed;
  }
  return Outcome::Done;
}

BakeResult AtlasBaker::Bake(const BakeOptions& o) {
  BakeResult result;
  std::error_code ec;
  if (!fs::is_directory(o.source, ec)) {
    result.error = "no source folder " + o.source;
    return result;
  }
  fs::create_directories(o.cache, ec);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(o.source, ec)) {
    // An absolute path begins with a slash, so a file whose name begins with a dash is not taken
    // for an option by the converter.
    if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(fs::absolute(entry.path()));
  }
  // Directory order is unspecified; sorting keeps the layout the same from one bake to the next.
  std::sort(files.begin(), files.end());
  // Part of every stamp, so another scale or converter name makes all cached pictures out of date.
  const std::string options = "scale " + std::to_string(o.scale) + " rsvg " + o.rsvg;

  std::vector<Picture> pictures;
  for (const fs::path& file : files) {
    Picture p;
    std::string error;
    if (!SvgSprite::Read(file.string(), p.svg, error)) {
      result.warnings.push_back(file.filename().string() + ": " + error + " (left out)");
      continue;
    }
    if (p.svg.name == "atlas") {
      result.warnings.push_back("atlas.svg: the name is taken by the folder's atlas.json (left out)");
      continue;
    }
    // A width of 33 at scale 1.5 is 49.5 and rounds to 50. A tiny sprite still gets one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(p.svg.width * o.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(p.svg.height * o.scale)));
    const fs::path png = fs::path(o.cache) / (p.svg.name + ".png");
    const fs::path stampFile = fs::path(o.cache) / (p.svg.name + ".stamp");
    const std::string stamp = Stamp(file) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + options;
    if (!fs::is_regular_file(png, ec) || ReadAll(stampFile) != stamp) {
      const fs::path tmp = png.string() + ".tmp";
      const Outcome done = Rasterise(o.rsvg, file.string(), w, h, tmp.string(), error);
      if (done == Outcome::NoConverter) {
        result.error = error;
        return result;
      }
      if (done == Outcome::Failed) {
        result.warnings.push_back(file.filename().string() + ": " + error + " (left out)");
        fs::remove(tmp, ec);
        continue;
      }
      // The picture moves into place before its stamp is written, so a bake stopped between the
      // two leaves a stamp that does not match the current SVG, and the next one draws it again.
      fs::rename(tmp, png, ec);
      WriteAll(stampFile, stamp);
      ++result.rasterised;
    }
    int channels = 0;
    // The last argument asks for four channels whatever the file holds; the size arithmetic below
    // depends on it.
    uint8_t* data = stbi_load(png.string().c_str(), &p.w, &p.h, &channels, 4);
    if (!data || p.w != w || p.h != h) {
      if (data) stbi_image_free(data);
      result.warnings.push_back(file.filename().string() + ": its picture is unreadable or of the wrong size (left out)");
      // Without its stamp the picture is drawn afresh next time, instead of the same bad cache
      // file being refused again.
      fs::remove(stampFile, ec);
      continue;
    }
    p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    BleedColour(p);
    pictures.push_back(std::move(p));
  }

  std::vector<PackRect> rects;
  // Padding goes on both sides: a 30-pixel sprite with padding 2 takes 34.
  for (const Picture& p : pictures) rects.push_back({p.w + 2 * o.padding, p.h + 2 * o.padding, 0, 0});
  // The size of the blank image written when there are no sprites at all.
  int W = 4, H = 4;
  if (!rects.empty() && !AtlasPacker::Pack(rects, o.maxSize, W, H)) {
    result.error = "the sprites do not fit in " + std::to_string(o.maxSize) + "x" + std::to_string(o.maxSize);
    return result;
  }
  std::vector<uint8_t> image(static_cast<size_t>(W) * H * 4, 0);
  Json sprites = Json::object();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    // The packed corner belongs to the padding, so a rectangle at x = 34 with padding 2 puts the
    // sprite itself at 36.
    const int ox = rects[i].x + o.padding, oy = rects[i].y + o.padding;
    // The padding ring repeats the nearest edge pixel.
    for (int y = -o.padding; y < p.h + o.padding; ++y) {
      for (int x = -o.padding; x < p.w + o.padding; ++x) {
        const int sx = std::clamp(x, 0, p.w - 1), sy = std::clamp(y, 0, p.h - 1);
        const uint8_t* src = &p.rgba[(static_cast<size_t>(sy) * p.w + sx) * 4];
        std::copy_n(src, 4, &image[(static_cast<size_t>(oy + y) * W + (ox + x)) * 4]);
      }
    }
    // The rect is in image pixels and leaves out the padding; the size is the SVG's own, before
    // scaling.
    Json s = {{"rect", {ox, oy, p.w, p.h}}, {"size", {Number(p.svg.width), Number(p.svg.height)}}};
    const float* b = p.svg.border;
    if (b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0) s["border"] = {Number(b[0]), Number(b[1]), Number(b[2]), Number(b[3])};
    sprites[p.svg.name] = s;
  }
  Json aliases = Json::object();
  for (const auto& [alias, target] : ReadAliases(fs::path(o.source) / "atlas.json", result.warnings)) {
    // Targets are looked up among the sprites alone, so an alias of an alias is refused with a
    // warning.
    if (!sprites.contains(target)) {
      result.warnings.push_back("alias " + alias + " names no sprite " + target);
    } else if (sprites.contains(alias)) {
      result.warnings.push_back("alias " + alias + " is also a sprite's name; the sprite wins");
    } else {
      aliases[alias] = target;
    }
  }
  const fs::path outPng = o.out + ".png", outJson = o.out + ".json";
  fs::create_directories(outPng.parent_path(), ec);
  Json doc = {{"version", 1},     {"image", outPng.filename().string()},
              {"width", W},       {"height", H},
              {"scale", Number(o.scale)}, {"padding", o.padding},
              {"sprites", sprites}, {"aliases", aliases}};
  // Written aside, then moved into place: a stopped bake never leaves half a file.
  const std::string tmpPng = outPng.string() + ".tmp", tmpJson = outJson.string() + ".tmp";
  if (!stbi_write_png(tmpPng.c_str(), W, H, 4, image.data(), W * 4) || !WriteAll(tmpJson, doc.dump(1) + "\n")) {
    result.error = "cannot write " + o.out + ".png/.json";
    fs::remove(tmpPng, ec);
    fs::remove(tmpJson, ec);
    return result;
  }
  // The JSON is moved only after the image has arrived; if either move fails, the bake reports an
  // error.
  fs::rename(tmpPng, outPng, ec);
  if (!ec) fs::rename(tmpJson, outJson, ec);
  if (ec) {
    result.error = "cannot move the atlas into place: " + ec.message();
    return result;
  }
  result.ok = true;
  result.sprites = static_cast<int>(pictures.size());
  result.width = W;
  result.height = H;
  return result;
}

}  // namespace atlas
