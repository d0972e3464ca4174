// soundgen: bakes one sound or music description (JSON) into a 16-bit PCM WAV file.
//   soundgen [--espeak PROGRAM] --out FILE.wav DESCRIPTION.json
// Exits non-zero with a message naming the file and the field when the description
// is wrong, so a bad description stops the build instead of shipping silence.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MusicBaker.h"
#include "SoundBaker.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: soundgen [--espeak PROGRAM] --out FILE.wav DESCRIPTION.json\n");
  return 2;
}

// FNV-1a of the description's name: noise differs between sounds but not between builds.
uint32_t SeedFor(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  std::string espeak, out, input;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--espeak" && i + 1 < argc) {
      espeak = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      return Usage();
    }
  }
  if (out.empty() || input.empty()) return Usage();

  std::ifstream file(input);
  if (!file) {
    std::fprintf(stderr, "soundgen: %s: cannot be read\n", input.c_str());
    return 1;
  }
  soundgen::Json description = soundgen::Json::parse(file, nullptr, false);
  if (description.is_discarded()) {
    std::fprintf(stderr, "soundgen: %s: not valid JSON\n", input.c_str());
    return 1;
  }
  soundgen::BakeOptions options;
  options.espeak = espeak;
  options.scratchFile = out + ".speech.wav";
  options.seed = SeedFor(std::filesystem::path(input).stem().string());
  std::vector<std::string> notices;
  soundgen::PcmBuffer pcm;
  try {
    const std::string kind = description.is_object() ? description.value("kind", "") : "";
    if (kind == "sound") {
      pcm = soundgen::BakeSound(description, options, notices);
    } else if (kind == "music") {
      pcm = soundgen::BakeMusic(description, options);
    } else {
      throw soundgen::DescriptionError("kind: expected \"sound\" or \"music\"");
    }
  } catch (const soundgen::DescriptionError& e) {
    std::fprintf(stderr, "soundgen: %s: %s\n", input.c_str(), e.what());
    return 1;
  } catch (const soundgen::Json::exception& e) {
    std::fprintf(stderr, "soundgen: %s: %s\n", input.c_str(), e.what());
    return 1;
  }
  for (const std::string& n : notices) std::printf("soundgen: %s: %s\n", input.c_str(), n.c_str());
  if (pcm.frames() == 0) {
    std::fprintf(stderr, "soundgen: %s: the description bakes to nothing\n", input.c_str());
    return 1;
  }
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(out).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string error;
  if (!soundgen::WriteWav(out, pcm, error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
