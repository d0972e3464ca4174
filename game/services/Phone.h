// Screen metrics: the UI canvas size in reference units, scale factors for drags,
// and the small-phone flag that switches off costly visuals.
#pragma once

namespace game {

class Phone {
 public:
  static void Init() {}
};

}  // namespace game
