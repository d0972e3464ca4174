// Helpers for the data tests: a throwaway resource root with a Data/ folder and an
// engine that reads from it.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"

namespace game::test {

class TempDataRoot {
 public:
  TempDataRoot() {
    static std::atomic<int> counter{0};
    mRoot = std::filesystem::temp_directory_path() /
            ("dojoflip_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(mRoot);
    std::filesystem::create_directories(mRoot / "Data");
  }
  ~TempDataRoot() {
    std::error_code ec;
    std::filesystem::remove_all(mRoot, ec);
  }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

  std::string path() const { return mRoot.string(); }

  // Writes Data/<name>.csv byte for byte.
  void WriteTable(const std::string& name, const std::string& bytes) const {
    std::ofstream out(mRoot / "Data" / (name + ".csv"), std::ios::binary);
    out << bytes;
  }

  // An engine whose only resource root is this folder.
  std::unique_ptr<eng::Engine> MakeEngine() const {
    eng::EngineConfig config;
    config.resourceRoots = {path()};
    return std::make_unique<eng::Engine>(config);
  }

 private:
  std::filesystem::path mRoot;
};

}  // namespace game::test
