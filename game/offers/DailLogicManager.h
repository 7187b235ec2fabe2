// The lottery dial's draws and prizes. Two stages: a prize group drawn by percent weight decides
// which twelve prizes the dial shows; a spin draws one prize among the group's first ten, by
// percent weight, with prize 14 forced while the player lacks wing plane 1. A plane or wing
// plane already owned is shown and drawn as its substitute row. getGift credits the drawn prize.
//
// Data faults are survived, not trusted: an id without a row is left out of the draw, a
// substitute position past the table's end keeps the row found, and a group without any known
// prize draws nothing (getCurData then stays null).
#pragma once

#include "common/File/JsonReader.h"

class DailLogicManager {
public:
    static constexpr const char* kPrizeTable = "configs/template/Dail_all.json";
    static constexpr const char* kGroupTable = "configs/template/DailGroup_all.json";
    // Prizes shown on the dial, and the first ones of a group that a spin draws from.
    static constexpr int kSlots = 12;
    static constexpr int kDrawnPrizes = 10;
    // Drawn on every spin while wing plane 1 is not owned.
    static constexpr int kForcedPrizeId = 14;

    // What column 5 of a prize row gives.
    enum PrizeType : int {
        PRIZE_GOLD = 1,
        PRIZE_ENERGY = 2,
        PRIZE_DIAMONDS = 3,
        PRIZE_WING_2 = 4,
        PRIZE_PLANE_2 = 5,
        PRIZE_BISHA = 6,
        PRIZE_CIBAO = 7,
        PRIZE_PLANE_3 = 8,
        PRIZE_WING_1 = 9,
        PRIZE_BAG_GOODS = 10,
    };

    // The one object, created on first use; it fetches both tables then.
    static DailLogicManager* GetInstance();
    // Tests only: forgets the object, so the next GetInstance() fetches the tables again.
    static void destroyInstance();

    // Draws a group with the game's random stream (or with this uniform r in [0, 1]), stores and
    // returns it; null, leaving the drawn group, when the group table is empty.
    const JsonReader::dialGroupData* getRankGroupData();
    const JsonReader::dialGroupData* getRankGroupData(float r);
    // Draws the prize of a spin from the drawn group, stores and returns it; null when there is
    // no group or none of its first ten ids has a row.
    const JsonReader::dialData* getRankIdData();
    const JsonReader::dialData* getRankIdData(float r);
    // The prize row of the id, or the substitute of an owned plane; null when no row has it.
    const JsonReader::dialData* getDataById(int id) const;
    const JsonReader::dialData* getCurData() const { return drawnPrize; }
    const JsonReader::dialGroupData* getCurGroup() const { return drawnGroup; }
    // Credits the drawn prize; nothing when none is drawn.
    void getGift();

    // The ids a group lists, in order ("|"-separated, read as decimal numbers).
    static std::vector<int> groupIds(const JsonReader::dialGroupData& group);

private:
    DailLogicManager();
    void refetchMissingTables();
    template <class Uniform>
    const JsonReader::dialData* drawPrize(Uniform uniform);

    static DailLogicManager* m_pInstance;

    JsonReader::RowList* prizes = nullptr;
    const JsonReader::dialGroupData* drawnGroup = nullptr;
    JsonReader::RowList* groups = nullptr;
    const JsonReader::dialData* drawnPrize = nullptr;
};
