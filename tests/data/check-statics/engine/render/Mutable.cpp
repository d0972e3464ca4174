// Every form of process-wide mutable state the check names.
#include "engine/render/Forms.h"

namespace eng {
int gFrames = 0;
namespace {
std::map<std::string, int> gCache;
const char* gLabel = "pointer to constant, itself changeable";
}  // namespace

class Registry {
 public:
  static int sCount;
  static inline std::map<int, int> sByType{};
};

int Registry::sCount = 0;

std::map<std::string, int>& Cache() {
  static std::map<std::string, int> cache;
  return cache;
}

void Blit() {
  static Material copy(ShaderLibrary::BLIT_COPY);
  static const std::shared_ptr<int> shared = std::make_shared<int>(3);
  thread_local int depth = 0;
  (void)depth;
}

}  // namespace eng
