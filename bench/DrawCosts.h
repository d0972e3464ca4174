// The per-draw table a benchmark prints with --draw-costs: each draw was finished on
// its own, so the figures show what each costs the driver, not the game's frame time.
#pragma once
#include <cstdio>
#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace bench {

inline void PrintDrawCosts(int frames) {
  const std::vector<eng::DrawCost> costs = eng::GraphicsDevice::DrawCosts();
  double total = 0;
  for (const eng::DrawCost& c : costs) total += c.ms;
  std::printf("driver time per frame, each draw finished on its own: %.2f ms\n", total / frames);
  std::printf("%9s %6s %8s %8s  %s\n", "ms/frame", "share", "n/frame", "tris", "draw");
  for (const eng::DrawCost& c : costs) {
    std::printf("%9.3f %5.1f%% %8.2f %8ld  %s\n", c.ms / frames, total > 0 ? 100.0 * c.ms / total : 0.0,
                static_cast<double>(c.count) / frames, c.count ? c.triangles / c.count : 0, c.label.c_str());
  }
}

}  // namespace bench
