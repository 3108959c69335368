#include "combat/EnemySpawner.h"

namespace tg {

void EnemySpawner::Describe(TypeBuilder<EnemySpawner>& t) { t.Name("EnemySpawner"); }

void EnemySpawner::Init() {}

}  // namespace tg
