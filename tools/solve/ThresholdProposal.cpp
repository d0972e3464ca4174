#include "tools/solve/ThresholdProposal.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace solve {
namespace {

constexpr int kStep = 5;
constexpr double kPass = 0.6;
constexpr double kConsolation = 0.35;

int Down(double v) { return static_cast<int>(v / kStep) * kStep; }

}  // namespace

std::array<int, 3> ThresholdProposal::Propose(int bestScore) {
  if (bestScore < 3 * kStep) return {0, 0, 0};
  const int s3 = Down(bestScore);
  const int s2 = std::clamp(Down(s3 * kPass), 2 * kStep, s3 - kStep);
  const int s1 = std::clamp(Down(s3 * kConsolation), kStep, s2 - kStep);
  return {s1, s2, s3};
}

bool ThresholdProposal::Print(const std::string& outDir) {
  const std::string path = outDir + "/missions.json";
  std::ifstream in(path, std::ios::binary);
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (!table.is_array()) {
    std::fprintf(stderr, "dojoflip-solve: cannot read the table %s (run --all first)\n", path.c_str());
    return false;
  }
  std::printf("stage level  best  now s1/s2/s3    proposed s1/s2/s3\n");
  for (const auto& e : table) {
    if (!e.is_object()) continue;
    const bool solved = e.value("achievable", false);
    const std::array<int, 3> p = Propose(e.value("bestScore", 0));
    std::printf("%5d %5d  %4s  %4d/%4d/%4d    ", e.value("stage", 0), e.value("level", 0),
                solved ? std::to_string(e.value("bestScore", 0)).c_str() : "-", e.value("score1", 0),
                e.value("score2", 0), e.value("score3", 0));
    if (solved && p[2] > 0) {
      std::printf("%4d/%4d/%4d\n", p[0], p[1], p[2]);
    } else {
      std::printf("(%s)\n", solved ? "score too small to grade" : "not solved");
    }
  }
  return true;
}

}  // namespace solve
