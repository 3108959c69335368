// InstallSplines: registers the Spline and SplineFollower component types
// with the engine, once, at start-up, so that scene data can use them.
#pragma once

namespace tg {

class Engine;

void InstallSplines(Engine& engine);

}  // namespace tg
