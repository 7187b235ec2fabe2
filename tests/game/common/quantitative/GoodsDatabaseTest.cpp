/*
 * Checks that a goods id is the entry's position in the shipped table, and that an id outside it
 * yields an empty entry.
 */
#include "common/quantitative/GoodsDatabase.h"

#include <gtest/gtest.h>

#include "common/File/JsonSave.h"
#include "support/EngineFixture.h"

namespace {

class GoodsDatabaseTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        // Dropped before and after each test, so the table is loaded under this test's own engine
        // setup.
        GoodsDatabase::destroyInstance();
    }
    void TearDown() override {
        GoodsDatabase::destroyInstance();
        testkit::EngineTest::TearDown();
    }
};

TEST_F(GoodsDatabaseTest, PositionIsTheGoodsId) {
    GoodsDatabase* goods = GoodsDatabase::getInstance();
    ASSERT_NE(goods, nullptr) << "the shipped goods table has entries";
    EXPECT_EQ(goods, GoodsDatabase::getInstance());
    const std::vector<_GoodsInfo> all = getGoodsInfo();
    ASSERT_EQ(goods->getGoodsCount(), static_cast<int>(all.size()));
    const int last = goods->getGoodsCount() - 1;
    EXPECT_EQ(goods->getGoodsInfoByID(last).id, all.back().id);
    EXPECT_EQ(goods->getGoodsInfoByID(last).name, all.back().name);
    EXPECT_EQ(goods->getGoodsInfoByID(0).name, all.front().name);

    // -1 and the count are the nearest ids outside the table, where an off-by-one bound would
    // show.
    for (int outside : {-1, goods->getGoodsCount(), 1 << 30}) {
        _GoodsInfo none = goods->getGoodsInfoByID(outside);
        EXPECT_EQ(none.id, 0) << outside;
        EXPECT_EQ(none.price, 0) << outside;
        EXPECT_TRUE(none.name.empty()) << outside;
    }
}

}  // namespace
