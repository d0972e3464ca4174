// One of the host bridge's single-slot advert callbacks, kept by the running engine:
// assigning sets this run's handler (replacing the previous one; with no engine it
// is dropped), calling runs it when one is set. A handler stays set after it ran.
#pragma once
#include <functional>

namespace game {

class PlatformCallback {
 public:
  enum Kind { INTERSTITIAL_AD_CLOSED, VIDEO_ADS_CLOSED, VIDEO_ADS_SKIPPED, KIND_COUNT };
  using Handler = std::function<void()>;

  constexpr explicit PlatformCallback(Kind kind) : mKind(kind) {}

  // The slot itself is a constant; what it names lives in the engine.
  const PlatformCallback& operator=(Handler handler) const;
  explicit operator bool() const;
  void operator()() const;

 private:
  Kind mKind;
};

}  // namespace game
