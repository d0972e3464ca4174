#include "engine/host/DesktopHost.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

DesktopHost::DesktopHost(std::string analyticsFile) : mAnalyticsFile(std::move(analyticsFile)) {}

void DesktopHost::Apply(const nlohmann::json& v) {
  if (!v.is_object()) return;
  auto flag = [&](const char* key, bool& out) {
    if (v.contains(key) && v[key].is_boolean()) out = v[key].get<bool>();
  };
  auto number = [&](const char* key, int& out) {
    if (v.contains(key) && v[key].is_number_integer()) out = v[key].get<int>();
  };
  flag("interstitialReady", mState.interstitialReady);
  flag("videoReady", mState.videoReady);
  flag("demo", mState.demo);
  number("testType", mState.testType);
  number("levelType", mState.levelType);
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    if (k != "interstitialReady" && k != "videoReady" && k != "demo" && k != "testType" && k != "levelType") {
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
    Triple t{args.size() > 0 ? args[0] : "", args.size() > 1 ? args[1] : "", args.size() > 2 ? args[2] : ""};
    mAnalytics.push_back(t);
    mAnalyticsFile.Append(nlohmann::json{{"title", t[0]}, {"name", t[1]}, {"value", t[2]}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  } else if (method == "internalShowAdsInterstitial") {
    if (mState.demo && mState.interstitialReady) {
      mState.interstitialReady = false;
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
      mAdvertLeft = 0;
      PostMessage(receiver, mPendingCallback, "demo");
    }
  }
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
