// PNG files read and written through stb_image: RGBA8 pixels, rows top to bottom.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
 public:
  // False (and `error` set) when the file is missing or not a readable image.
  static bool LoadPng(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
  // From memory (a file's bytes).
  static bool DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error);
  static bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);
  // Reverses the row order in place (GL reads bottom row first).
  static void FlipRows(int width, int height, std::vector<uint8_t>& rgba);
};

}  // namespace eng
