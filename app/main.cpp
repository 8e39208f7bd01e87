// The game's executable: the engine's runner with the game's components linked in.
#include "game/Game.h"

int main(int argc, char** argv) {
  engine::GameSetup setup = harbour::MakeGameSetup();
  setup.endsProcess = true;
  return engine::RunGame(argc, argv, setup);
}
