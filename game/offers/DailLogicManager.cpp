/*
 * Runs a prize dial in three steps that must be called in order: draw a group by weight, draw a
 * prize from that group, pay the prize. The steps hand over through drawnGroup and drawnPrize,
 * which point at rows of the JSON tables and are not copies. A plane or wing that is already owned
 * is swapped for another row when it is looked up, and paid in diamonds or gold if it became owned
 * before payment.
 */
#include "offers/DailLogicManager.h"

#include <array>
#include <cstdlib>
#include <string>

#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "scene/BagLayer.h"
#include "scene/BagStorage.h"

namespace {

using Prize = JsonReader::dialData;
using Group = JsonReader::dialGroupData;

constexpr const char* kIdSeparator = "|";
constexpr float kPercent = 100.f;

// A plane or wing plane prize, by its number and the substitute row (by position in the prize
// table) shown and drawn in its place once it is owned.
struct PlanePrize {
    int type;
    bool wing;
    int number;
    // Counted from 0 in table order, so moving rows in the prize table means changing these
    // numbers.
    size_t substitute;
    int diamondsWhenOwned;  // paid instead when the plane is owned by the time it is credited
    int goldWhenOwned;
};
// Each entry has one payment above 0: an owned wing 2 is worth 888 diamonds, an owned plane 2 is
// worth 50000 gold.
constexpr std::array<PlanePrize, 4> kPlanePrizes = {{
    {DailLogicManager::PRIZE_WING_2, true, 2, 10, 888, 0},
    {DailLogicManager::PRIZE_PLANE_2, false, 2, 11, 0, 50000},
    {DailLogicManager::PRIZE_PLANE_3, false, 3, 12, 588, 0},
    {DailLogicManager::PRIZE_WING_1, true, 1, 2, 20, 0},
}};

// Looks up by prize kind, not by row id; null tells the callers that the prize is neither plane
// nor wing.
const PlanePrize* planePrize(int type) {
    for (const PlanePrize& plane : kPlanePrizes)
        if (plane.type == type) return &plane;
    return nullptr;
}

bool owned(const PlanePrize& plane) {
    return UserInfo::getInstance()->getboolKeyInfo(
        userKeyFor(plane.wing ? userkey::kWingState : userkey::kPlaneState, plane.number).c_str());
}

JsonReader::RowList* fetch(const char* file) {
    JsonReader::RowList* rows = JsonReader::GetInstance()->getJsonByFileName(file);
    ENGINE_ASSERT(rows != nullptr, "DailLogicManager: table not registered");
    return rows;
}

// Running sums are kept in single precision: widened, added, rounded back.
float addWeight(float sum, double weight) { return static_cast<float>(static_cast<double>(sum) + weight); }

}  // namespace

DailLogicManager* DailLogicManager::m_pInstance = nullptr;

DailLogicManager::DailLogicManager() : prizes(fetch(kPrizeTable)), groups(fetch(kGroupTable)) {}

// A table that was not registered when the dial first ran is looked for again.
void DailLogicManager::refetchMissingTables() {
    // The group draw calls this, and a prize draw needs a drawn group, so both tables have been
    // looked for again before a prize is picked.
    if (prizes == nullptr) prizes = JsonReader::GetInstance()->getJsonByFileName(kPrizeTable);
    if (groups == nullptr) groups = JsonReader::GetInstance()->getJsonByFileName(kGroupTable);
}

DailLogicManager* DailLogicManager::GetInstance() {
    if (m_pInstance == nullptr) m_pInstance = new DailLogicManager();
    return m_pInstance;
}

void DailLogicManager::destroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

// "3|7|12" gives 3, 7, 12. Numbers are read as doubles and cut to int, so "4.0" gives 4, and a
// piece of text without a number gives 0.
std::vector<int> DailLogicManager::groupIds(const Group& group) {
    std::vector<int> ids;
    for (const std::string& piece : split(group.prizeIds, kIdSeparator))
        ids.push_back(static_cast<int>(std::strtod(piece.c_str(), nullptr)));
    return ids;
}

const Group* DailLogicManager::getRankGroupData() { return getRankGroupData(engine::random01()); }

// Walks the running sum of the weights until it passes t. With weights 50, 30, 20 and r 0.6, t is
// 60, the sums are 50 and 80, and the second group is drawn. Without rows it returns null and
// leaves drawnGroup as it was.
const Group* DailLogicManager::getRankGroupData(float r) {
    const float t = r * kPercent;
    refetchMissingTables();
    if (groups == nullptr || groups->empty()) return nullptr;
    float sum = 0.f;
    for (JsonReader::baseData* row : *groups) {
        const auto* group = static_cast<const Group*>(row);
        sum = addWeight(sum, group->weight);
        if (t < sum) return drawnGroup = group;
    }
    // t at or above the total: the last group.
    return drawnGroup = static_cast<const Group*>(groups->back());
}

// The random number is passed as a function, so none is used up when the draw ends early, as with
// the forced prize.
const Prize* DailLogicManager::getRankIdData() { return drawPrize([] { return engine::random01(); }); }

const Prize* DailLogicManager::getRankIdData(float r) { return drawPrize([r] { return r; }); }

template <class Uniform>
const Prize* DailLogicManager::drawPrize(Uniform uniform) {
    // Cleared first so that a draw that fails leaves getGift nothing to pay.
    drawnPrize = nullptr;
    ENGINE_ASSERT(drawnGroup != nullptr, "DailLogicManager: a prize drawn before any group");
    if (drawnGroup == nullptr) return nullptr;
    const bool wing1Owned = UserInfo::getInstance()->getboolKeyInfo(userKeyFor(userkey::kWingState, 1).c_str());
    std::array<const Prize*, kDrawnPrizes> candidates{};
    size_t count = 0;
    const std::vector<int> ids = groupIds(*drawnGroup);
    // The limit keeps candidates within its array. It counts ids, not rows found, so an unknown id
    // uses up one of the places.
    for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(kDrawnPrizes); ++i) {
        const Prize* prize = getDataById(ids[i]);
        // An id without a row is reported where it was looked up and takes no part.
        if (prize == nullptr) continue;
        // Until wing 1 is owned, a group holding this prize gives it at once, whatever the weights
        // say.
        if (!wing1Owned && prize->id == kForcedPrizeId) return drawnPrize = prize;
        candidates[count++] = prize;
    }
    ENGINE_ASSERT(count > 0, "DailLogicManager: the drawn group has no known prize");
    if (count == 0) return nullptr;
    // The first candidate takes what the weights of the others leave over.
    const float t = uniform() * kPercent;
    float sum = 0.f;
    // Starts at 1, so the first candidate's own weight is never read. If the others weigh 20 and
    // 30, t 35 picks the third candidate and t 70 falls through to the first, which has the
    // remaining 50 percent.
    for (size_t j = 1; j < count; ++j) {
        sum = addWeight(sum, candidates[j]->weight);
        if (t < sum) return drawnPrize = candidates[j];
    }
    return drawnPrize = candidates[0];
}

// The first row with the id wins. Ownership is checked on each call, and a substitute is returned
// as it stands, without a second check.
const Prize* DailLogicManager::getDataById(int id) const {
    if (prizes == nullptr) return nullptr;
    const Prize* found = nullptr;
    for (JsonReader::baseData* row : *prizes) {
        if (row->id == id) {
            found = static_cast<const Prize*>(row);
            break;
        }
    }
    ENGINE_ASSERT(found != nullptr, "DailLogicManager: no prize row has this id");
    if (found == nullptr) return nullptr;
    const PlanePrize* plane = planePrize(found->kind);
    if (plane == nullptr || !owned(*plane)) return found;
    ENGINE_ASSERT(plane->substitute < prizes->size(), "DailLogicManager: substitute row past the table's end");
    // With no row at that position the owned prize itself is returned, and getGift then pays its
    // diamonds or gold.
    if (plane->substitute >= prizes->size()) return found;
    return static_cast<const Prize*>((*prizes)[plane->substitute]);
}

// drawnPrize stays set after payment, so this is to be called once for each draw.
void DailLogicManager::getGift() {
    const Prize* prize = drawnPrize;
    if (prize == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    switch (prize->kind) {
        case PRIZE_GOLD: user->addUserGold(prize->amount); break;
        case PRIZE_ENERGY: user->addUserEnergy(prize->amount); break;
        case PRIZE_DIAMONDS: user->addUserDiamond(prize->amount); break;
        case PRIZE_BISHA:
            // The new total is saved, not the amount won, so the member must be raised before it
            // is written.
            user->bishaNum += prize->amount;
            user->setIntegerUserInfo(userkey::kBishaNum, user->bishaNum);
            break;
        case PRIZE_CIBAO:
            user->cibaoNum += prize->amount;
            user->setIntegerUserInfo(userkey::kCibaoNum, user->cibaoNum);
            break;
        case PRIZE_BAG_GOODS:
            // Appended even to a full bag, as every dial prize is paid.
            bag::append(prize->goodsId, prize->amount);
            BagLayer::doSort();
            break;
        default:
            if (const PlanePrize* plane = planePrize(prize->kind)) {
                // Asked again here because the plane may have been gained since the draw. Leaving
                // the switch after the payment matters: going on would set an owned plane's evolve
                // level back to 0.
                if (owned(*plane)) {
                    if (plane->diamondsWhenOwned > 0) user->addUserDiamond(plane->diamondsWhenOwned);
                    if (plane->goldWhenOwned > 0) user->addUserGold(plane->goldWhenOwned);
                    break;
                }
                const char* state = plane->wing ? userkey::kWingState : userkey::kPlaneState;
                const char* level = plane->wing ? userkey::kWingEvolveLevel : userkey::kPlaneEvolveLevel;
                user->setBoolUserInfo(userKeyFor(state, plane->number).c_str(), true);
                user->setIntegerUserInfo(userKeyFor(level, plane->number).c_str(), 0);
            }
            break;
    }
}
