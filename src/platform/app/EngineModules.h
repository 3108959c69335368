// InstallEngineModules: the one place where the app plugs every engine
// module into its engine, in order, once, when the app is made.
//
// A module that brings component types, resource loaders, engine services,
// per-frame work, state dump sections or screen locators for the input
// script adds its installation here (one call and what connects it to the
// app), so that main.cpp and the tests get the same engine.
#pragma once

namespace tg {

class App;

void InstallEngineModules(App& app);

}  // namespace tg
