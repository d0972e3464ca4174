/*
 * Turns PNG bytes into tightly packed RGBA8 pixels and back, with stb_image doing the format work.
 * LoadPng only gathers a file's bytes and hands them to DecodePng, so both report decoding errors
 * alike. Rows are not flipped on the way in or out; FlipRows is a separate step.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

// Static linkage keeps these copies private to this file, whatever else links stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace eng {

bool Image::DecodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string& error) {
  int channels = 0;
  // The last argument asks for four channels whatever the image holds, so the copy below can count
  // on 4 bytes a pixel.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return false;
  }
  rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

bool Image::LoadPng(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePng(bytes, width, height, rgba, error);
}

bool Image::WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

void Image::FlipRows(int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // With height 5, rows 0 and 4, then 1 and 3, change places and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + row * y;
    uint8_t* b = rgba.data() + row * (height - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

}  // namespace eng
