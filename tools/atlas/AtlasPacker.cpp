/*
 * Places rectangles on a skyline, which records for each stretch of x how far down the image is
 * already used. Pack tries widths that double from 64, gives PackInWidth a fresh copy of the
 * rectangles for each, and keeps the trial with the smallest area. PackInWidth fills in the
 * positions and returns the height used, or -1 when a rectangle is too wide.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace atlas {
namespace {

// The segments run from left to right without gaps and together cover the whole width.
struct Segment {
  int x, y, w;  // the skyline's height y over [x, x + w)
};

}  // namespace

int AtlasPacker::PackInWidth(std::vector<PackRect>& rects, int width) {
  // Tallest first, then widest: the usual good order for a skyline.
  std::vector<size_t> order(rects.size());
  // Sorting indices leaves the rectangles in place, so callers can match results to their own
  // lists by index.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
    return rects[a].w > rects[b].w;
  });
  std::vector<Segment> sky{{0, 0, width}};
  int used = 0;
  for (size_t index : order) {
    PackRect& r = rects[index];
    if (r.w > width) return -1;
    int bestY = INT_MAX, bestX = 0;
    size_t bestSeg = 0;
    for (size_t i = 0; i < sky.size(); ++i) {
      // Later segments start further right, so they cannot fit either.
      if (sky[i].x + r.w > width) break;
      // The rectangle rests on the highest segment it spans from here.
      int y = 0, span = 0;
      for (size_t j = i; j < sky.size() && span < r.w; ++j) {
        y = std::max(y, sky[j].y);
        span += sky[j].w;
      }
      if (y < bestY || (y == bestY && sky[i].x < bestX)) {
        bestY = y;
        bestX = sky[i].x;
        bestSeg = i;
      }
    }
    if (bestY == INT_MAX) return -1;
    r.x = bestX;
    r.y = bestY;
    used = std::max(used, bestY + r.h);
    // Raise the skyline under the rectangle.
    Segment raised{bestX, bestY + r.h, r.w};
    std::vector<Segment> next(sky.begin(), sky.begin() + static_cast<long>(bestSeg));
    next.push_back(raised);
    const int right = bestX + r.w;
    for (size_t j = bestSeg; j < sky.size(); ++j) {
      const int segRight = sky[j].x + sky[j].w;
      // Segments wholly under the new rectangle vanish; one that sticks out keeps its right part.
      if (segRight <= right) continue;
      Segment s = sky[j];
      if (s.x < right) {
        s.w = segRight - right;
        s.x = right;
      }
      next.push_back(s);
    }
    // Join neighbours of equal height.
    sky.clear();
    for (const Segment& s : next) {
      if (!sky.empty() && sky.back().y == s.y) {
        sky.back().w += s.w;
      } else {
        sky.push_back(s);
      }
    }
  }
  return used;
}

bool AtlasPacker::Pack(std::vector<PackRect>& rects, int maxSize, int& width, int& height) {
  long long bestArea = LLONG_MAX;
  int bestW = 0, bestH = 0;
  std::vector<PackRect> best;
  for (int w = 64; w <= maxSize; w *= 2) {
    std::vector<PackRect> trial = rects;
    const int used = PackInWidth(trial, w);
    if (used < 0) continue;
    // Rounds up to a multiple of 4: 37 becomes 40.
    const int h = std::max(4, (used + 3) / 4 * 4);
    if (h > maxSize) continue;
    const long long area = static_cast<long long>(w) * h;
    // Equal areas: the squarer image.
    if (area < bestArea || (area == bestArea && std::max(w, h) < std::max(bestW, bestH))) {
      bestArea = area;
      bestW = w;
      bestH = h;
      best = trial;
    }
  }
  // On failure the caller's rectangles and sizes are left untouched.
  if (bestArea == LLONG_MAX) return false;
  rects = best;
  width = bestW;
  height = bestH;
  return true;
}

}  // namespace atlas
