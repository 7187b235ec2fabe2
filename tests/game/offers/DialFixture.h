// Fixture of the lottery dial tests: the bag fixture (small goods catalogue, empty bag, fresh
// task lists) with the shipped prize, group and payment tables registered and a fresh dial
// logic. Tests may edit the table rows in place; every row is put back afterwards.
#pragma once

#include <string>
#include <vector>

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "game/scene/BagFixture.h"
#include "offers/DailLogicManager.h"

namespace dialtest {

// Registers the tables, saves them, and drops the dial logic so that a test's first logic() call
// starts with no group drawn. Tests then change rows through prize(), group() and setAllGroups(),
// or change the lists themselves, and the draws made through logic() see those changes. TearDown
// restores the lists before the row contents, because the saved contents are matched to rows by
// position.
constexpr int kPrizeTableId = 1;
constexpr int kGroupTableId = 2;
constexpr int kPaymentTableId = 15;

using Prize = JsonReader::dialData;
using Group = JsonReader::dialGroupData;

class DialTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        bagtest::BagTest::SetUp();
        JsonReader* tables = JsonReader::GetInstance();
        tables->regisiterFile(DailLogicManager::kPrizeTable, kPrizeTableId);
        tables->regisiterFile(DailLogicManager::kGroupTable, kGroupTableId);
        tables->regisiterFile("configs/payment_Sheet1.json", kPaymentTableId);
        prizeList = tables->getJsonByFileName(DailLogicManager::kPrizeTable);
        groupList = tables->getJsonByFileName(DailLogicManager::kGroupTable);
        ASSERT_NE(prizeList, nullptr);
        ASSERT_NE(groupList, nullptr);
        // The lists hold pointers to rows, so this copy undoes a clear() or resize() but not an
        // edited field.
        savedPrizeList = *prizeList;
        savedGroupList = *groupList;
        // Copies by value, in list order, undo edits such as a changed weight or goodsId.
        for (auto* row : *prizeList) savedPrizes.push_back(*static_cast<Prize*>(row));
        for (auto* row : *groupList) savedGroups.push_back(*static_cast<Group*>(row));
        DailLogicManager::destroyInstance();
        // Starts the failure count at zero, so a test can expect an exact number.
        engine::resetAssertFailureCount();
    }
    void TearDown() override {
        *prizeList = savedPrizeList;
        *groupList = savedGroupList;
        // Position i is valid again even after a test shortened the list, since the full list is
        // already back.
        for (size_t i = 0; i < savedPrizes.size(); ++i) *static_cast<Prize*>((*prizeList)[i]) = savedPrizes[i];
        for (size_t i = 0; i < savedGroups.size(); ++i) *static_cast<Group*>((*groupList)[i]) = savedGroups[i];
        bagtest::BagTest::TearDown();
    }

    static DailLogicManager* logic() { return DailLogicManager::GetInstance(); }
    Prize* prize(size_t position) const { return static_cast<Prize*>((*prizeList)[position]); }
    Group* group(size_t position) const { return static_cast<Group*>((*groupList)[position]); }
    // Every group lists these ids.
    void setAllGroups(const std::string& ids) const {
        for (auto* row : *groupList) static_cast<Group*>(row)->prizeIds = ids;
    }
    static void own(const char* format, int number, bool owned = true) {
        UserInfo::getInstance()->setBoolUserInfo(userKeyFor(format, number).c_str(), owned);
    }
    static int diamonds() { return UserInfo::getInstance()->getUserDiamond(); }
    // Adds the difference: with 25 held and n = 10 it adds -15.
    static void setDiamonds(int n) { UserInfo::getInstance()->addUserDiamond(n - diamonds()); }

    JsonReader::RowList* prizeList = nullptr;
    JsonReader::RowList* groupList = nullptr;

private:
    JsonReader::RowList savedPrizeList;
    JsonReader::RowList savedGroupList;
    std::vector<Prize> savedPrizes;
    std::vector<Group> savedGroups;
};

}  // namespace dialtest
