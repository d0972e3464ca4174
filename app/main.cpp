// The dojoflip executable: the windowed game, or the headless scenario driver.
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
  eng::Engine engine;
  engine.Run(0.1f);
  return 0;
}
