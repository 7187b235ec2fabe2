// The goods catalogue: every goods entry of "configs/Database_Goods.json", where an entry's
// position is its goods id (0-2 stand for the three currencies).
#pragma once

#include <vector>

#include "common/File/JsonSaveRecords.h"

class GoodsDatabase {
public:
    // The catalogue, created and filled on first use; null (reported) while the goods table
    // has no entries, so that the next call tries again.
    static GoodsDatabase* getInstance();
    // Tests only: forgets the catalogue.
    static void destroyInstance();

    // Copies the goods records; false, after reporting, when there are none.
    bool init();
    // A copy of the entry at position id; the default record for an id outside 0 to count - 1.
    _GoodsInfo getGoodsInfoByID(int id) const;
    int getGoodsCount() const { return static_cast<int>(_goods.size()); }

private:
    GoodsDatabase() = default;
    std::vector<_GoodsInfo> _goods;
};
