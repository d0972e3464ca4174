/*
 * Turns the command line into an AppOptions and runs what it asks for, with the headless run
 * written out here. RunHeadless goes from cheap checks to lasting effects: it reads and parses the
 * scenario, opens an offscreen context if pictures are wanted, finds the resources, builds the
 * engine, lets a ScenarioDriver play the steps and writes its report as JSON. A refused input ends
 * the run with status 2 before the engine exists, and a save held by another copy ends it before
 * any step.
 */
#include "engine/app/App.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/app/OffscreenContext.h"
#include "engine/app/ResourceLookup.h"
#include "engine/app/ScenarioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIRenderer.h"

namespace eng {

const char* UsageText() {
  return "usage: dojoflip [--prefs PATH] [--seed N] [--host demo] [--size WxH] [--scene N] [--quit-after S]\n"
         "       dojoflip --headless --scenario FILE [--prefs PATH] [--seed N] [--report OUT.json] [--shots DIR]\n"
         "       dojoflip --screenshot OUT.png [--scene N] [--after SECONDS]\n";
}

// The folders given by option come first, so they win over the built-in ones in a search. error is
// written only when the joined list is empty, and RunHeadless tests the list.
std::vector<std::string> ResourceRoots(const AppOptions& o, std::string& error) {
  std::vector<std::string> roots = o.resourceRoots;
  ResourceLookup found = FindResources();
  roots.insert(roots.end(), found.roots.begin(), found.roots.end());
  if (roots.empty()) error = found.Error();
  return roots;
}

namespace {

std::string ShownArgument(const std::string& text) { return Scenario::Shown(nlohmann::json(text)); }

// A flag's number: the whole text, within [min, max]. Anything else (no digits, text
// after the number, nan or infinity, a sign where none belongs, overflow) is refused.
template <class T>
bool ReadNumber(const std::string& flag, const std::string& text, T min, T max, const char* what, T& out,
                std::string& error) {
  T v{};
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars skips no spaces and takes no leading plus, and for an unsigned type no minus
  // either. It stops at the first character that does not fit, so 12x leaves end short of last and
  // is refused.
  const auto [end, ec] = std::from_chars(first, last, v);
  bool ok = !text.empty() && ec == std::errc() && end == last;
  if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(v);
  ok = ok && v >= min && v <= max;
  if (!ok) {
    error = flag + " needs " + what + ", not " + ShownArgument(text);
    return false;
  }
  out = v;
  return true;
}

// Splits at the first x: 1280x720 gives 1280 and 720, while 800x600x2 leaves 600x2 for the height,
// which is refused. Both numbers are read before o changes, so a bad size leaves the old one
// whole.
bool ReadSize(const std::string& text, AppOptions& o, std::string& error) {
  const size_t x = text.find('x');
  int w = 0, h = 0;
  std::string ignored;
  if (x == std::string::npos || !ReadNumber<int>("--size", text.substr(0, x), 64, 16384, "", w, ignored) ||
      !ReadNumber<int>("--size", text.substr(x + 1), 64, 16384, "", h, ignored)) {
    error = "--size needs WIDTHxHEIGHT, each from 64 to 16384, not " + ShownArgument(text);
    return false;
  }
  o.width = w;
  o.height = h;
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
  // A flag's value is the next argument, unless there is none or it is another flag.
  auto value = [&](int& i, const std::string& name, std::string& out) {
    // Only a double dash marks a flag: --seed -1 hands -1 on, and ReadNumber then names it as a
    // bad number instead of a missing value.
    if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
      error = name + " needs a value";
      return false;
    }
    // Moves the loop's own index, so the value is not read again as a flag.
    out = argv[++i];
    return true;
  };
  constexpr const char* kSceneIndex = "a build index (a whole number from 0)";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    bool ok = true;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scenario") {
      ok = value(i, a, o.scenario);
    } else if (a == "--prefs") {
      ok = value(i, a, o.prefs);
    } else if (a == "--report") {
      ok = value(i, a, o.report);
    } else if (a == "--host") {
      ok = value(i, a, o.host);
    } else if (a == "--resource-root") {
      ok = value(i, a, v);
      if (ok) o.resourceRoots.push_back(v);
    } else if (a == "--shots") {
      ok = value(i, a, o.shots);
    } else if (a == "--screenshot") {
      ok = value(i, a, o.screenshot);
    } else if (a == "--seed") {
      ok = value(i, a, v) && ReadNumber<uint64_t>(a, v, 0, UINT64_MAX, "a whole number from 0 to 18446744073709551615",
                                                  o.seed, error);
      // Tells an explicit --seed 1 from the default 1, since RunHeadless lets only an explicit
      // seed override the scenario's.
      o.seedGiven = ok;
    } else if (a == "--scene") {
      ok = value(i, a, v) && ReadNumber<int>(a, v, 0, INT_MAX, kSceneIndex, o.scene, error);
    } else if (a == "--quit-on-scene") {
      ok = value(i, a, v) && ReadNumber<int>(a, v, 0, INT_MAX, kSceneIndex, o.quitOnScene, error);
    } else if (a == "--after") {
      ok = value(i, a, v) && ReadNumber<float>(a, v, 0, 3600, "a number of seconds from 0 to 3600", o.after, error);
    } else if (a == "--quit-after") {
      ok = value(i, a, v) &&
           ReadNumber<float>(a, v, 0, 86400, "a number of seconds from 0 to 86400", o.quitAfter, error);
    } else if (a == "--size") {
      ok = value(i, a, v) && ReadSize(v, o, error);
    } else {
      error = "unknown option " + ShownArgument(a);
      return false;
    }
    if (!ok) return false;
  }
  if (o.headless && o.scenario.empty()) {
    error = "--headless needs --scenario FILE";
    return false;
  }
  return true;
}

// A report label as a file name: letters, digits, '-' and '_' kept, anything else
// (path separators, dots) as '_', so a label never names a place outside the folder.
std::string ShotFileName(const std::string& label) {
  std::string name;
  // isalnum needs a value that fits unsigned char, hence the cast. Each byte is judged alone: lvl
  // 1/a becomes lvl_1_a.
  for (char c : label) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return name.empty() ? std::string("shot") : name;
}

int RunHeadless(const AppOptions& o, const GameHooks& hooks) {
  // The whole scenario is read and checked before the engine (and the preference
  // store) exists: a malformed one changes nothing.
  std::error_code dirError;
  std::ifstream in;
  // On some platforms a folder opens like a file, so it is left unopened and reported below as
  // unreadable.
  if (!std::filesystem::is_directory(o.scenario, dirError)) in.open(o.scenario, std::ios::binary);
  std::string text;
  char chunk[1 << 16];
  // Stops at most one chunk past the limit: a huge file is not read whole, yet the text is long
  // enough for Parse to refuse it. The last, short read sets eof and fail but not bad, so only a
  // real read error is reported.
  while (in && text.size() <= Scenario::kMaxBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (!in.is_open() || in.bad()) {
    std::fprintf(stderr, "dojoflip: cannot read scenario %s\n", o.scenario.c_str());
    return 2;
  }
  Scenario scenario;
  std::string error;
  if (!Scenario::Parse(text, hooks.steps, scenario, error)) {
    std::fprintf(stderr, "dojoflip: scenario %s: %s\n", o.scenario.c_str(), error.c_str());
    return 2;
  }
  // With --shots the run also renders, offscreen, a picture of every report step.
  std::unique_ptr<OffscreenContext> gl;
  // gl belongs to the outer scope, so the context outlives the engine and both renderers, which
  // are destroyed at the end of the inner block.
  if (!o.shots.empty()) {
    gl = std::make_unique<OffscreenContext>(o.width, o.height);
    std::error_code ec;
    std::filesystem::create_directories(o.shots, ec);
    if (!gl->ok() || ec) {
      std::fprintf(stderr, "cannot render the scenario's pictures: %s\n",
                   gl->ok() ? ec.message().c_str() : gl->error().c_str());
      return 2;
    }
  }
  EngineConfig config;
  config.resourceRoots = ResourceRoots(o, error);
  if (config.resourceRoots.empty()) {
    Log::Error(error);
    return 2;
  }
  config.prefsPath = o.prefs;
  // With 7 in the scenario, --seed 9 gives 9, no flag gives 7, and neither gives 1.
  config.seed = o.seedGiven ? o.seed : scenario.seed.value_or(1);
  config.headless = true;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  config.logEchoMinimum = LogLevel::Warning;
  // The report's log holds everything the engine logs, from the start of its
  // construction (what the preference store says about its file).
  LogCapture startup{LogCapture::Detached{}};
  config.logSink = startup.Sink();
  int status = 0;
  {
    Engine engine(config);
    if (engine.prefs().status() == Prefs::Status::InUse) {
      std::fprintf(stderr, "%s\n", SaveInUseText(o.prefs).c_str());
      return kExitSaveInUse;
    }
    auto hostOwned = std::make_unique<DesktopHost>(engine.prefs().FileBeside("analytics.jsonl"));
    DesktopHost& host = *hostOwned;
    if (o.host == "demo") host.state().demo = true;
    engine.SetHost(std::move(hostOwned));
    ScenarioDriver driver(engine, host, startup.entries());
    driver.SetGameSteps(hooks.steps);
    // Declared in this order so that uiRenderer, built on renderer, is destroyed first.
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UIRenderer> uiRenderer;
    if (gl) {
      renderer = std::make_unique<Renderer>();
      uiRenderer = std::make_unique<UIRenderer>(*renderer);
      // Runs during driver.Run, while the locals it refers to are alive. A picture that cannot be
      // written is logged and leaves the run's status unchanged.
      driver.onSnapshot = [&](const std::string& label) {
        std::string error;
        const std::string file = (std::filesystem::path(o.shots) / (ShotFileName(label) + ".png")).string();
        if (!Screenshot::Capture(*renderer, o.width, o.height, file, error)) {
          Log::Error("Cannot write the picture " + file + ": " + error);
        }
      };
    }
    // Seeded before the run, so that the first step already finds the scenario's preferences.
    ScenarioDriver::SeedPrefs(engine, scenario);
    driver.Run(scenario);
    // Texts from a saved game or a label need not be valid UTF-8: such bytes are
    // written as U+FFFD instead of stopping the report.
    const std::string report =
        driver.Report().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!o.report.empty()) {
      std::ofstream out(o.report, std::ios::binary | std::ios::trunc);
      out << report << "\n";
      if (!out) {
        std::fprintf(stderr, "cannot write report %s\n", o.report.c_str());
        status = 2;
      }
    } else {
      std::printf("%s\n", report.c_str());
    }
    engine.Quit();
  }
  return status;
}

std::string SaveInUseText(const std::string& prefsPath) {
  return "Dojo Flip is already running: the saved game " + prefsPath +
         " is in use by another copy of the game. Close that copy first, or go on playing there.";
}

// The first call sets the zero point, and later calls measure from it; the steady clock ignores
// changes to the system time.
double SecondsSinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int RunApp(int argc, char** argv, const GameHooks& hooks) {
  // Called for its side effect: it starts the clock before the options are read.
  SecondsSinceStart();
  AppOptions o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "dojoflip: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  // Reached only when the whole line parsed: --help beside an unknown option is an error.
  if (o.help) {
    std::printf("%s", UsageText());
    return 0;
  }
  if (o.headless) return RunHeadless(o, hooks);
  return RunWindow(o, hooks);
}

}  // namespace eng
