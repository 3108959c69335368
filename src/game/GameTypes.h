// The game's component types, registered with the engine's type registry so
// that scene and template files can name them, together with their
// execution order. This is the one table of both: add a type here, with its
// order when it must run before the others.
#pragma once

namespace tg {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& registry);

}  // namespace tg
