#include "engine/app/App.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/OffscreenContext.h"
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

std::vector<std::string> ResourceRoots(const AppOptions& o) {
  if (o.resourceRoots.empty()) return {};
  std::vector<std::string> roots = o.resourceRoots;
  roots.push_back(DOJOFLIP_BAKED_DIR);
  roots.push_back(DOJOFLIP_CONTENT_DIR);
  return roots;
}

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
  auto value = [&](int& i, const char* name, std::string& out) {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return false;
    }
    out = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scenario") {
      if (!value(i, "--scenario", o.scenario)) return false;
    } else if (a == "--prefs") {
      if (!value(i, "--prefs", o.prefs)) return false;
    } else if (a == "--report") {
      if (!value(i, "--report", o.report)) return false;
    } else if (a == "--host") {
      if (!value(i, "--host", o.host)) return false;
    } else if (a == "--resource-root") {
      if (!value(i, "--resource-root", v)) return false;
      o.resourceRoots.push_back(v);
    } else if (a == "--shots") {
      if (!value(i, "--shots", o.shots)) return false;
    } else if (a == "--screenshot") {
      if (!value(i, "--screenshot", o.screenshot)) return false;
    } else if (a == "--seed" || a == "--scene" || a == "--after" || a == "--quit-after" || a == "--size" ||
               a == "--quit-on-scene") {
      if (!value(i, a.c_str(), v)) return false;
      char* end = nullptr;
      if (a == "--seed") {
        o.seed = std::strtoull(v.c_str(), &end, 10);
        o.seedGiven = true;
      } else if (a == "--scene") {
        o.scene = static_cast<int>(std::strtol(v.c_str(), &end, 10));
      } else if (a == "--after") {
        o.after = std::strtof(v.c_str(), &end);
      } else if (a == "--quit-after") {
        o.quitAfter = std::strtof(v.c_str(), &end);
      } else if (a == "--quit-on-scene") {
        o.quitOnScene = static_cast<int>(std::strtol(v.c_str(), &end, 10));
      } else {
        int w = 0, h = 0;
        if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
          error = "--size needs WIDTHxHEIGHT";
          return false;
        }
        o.width = w;
        o.height = h;
        continue;
      }
      if (!end || *end != '\0') {
        error = a + " needs a number, not " + v;
        return false;
      }
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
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
  for (char c : label) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return name.empty() ? std::string("shot") : name;
}

int RunHeadless(const AppOptions& o, const GameHooks& hooks) {
  Log::SetEcho(true, LogLevel::Warning);
  // The report's log holds everything logged in this run, from before the engine
  // (and its preference store) exists.
  LogCapture startup;
  std::ifstream in(o.scenario);
  if (!in) {
    std::fprintf(stderr, "cannot read scenario %s\n", o.scenario.c_str());
    return 2;
  }
  nlohmann::json scenario;
  try {
    scenario = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scenario %s is not valid JSON: %s\n", o.scenario.c_str(), e.what());
    return 2;
  }
  if (!scenario.is_object()) {
    std::fprintf(stderr, "scenario %s is not a JSON object\n", o.scenario.c_str());
    return 2;
  }
  // With --shots the run also renders, offscreen, a picture of every report step.
  std::unique_ptr<OffscreenContext> gl;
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
  config.prefsPath = o.prefs;
  config.seed = o.seedGiven ? o.seed : scenario.value("seed", 1ull);
  config.headless = true;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  config.resourceRoots = ResourceRoots(o);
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
    if (hooks.addSteps) hooks.addSteps(engine, driver);
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UIRenderer> uiRenderer;
    if (gl) {
      renderer = std::make_unique<Renderer>();
      uiRenderer = std::make_unique<UIRenderer>(*renderer);
      driver.onSnapshot = [&](const std::string& label) {
        std::string error;
        const std::string file = (std::filesystem::path(o.shots) / (ShotFileName(label) + ".png")).string();
        if (!Screenshot::Capture(*renderer, o.width, o.height, file, error)) {
          Log::Error("Cannot write the picture " + file + ": " + error);
        }
      };
    }
    if (scenario.contains("prefs")) ScenarioDriver::SeedPrefs(engine, scenario["prefs"]);
    driver.Run(scenario);
    const nlohmann::json report = driver.Report();
    if (!o.report.empty()) {
      std::ofstream out(o.report, std::ios::binary | std::ios::trunc);
      out << report.dump(2) << "\n";
      if (!out) {
        std::fprintf(stderr, "cannot write report %s\n", o.report.c_str());
        status = 2;
      }
    } else {
      std::printf("%s\n", report.dump(2).c_str());
    }
    engine.Quit();
  }
  return status;
}

std::string SaveInUseText(const std::string& prefsPath) {
  return "Dojo Flip is already running: the saved game " + prefsPath +
         " is in use by another copy of the game. Close that copy first, or go on playing there.";
}

double SecondsSinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int RunApp(int argc, char** argv, const GameHooks& hooks) {
  SecondsSinceStart();
  AppOptions o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "dojoflip: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (o.help) {
    std::printf("%s", UsageText());
    return 0;
  }
  if (o.headless) return RunHeadless(o, hooks);
  return RunWindow(o, hooks);
}

}  // namespace eng
