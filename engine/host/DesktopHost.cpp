/*
 * Answers the game's named host calls from a small settable state and passes other queries on to
 * the NoHost fallbacks. Settings arrive as JSON through CheckSettings, which reports the first
 * problem, and Apply, which takes what it can. In demo mode a show request uses up its ready flag
 * and starts a countdown; Update runs the timers, posts the closed message and sets the flag
 * again. The message is only queued, so the game receives it when DeliverMessages runs.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

DesktopHost::DesktopHost(std::string analyticsFile) : mAnalyticsFile(std::move(analyticsFile)) {}

namespace {
// The settings a scenario or the command line may give, and how each is read.
enum class SettingType { Flag, Number };
// Both CheckSettings and Apply look names up here, but Apply assigns each field by hand, so a new
// setting needs an entry here and a line there.
const std::vector<std::pair<const char*, SettingType>>& Settings() {
  static const std::vector<std::pair<const char*, SettingType>> settings = {
      {"interstitialReady", SettingType::Flag}, {"videoReady", SettingType::Flag}, {"demo", SettingType::Flag},
      {"testType", SettingType::Number},        {"levelType", SettingType::Number}};
  return settings;
}

// Enough for the JSON type names: "an array" and "an object", but "a string" or "a number".
std::string WithArticle(const char* type) {
  return std::string(type[0] == 'a' || type[0] == 'o' ? "an " : "a ") + type;
}

// The unsigned case comes first because is_number_integer is also true for unsigned values, and a
// huge one read as int64_t would turn negative and pass. 2147483647 fits, 2147483648 does not, and
// 2.0 fails because it is stored as a float.
bool FitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  return v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
}
}  // namespace

std::string DesktopHost::CheckSettings(const nlohmann::json& v) {
  if (!v.is_object()) return "host settings must be an object, not " + WithArticle(v.type_name());
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    auto s = std::find_if(Settings().begin(), Settings().end(), [&](const auto& e) { return k == e.first; });
    // Dumping the key as JSON quotes it and escapes control and non-ASCII characters, so the
    // message stays on one line.
    if (s == Settings().end()) return "unknown host setting " + nlohmann::json(k).dump(-1, ' ', true);
    if (s->second == SettingType::Flag && !it->is_boolean()) {
      return "host setting \"" + k + "\" must be true or false, not " + WithArticle(it->type_name());
    }
    if (s->second == SettingType::Number && !FitsInt(*it)) {
      return "host setting \"" + k + "\" must be a whole number that fits 32 bits";
    }
  }
  return std::string();
}

// Lenient where CheckSettings is strict: a value of the wrong type or range is skipped without a
// message and the field keeps its value. Absent keys change nothing, so settings can be applied in
// several steps.
void DesktopHost::Apply(const nlohmann::json& v) {
  if (!v.is_object()) return;
  auto flag = [&](const char* key, bool& out) {
    if (v.contains(key) && v[key].is_boolean()) out = v[key].get<bool>();
  };
  auto number = [&](const char* key, int& out) {
    if (v.contains(key) && FitsInt(v[key])) out = v[key].get<int>();
  };
  flag("interstitialReady", mState.interstitialReady);
  flag("videoReady", mState.videoReady);
  flag("demo", mState.demo);
  number("testType", mState.testType);
  number("levelType", mState.levelType);
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(Settings().begin(), Settings().end(), [&](const auto& e) { return k == e.first; })) {
      Log::Warning("Unknown host setting " + k);
    }
  }
}

void DesktopHost::StartAdvert(const char* closedCallback) {
  if (!mState.demo) return;
  mAdvertLeft = demoAdvertSeconds;
  mPendingCallback = closedCallback;
}

void DesktopHost::CallVoid(const std::string& method, const Args& args) {
  Record(method);
  if (method == "flurryLogEventMap") {
    // Missing arguments become empty strings, so a triple has three parts whatever the caller
    // passed.
    Triple t{args.size() > 0 ? args[0] : "", args.size() > 1 ? args[1] : "", args.size() > 2 ? args[2] : ""};
    mAnalytics.push_back(t);
    // Compact output escapes line breaks inside strings, which keeps one event on one line. The
    // replace handler substitutes invalid UTF-8, where the default one would throw.
    mAnalyticsFile.Append(nlohmann::json{{"title", t[0]}, {"name", t[1]}, {"value", t[2]}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  } else if (method == "keepScreenOn") {
    if (onKeepScreenOn) onKeepScreenOn();
  } else if (method == "internalShowAdsInterstitial") {
    if (mState.demo && mState.interstitialReady) {
      mState.interstitialReady = false;
      // The wait starts with the advert, not at its end: with the default 3 and 5 seconds, the
      // next one is ready about 2 seconds after this one closes.
      mInterstitialReadyIn = demoReadySeconds;
      StartAdvert("InterstitialAdClosedCallBack");
    }
  } else if (method == "internalShowVideoAds") {
    if (mState.demo && mState.videoReady) {
      mState.videoReady = false;
      mVideoReadyIn = demoReadySeconds;
      StartAdvert("VideoAdsClosedCallBack");
    }
  }
}

bool DesktopHost::CallBool(const std::string& method, const Args&) {
  Record(method);
  if (method == "internalHasInterstitialAdsReady") return mState.interstitialReady;
  if (method == "internalIsVideoAdsReady") return mState.videoReady;
  return FallbackBool(method);
}

int DesktopHost::CallInt(const std::string& method, const Args&) {
  Record(method);
  if (method == "getTestType") return mState.testType;
  if (method == "getLevelType") return mState.levelType;
  return FallbackInt(method);
}

long long DesktopHost::CallLong(const std::string& method, const Args&) {
  Record(method);
  return FallbackLong(method);
}

std::string DesktopHost::CallString(const std::string& method, const Args&) {
  Record(method);
  return FallbackString(method);
}

void DesktopHost::Update(float dt) {
  if (!mState.demo) return;
  if (mAdvertLeft > 0) {
    mAdvertLeft -= dt;
    if (mAdvertLeft <= 0) {
      // Zero marks that no advert is shown, so the closed message is posted once per advert.
      mAdvertLeft = 0;
      PostMessage(receiver, mPendingCallback, "demo");
    }
  }
  // The timer runs only while the flag is false. It starts at 0, so the first demo update makes an
  // advert ready at once unless a show request has set a wait.
  auto ready = [dt](float& left, bool& flag) {
    if (flag) return;
    left -= dt;
    if (left <= 0) {
      left = 0;
      flag = true;
    }
  };
  ready(mInterstitialReadyIn, mState.interstitialReady);
  ready(mVideoReadyIn, mState.videoReady);
}

}  // namespace eng
