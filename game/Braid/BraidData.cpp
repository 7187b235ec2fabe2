/*
 * Keeps one lazily built record; first use and later resets both set the fields through the same
 * virtual setters.
 */
#include "Braid/BraidData.h"

namespace {

constexpr int kFirstChallengeLevel = 1;

}  // namespace

BraidData* BraidData::getInstance() {
    // The lambda runs on the first call only; later calls return the stored pointer.
    static BraidData* instance = [] {
        auto* record = new BraidData();
        if (!record->init()) {
            delete record;
            return static_cast<BraidData*>(nullptr);
        }
        return record;
    }();
    return instance;
}

bool BraidData::init() { return resetData(); }

bool BraidData::resetData() {
    setBraidIdentify(kBraidNone);
    setIntensifyCount(0);
    setLevel(0);
    setEnemyIndex(0);
    setChlgeSecond(0);
    setChlgeLevel(kFirstChallengeLevel);
    setScore(0);
    return true;
}
