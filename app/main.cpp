// The dojoflip executable: the game in a window, or headless from a scenario file.
#include "game/app/GameApp.h"

int main(int argc, char** argv) { return eng::RunApp(argc, argv, game::MakeGameHooks()); }
