// trackguard: the game executable. The app parses the command line (see
// --help), sets up the engine and runs frames; the game brings its
// component types, applies --level and tells the headless summary where
// the level cycle stands.
#include "flow/GameManager.h"
#include "game/Autoplay.h"
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/scene/JsonDump.h"

int main(int argc, char** argv) {
  return tg::App::Main(argc, argv, [](tg::App& app) {
    tg::RegisterGameTypes(app.GetEngine().types);
    if (app.Options().autoplay) tg::Autoplay::Install(app);
    // --level sets the game manager's level as the first scene loads, before
    // it is started (when it reads the stored progress only for level 0).
    app.onSceneLoaded = [&app](tg::Scene&, int loadCount) {
      tg::GameManager* game = tg::GameManager::instance.Get();
      if (loadCount == 1 && app.Options().level && game) game->level = *app.Options().level;
    };
    app.statusText = []() -> std::string {
      const tg::GameManager* game = tg::GameManager::instance.Get();
      if (!game) return "no game manager";
      return "state " + tg::DumpValue(game->gameState).get<std::string>() + ", level " +
             std::to_string(game->level) + ", coins " + std::to_string(game->coins);
    };
  });
}
