// What the render benchmarks share: the process's CPU time, percentiles of frame
// times, and the per-draw table printed with --draw-costs.
#pragma once
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace bench {

// The process's CPU time over all threads (the driver's raster threads too): steadier
// than the wall clock on a shared machine.
inline double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The value at fraction `p` (0 to 1) of the sorted values, by the nearest rank.
inline double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

// Each draw was finished on its own, so the table shows what each costs the driver,
// not the game's frame time.
// `costs` are the device's (GraphicsDevice::DrawCosts), taken while its engine lives:
// the device's state goes with the engine.
inline void PrintDrawCosts(const std::vector<eng::DrawCost>& costs, int frames) {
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
