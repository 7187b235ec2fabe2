#include "enemyPlane/EnemyFormations.h"

// No formation is built in yet.
bool runCodedFormation(int, const _LevelInfo&, FormationSink&) { return false; }
