/*
 * Holds one lazily loaded copy of the goods table and answers lookups by position, giving a
 * default record for an id outside it.
 */
#include "common/quantitative/GoodsDatabase.h"

#include "common/File/JsonSave.h"
#include "engine/base/Log.h"

namespace {
GoodsDatabase* s_instance = nullptr;
}  // namespace

GoodsDatabase* GoodsDatabase::getInstance() {
    if (s_instance == nullptr) {
        auto* made = new GoodsDatabase();
        if (!made->init()) {
            delete made;
            return nullptr;
        }
        s_instance = made;
    }
    return s_instance;
}

void GoodsDatabase::destroyInstance() {
    // Pointers from an earlier getInstance() dangle after this; with no instance yet, deleting
    // null does nothing.
    delete s_instance;
    s_instance = nullptr;
}

bool GoodsDatabase::init() {
    _goods = getGoodsInfo();
    if (_goods.empty()) {
        ENGINE_ASSERT(false, "The goods database got fail!");
        return false;
    }
    return true;
}

_GoodsInfo GoodsDatabase::getGoodsInfoByID(int id) const {
    if (id < 0 || id >= getGoodsCount()) return _GoodsInfo();
    return _goods[static_cast<size_t>(id)];
}
