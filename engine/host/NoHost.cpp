/*
 * Gives the fixed answers used when no host is there to ask. The virtual calls ignore their
 * arguments and forward the method name to static Fallback functions, which derived hosts can call
 * directly after trying their own answers. An unknown name yields false, 0 or an empty string, not
 * an error.
 */
#include "engine/host/NoHost.h"

#include "engine/core/Engine.h"

namespace eng {

bool NoHost::FallbackBool(const std::string& method) {
  // Network access is assumed; adverts are never ready.
  return method == "CheckNetworkAccess";
}

int NoHost::FallbackInt(const std::string& method) {
  if (method == "getTestType") return 2;
  if (method == "getLevelType") return 0;
  if (method == "getAPILevel") return 26;
  // The screen size needs a running engine; without one both queries give 0.
  Engine* e = Engine::Current();
  if (method == "getScreenWidth") return e ? e->screen().width : 0;
  if (method == "getScreenHeight") return e ? e->screen().height : 0;
  return 0;
}

long long NoHost::FallbackLong(const std::string& method) {
  if (method == "getPhoneMemory") return 400;
  return 0;
}

std::string NoHost::FallbackString(const std::string&) { return std::string(); }

bool NoHost::CallBool(const std::string& method, const Args&) { return FallbackBool(method); }
int NoHost::CallInt(const std::string& method, const Args&) { return FallbackInt(method); }
long long NoHost::CallLong(const std::string& method, const Args&) { return FallbackLong(method); }
std::string NoHost::CallString(const std::string& method, const Args&) { return FallbackString(method); }

}  // namespace eng
