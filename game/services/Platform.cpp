/*
 * Carries calls from the game to named host methods and host messages back to the game. The static
 * operations go through small helpers that look up the host on each call and give a fallback when
 * no activity is there. The component half keeps one instance in the engine's local State: Awake
 * claims the place, and only the claimant handles the notification alarm. Host messages reach
 * OnMessage by name and run the handler slots of the same State, so a handler may be assigned
 * before the component exists.
 */
#include "game/services/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HostBridge.h"
#include "engine/host/NoHost.h"
#include "game/core/CurrentLocal.h"

namespace game {

ENG_REGISTER(Platform)

namespace {
eng::HostBridge* Host() {
  eng::Engine* e = eng::Engine::Current();
  // Null stands for both no engine and no activity, so the callers need a single test before they
  // fall back.
  return e && e->host().hasActivity() ? &e->host() : nullptr;
}
void CallVoid(const char* method, const eng::HostBridge::Args& args = {}) {
  if (auto* h = Host()) h->CallVoid(method, args);
}
bool CallBool(const char* method, bool fallback) {
  auto* h = Host();
  return h ? h->CallBool(method) : fallback;
}
int CallInt(const char* method, int fallback) {
  auto* h = Host();
  return h ? h->CallInt(method) : fallback;
}
// The engine's screen; with no engine, the default screen.
eng::ScreenInfo Screen() {
  eng::Engine* e = eng::Engine::Current();
  return e ? e->screen() : eng::ScreenInfo{};
}
}  // namespace

Platform* Platform::Instance() {
  eng::Engine* e = eng::Engine::Current();
  if (!e) return nullptr;
  if (const State* s = e->findLocal<State>()) {
    if (Platform* p = s->instance.get()) return p;
  }
  // No instance has claimed its place yet, so a component already in a scene is preferred; a
  // second one would only be destroyed as a duplicate in Awake.
  for (eng::Scene* s : e->scenes().scenes()) {
    for (auto& root : s->roots()) {
      if (auto* p = root->GetComponentInChildren<Platform>(true)) return p;
    }
  }
  eng::Node* n = eng::Node::Create("Platform");
  auto* p = n->AddComponent<Platform>();
  eng::Node::DontDestroyOnLoad(n);
  return p;
}

bool Platform::hasActivity() { return Host() != nullptr; }

void Platform::Awake() {
  State* state = CurrentLocal<State>();
  if (!state) return;
  // The first component to wake wins. A later one destroys its whole node and leaves mIsInstance
  // false, which turns off its start, focus and quit handling.
  if (Platform* existing = state->instance.get(); existing && existing != this) {
    eng::Log::Warning("There is already an instance created (" + existing->node()->name() + "). Destroying new one.");
    eng::Node::Destroy(node());
    return;
  }
  state->instance.Reset(this);
  mIsInstance = true;
  eng::Node::DontDestroyOnLoad(node());
  // A player holds the screen without touching it while the ninja flies and lands.
  KeepScreenOn();
}

void Platform::Start() {
  // A rejected duplicate must not touch the alarm that the real instance looks after.
  if (mIsInstance) CancelNotification();
}

void Platform::OnApplicationFocus(bool focus) {
  if (!mIsInstance) return;
  // The alarm is set while the player is away and withdrawn on return.
  if (focus) {
    CancelNotification();
  } else {
    SetNotificationAlarm();
  }
}

void Platform::OnApplicationQuit() {
  if (!mIsInstance) return;
  SetNotificationAlarm();
  eng::Node::Destroy(node());
  // Works in either order with OnDestroy: whichever comes first empties the slot, and the other
  // changes nothing.
  if (State* state = FindCurrentLocal<State>()) state->instance.Reset();
}

void Platform::OnDestroy() {
  State* state = FindCurrentLocal<State>();
  // A duplicate also gets here when it is destroyed and must leave the registered instance in
  // place.
  if (state && state->instance.get() == this) state->instance.Reset();
}

bool Platform::OnMessage(const std::string& method, const std::string&) {
  if (method == "InterstitialAdClosedCallBack") {
    if (interstitialAdClosed) interstitialAdClosed();
  } else if (method == "VideoAdsClosedCallBack") {
    if (videoAdsClosed) videoAdsClosed();
  } else if (method == "VideoAdsSkippedCallBack") {
    if (videoAdsSkipped) videoAdsSkipped();
  } else if (method != "VideoAdsReadyCallBack") {
    // Only an unknown name is refused; "VideoAdsReadyCallBack" is accepted without any action, and
    // a known name counts as handled even when its slot is empty.
    return false;
  }
  return true;
}

void Platform::ForceShowAdsBannner() { CallVoid("internalShowAdsBanner"); }
void Platform::ForceHideAdsBannner() { CallVoid("internalHideAdsBanner"); }
void Platform::ShowAdsInterstitial() { CallVoid("internalShowAdsInterstitial"); }
// Both advert queries fall back to false, so no advert is reported ready without a host activity.
bool Platform::HasInterstitialAdsReady() { return CallBool("internalHasInterstitialAdsReady", false); }
void Platform::ShowVideoAds() { CallVoid("internalShowVideoAds"); }
bool Platform::IsVideoAdsReady() { return CallBool("internalIsVideoAdsReady", false); }
void Platform::HideFakeLoading() { CallVoid("internalHideFakeLoading"); }
void Platform::Rating() { CallVoid("internalRating"); }
int Platform::GetTestType() { return CallInt("getTestType", 2); }
int Platform::GetLevelType() { return CallInt("getLevelType", 0); }
void Platform::FlurryLogEventMap(const std::string& title, const std::string& name, const std::string& value) {
  CallVoid("flurryLogEventMap", {title, name, value});
}
void Platform::FlurryLogEvent(const std::string& eventName) { CallVoid("flurryLogEvent", {eventName}); }
void Platform::SetNotificationAlarm() { CallVoid("setNotificationAlarm"); }
void Platform::CancelNotification() { CallVoid("cancelNotification"); }
// Falls back to true, unlike the advert queries: without a host activity the network counts as
// reachable.
bool Platform::CheckNetworkAccess() { return CallBool("CheckNetworkAccess", true); }
std::string Platform::GetPhoneModel() {
  auto* h = Host();
  return h ? h->CallString("getModel") : std::string();
}
void Platform::ToastLong(const std::string& text) { CallVoid("showToastLong", {text}); }
void Platform::ToastShort(const std::string& text) { CallVoid("showToastShort", {text}); }
long long Platform::GetPhoneMemory() {
  auto* h = Host();
  return h ? h->CallLong("getPhoneMemory") : 400;
}
int Platform::GetAPILevel() { return CallInt("getAPILevel", 26); }
void Platform::Vibrate() { CallVoid("vibrate"); }
// The fallback is the engine's own screen width, or the default screen's when no engine runs.
int Platform::GetScreenWidth() { return CallInt("getScreenWidth", Screen().width); }
int Platform::GetScreenHeight() { return CallInt("getScreenHeight", Screen().height); }
// The screen stays on in every build, with a host activity or without one, so this goes
// to the engine's host even when it has no activity (that host ignores it).
void Platform::KeepScreenOn() {
  if (eng::Engine* e = eng::Engine::Current()) e->host().CallVoid("keepScreenOn");
}

}  // namespace game
