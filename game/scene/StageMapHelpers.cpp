/*
 * Wraps the audio manager and the goods catalogue for the stage map, with a range check before
 * each catalogue lookup.
 */
#include "scene/StageMapHelpers.h"

#include "common/AudioManager.h"
#include "common/quantitative/GoodsDatabase.h"
#include "engine/base/Log.h"

namespace stagemap {

void playEffect(const char* file) { AudioManager::getInstance()->playEffect(file, false, 1.f, 0.f, 1.f); }

bool goodsPicture(int goodsId, std::string& picture) {
    GoodsDatabase* goods = GoodsDatabase::getInstance();
    // Valid ids run from 0 to the count less one; for any other, `picture` keeps its old value.
    if (goods == nullptr || goodsId < 0 || goodsId >= goods->getGoodsCount()) {
        ENGINE_ASSERT(false, "A stage reward names goods that the goods catalogue does not hold");
        return false;
    }
    picture = goods->getGoodsInfoByID(goodsId).icon;
    return true;
}

}  // namespace stagemap
