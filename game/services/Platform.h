// The game's only door to the host activity: static operations that call named host
// methods (with their fallbacks when no host activity is reachable), and the
// run-wide component that receives the host's advert callbacks and handles the
// notification alarm on focus changes and quit. The instance and the callbacks
// belong to the running engine; with no engine every call takes its fallback.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/services/PlatformCallback.h"

namespace game {

class Platform : public eng::Component {
  ENG_COMPONENT(Platform)
 public:
  // Single-slot callbacks; an assigned handler stays assigned after it ran.
  static constexpr PlatformCallback interstitialAdClosed{PlatformCallback::INTERSTITIAL_AD_CLOSED};
  static constexpr PlatformCallback videoAdsClosed{PlatformCallback::VIDEO_ADS_CLOSED};
  static constexpr PlatformCallback videoAdsSkipped{PlatformCallback::VIDEO_ADS_SKIPPED};

  // The bridge component: the one in the scenes, or a new node "Platform" kept
  // across scene loads; null with no engine.
  static Platform* Instance();
  // Whether a host activity answers (false: every call takes its fallback).
  static bool hasActivity();

  static void ForceShowAdsBannner();
  static void ForceHideAdsBannner();
  static void ShowAdsInterstitial();
  static bool HasInterstitialAdsReady();
  static void ShowVideoAds();
  static bool IsVideoAdsReady();
  static void HideFakeLoading();
  static void Rating();
  static int GetTestType();
  static int GetLevelType();
  static void FlurryLogEventMap(const std::string& title, const std::string& name, const std::string& value);
  static void FlurryLogEvent(const std::string& eventName);
  static void SetNotificationAlarm();
  static void CancelNotification();
  static bool CheckNetworkAccess();
  static std::string GetPhoneModel();
  static void ToastLong(const std::string& text);
  static void ToastShort(const std::string& text);
  static long long GetPhoneMemory();
  static int GetAPILevel();
  static void Vibrate();
  static int GetScreenWidth();
  static int GetScreenHeight();
  // Asks the host to keep the screen on while the game runs.
  static void KeepScreenOn();

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;

 private:
  friend class PlatformCallback;
  // What one run holds: the instance and the callbacks' handlers.
  struct State {
    eng::Ref<Platform> instance;
    PlatformCallback::Handler callbacks[PlatformCallback::KIND_COUNT];
  };
  bool mIsInstance = false;
};

}  // namespace game
