// trackguard: the game executable. The app parses the command line (see
// --help), sets up the engine and runs frames; the game brings its component
// types.
#include "game/GameTypes.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  return tg::App::Main(argc, argv, [](tg::App& app) { tg::RegisterGameTypes(app.GetEngine().types); });
}
