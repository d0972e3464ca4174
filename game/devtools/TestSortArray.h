// Developer check of the sorting routines: when it starts, each routine sorts 32
// random values from 0 to 1023 and the log shows the values before and after, with
// "Sort Error !!!!" at the first value out of order.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace game {

class TestSortArray : public eng::Component {
  ENG_COMPONENT(TestSortArray)
 public:
  static constexpr int COUNT = 32;
  static constexpr int MAX_VALUE = 1023;

  void Start() override;
  // Logs a routine's run on fresh random values; false when the result is out of order.
  static bool Check(const std::string& name, void (*sort)(std::vector<int>&));
};

}  // namespace game
