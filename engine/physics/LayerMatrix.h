// Which node layers (0-31) meet which: every pair collides unless ignored.
#pragma once

namespace eng {

class LayerMatrix {
 public:
  static constexpr int LAYER_COUNT = 32;

  LayerMatrix() { Reset(); }
  void Reset() {
    for (unsigned& m : mMasks) m = ~0u;
  }
  void Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    if (ignore) {
      mMasks[a] &= ~(1u << b);
      mMasks[b] &= ~(1u << a);
    } else {
      mMasks[a] |= 1u << b;
      mMasks[b] |= 1u << a;
    }
  }
  bool Collides(int a, int b) const { return Valid(a) && Valid(b) && ((mMasks[a] >> b) & 1u); }
  // The layers that layer `a` meets, as bits.
  unsigned Mask(int a) const { return Valid(a) ? mMasks[a] : 0u; }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
  unsigned mMasks[LAYER_COUNT];
};

}  // namespace eng
