// Immutable forms and functions: none is a finding.
#pragma once
#include <map>
#include <memory>
#include <string>

namespace eng {

constexpr int kLimit = 4;
const std::string kName = "fixed";
// The second const fixes the pointer itself; with only the first, it could be pointed at other
// text.
const char* const kText = "text";
static const int kTable[] = {1, 2, 3};
std::string Describe(int value);
std::shared_ptr<int> Make(int size = int(1));

class Widget {
 public:
  static constexpr float SCALE = 2.0f;
  static const int kCount;
  static Widget* Find(const std::string& name);
  static void Clear() {
    // Built once, on the first call, and constant from then on.
    static const std::map<int, int> names = {{1, 2}};
    (void)names;
  }
  int count = 0;

 private:
  std::map<std::string, int> mByName;
};

inline int Lookup() {
  static const int answer = 42;
  // The pointer is const as well, so it stays empty for good.
  static const std::shared_ptr<int> none;
  return answer;
}

}  // namespace eng
