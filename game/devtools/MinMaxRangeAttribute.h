// The limits of a float-range field, for an editor to draw a range control.
#pragma once

namespace game {

struct MinMaxRangeAttribute {
  MinMaxRangeAttribute(float min, float max) : minLimit(min), maxLimit(max) {}
  float minLimit;
  float maxLimit;
};

}  // namespace game
