// Reads rendered pixels back and writes them as PNG files: a frame rendered into an
// offscreen target of its own (so a hidden or covered window makes no difference),
// or the pixels of any render texture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Renderer;
class RenderTexture;

class Screenshot {
 public:
  // Renders one frame of `width` x `height` and writes it to `file`; false and
  // `error` set when there is no context or the file cannot be written.
  static bool Capture(Renderer& renderer, int width, int height, const std::string& file, std::string& error);
  // Writes the pixels of `target` to `file`.
  static bool Write(RenderTexture& target, const std::string& file, std::string& error);
  // RGBA8 rows from the top, as an image file holds them.
  static bool ReadPixels(RenderTexture& target, std::vector<uint8_t>& rgba);
  // The default framebuffer's pixels (the window), rows from the top.
  static bool ReadDefaultFramebuffer(int width, int height, std::vector<uint8_t>& rgba);
};

}  // namespace eng
