// Packs rectangles into one image: a skyline filled from the top edge, for each candidate width
// (powers of two up to the largest allowed), keeping the smallest area. Positions
// are pixels from the top-left; rectangles never overlap.
#pragma once
#include <vector>

namespace atlas {

struct PackRect {
  int w = 0, h = 0;  // in
  int x = 0, y = 0;  // out
};

class AtlasPacker {
 public:
  // Places every rectangle; false when they cannot fit in maxSize x maxSize. The
  // image's width is a power of two, its height a multiple of 4.
  static bool Pack(std::vector<PackRect>& rects, int maxSize, int& width, int& height);

 private:
  // Places them in a strip of `width`; the height used, or -1 when one is too wide.
  static int PackInWidth(std::vector<PackRect>& rects, int width);
};

}  // namespace atlas
