#include "Braid/BraidData.h"

BraidData* BraidData::getInstance() {
    static BraidData* instance = new BraidData();
    return instance;
}

void BraidData::resetData() { *this = BraidData(); }
