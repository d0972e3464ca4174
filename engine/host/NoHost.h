// The host used when no host activity is reachable: every call does nothing and
// every query answers with its documented fallback.
#pragma once
#include "engine/host/HostBridge.h"

namespace eng {

class NoHost : public HostBridge {
 public:
  bool hasActivity() const override { return false; }
  void CallVoid(const std::string& method, const Args& args) override {}
  bool CallBool(const std::string& method, const Args& args) override;
  int CallInt(const std::string& method, const Args& args) override;
  long long CallLong(const std::string& method, const Args& args) override;
  std::string CallString(const std::string& method, const Args& args) override;

  // The fallback answers, shared with hosts that add behaviour on top.
  static bool FallbackBool(const std::string& method);
  static int FallbackInt(const std::string& method);
  static long long FallbackLong(const std::string& method);
  static std::string FallbackString(const std::string& method);
};

}  // namespace eng
