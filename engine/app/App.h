// Command line of the dojoflip executable and the two ways to run it: in a window
// (SDL2 with an OpenGL ES 3.0 context) or headless from a scenario file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Scenario.h"

namespace eng {

class DesktopHost;
class Engine;
class ScenarioDriver;

struct AppOptions {
  bool headless = false;
  std::string scenario;
  std::string prefs;       // empty: the user's store (windowed) or memory (headless)
  std::string report;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string host;        // "demo": simulated adverts
  std::string screenshot;  // write a PNG of a rendered scene
  std::string shots;       // headless: a folder for a PNG of every report step
  int scene = -1;          // scene to show first (screenshots, development)
  float after = 0;         // seconds to run before the screenshot
  float quitAfter = -1;    // windowed: quit after this many seconds (smoke tests)
  int quitOnScene = -1;    // windowed: quit once a frame of this scene is on screen (boot timing)
  int width = 1280;
  int height = 720;
  bool help = false;
  // Development and tests: resource roots searched before the built-in ones
  // (--resource-root DIR, repeatable; not in the usage text).
  std::vector<std::string> resourceRoots;
};

// What the game adds to the engine's application.
struct GameHooks {
  // Extra scenario step kinds, checked with the scenario and run by the driver.
  Scenario::StepKinds steps;
};

// The file name (without extension) a scenario's report label is pictured under.
std::string ShotFileName(const std::string& label);
// The engine's resource roots: the --resource-root folders, then the ones the resource
// lookup finds (ResourceLookup.h). Empty, with the lookup's message in `error`, when
// there are none.
std::vector<std::string> ResourceRoots(const AppOptions& options, std::string& error);
// Reads the command line; false with a one-line `error` for an unknown option, a
// missing value or a value out of its range.
bool ParseOptions(int argc, char** argv, AppOptions& options, std::string& error);
const char* UsageText();
int RunHeadless(const AppOptions& options, const GameHooks& hooks);
int RunWindow(const AppOptions& options, const GameHooks& hooks);
// A second copy of the game on a save that a running copy holds stops at once with
// this exit status and message (nothing is read or written): it never costs progress.
constexpr int kExitSaveInUse = 3;
std::string SaveInUseText(const std::string& prefsPath);
// The window's answer when the game asks its host to keep the screen on: the desktop's
// screensaver stays off until SDL's video closes.
void HoldOffScreenSaver(DesktopHost& host);
// Seconds since the process started (the first call of this, made as the run begins).
double SecondsSinceStart();
// Runs whichever the options ask for.
int RunApp(int argc, char** argv, const GameHooks& hooks);

}  // namespace eng
