#include "combat/EnemyManager.h"

namespace tg {

void EnemyManager::Describe(TypeBuilder<EnemyManager>& t) { t.Name("EnemyManager"); }

void EnemyManager::OnCreated() { instance = this; }

void EnemyManager::ResetForRetry() {}

}  // namespace tg
