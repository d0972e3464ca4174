// The host of the desktop game: answers like the fallbacks-only host unless told
// otherwise (advert readiness, experiment values), records every host call, appends
// analytics triples as JSON lines to a file, and, in demo mode, simulates adverts
// that become ready, run a short countdown in real time and report closed.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/host/AnalyticsLog.h"
#include "engine/host/NoHost.h"

namespace eng {

class DesktopHost : public NoHost {
 public:
  struct State {
    bool interstitialReady = false;
    bool videoReady = false;
    int testType = 2;
    int levelType = 0;
    bool demo = false;
  };
  using Triple = std::array<std::string, 3>;

  // Analytics lines go to `analyticsFile` when it is not empty (see AnalyticsLog).
  explicit DesktopHost(std::string analyticsFile = "");

  State& state() { return mState; }
  // Applies {"interstitialReady": .., "videoReady": .., "testType": .., "levelType": .., "demo": ..}.
  void Apply(const nlohmann::json& values);
  // What is wrong with such settings (an unknown name, a wrong type, an int that does
  // not fit 32 bits), or empty when nothing is.
  static std::string CheckSettings(const nlohmann::json& values);
  // Runs when the game asks the host to keep the screen on ("keepScreenOn"); the
  // window sets it to hold off the desktop's screensaver.
  std::function<void()> onKeepScreenOn;
  const std::vector<std::string>& calls() const { return mCalls; }
  const std::vector<Triple>& analytics() const { return mAnalytics; }
  // The node that receives advert callbacks.
  std::string receiver = "Platform";
  // Seconds a simulated advert stays on screen, and until a new one is ready.
  float demoAdvertSeconds = 3.0f;
  float demoReadySeconds = 5.0f;
  // Seconds left on the advert being shown (0 when none), for the window to draw.
  float advertCountdown() const { return mAdvertLeft; }

  bool hasActivity() const override { return true; }
  void CallVoid(const std::string& method, const Args& args) override;
  bool CallBool(const std::string& method, const Args& args) override;
  int CallInt(const std::string& method, const Args& args) override;
  long long CallLong(const std::string& method, const Args& args) override;
  std::string CallString(const std::string& method, const Args& args) override;
  void Update(float unscaledDeltaTime) override;

 private:
  void Record(const std::string& method) { mCalls.push_back(method); }
  void StartAdvert(const char* closedCallback);

  State mState;
  AnalyticsLog mAnalyticsFile;
  std::vector<std::string> mCalls;
  std::vector<Triple> mAnalytics;
  float mAdvertLeft = 0;
  std::string mPendingCallback;
  float mInterstitialReadyIn = 0;
  float mVideoReadyIn = 0;
};

}  // namespace eng
