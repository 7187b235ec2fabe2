/*
 * Keeps the player's data in two places: named keys in the settings store, and member copies that
 * the running game reads. The first getInstance() call writes first-run values if needed and loads
 * the saved ones, so credits arriving early add to real totals. Later, readUserData loads them
 * again, resets the session values and derives the rest from both: selected planes, consumer
 * group, offer switch and gift state. Changes go through the key setters, which write and flush,
 * while methods such as addUserGold update the member first and then store the same number.
 * Selection of fighters and wing planes shares one routine that looks up level rows by tag.
 */
#include "common/UserInfo.h"

#include "common/SaturatingMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "bridge/JavaRequests.h"
#include "common/File/JsonSave.h"
#include "common/TextHelpers.h"
#include "common/TimeHelpers.h"
#include "common/Upgrade.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/Value.h"
#include "scene/PlaneLevelUpLogicManager.h"

namespace {

UserInfo* s_instance = nullptr;

// Wing planes use the level-up tags after the four fighters.
constexpr int kWingTagOffset = 4;

// Values readUserData starts the memory state with.
constexpr int kDefaultLives = 2;
// Stands in only when the bonus count keys are missing from the store; a stored 0 stays 0.
constexpr int kDefaultBonusRuns = 2;
// Index 0 holds the price of plane 1, since plane 0 has no price here; plane 3 is at index 2.
constexpr std::array<int, UserInfo::kPricedPlanes> kDefaultPlanePrices = {88, 168, 688};
constexpr std::array<int, UserInfo::kPricedPlanes> kDefaultWingPrices = {58, 128, 168};
constexpr float kBarrageInterval = 0.1f;
constexpr const char* kDefaultGameVersion = "1.0.0";
constexpr const char* kShenmiStartText = "00:00:00";
// The offer switch needs the fourth stage reached ("highestLevle" above 2).
constexpr int kLevelAllowAbove = 2;
// Offer push configuration: the pay-total bounds of consumer groups 0 and 1.
constexpr int kGroupBoundField0 = 0;
// Both bounds are inclusive: a total equal to a bound still falls in the lower group.
constexpr int kGroupBoundField1 = 1;
// "ganen_show_state" advances 0 -> 1 -> 2 at each load and then stays.
constexpr int kGanenFirstLoad = 0;
constexpr int kGanenSecondLoad = 1;

// Used both as the value for a missing allowance key at load and as the full allowance that
// updateRuolianwang restores.
constexpr int kInvitationGold = 1000;

// Server switch codes.
constexpr int kSwitchAllowPush = 1000;
constexpr int kSwitchAllowBuyConfirmation = 1001;
constexpr const char* kSwitchSeparator = ",";

// The festival runs from 19 to 25 June (month index 5).
constexpr int kFestivalMonth = 5;
constexpr int kFestivalFirstDay = 19;
constexpr int kFestivalLastDay = 25;
constexpr float kFestivalBonusPay = 60.f;
constexpr int kFestivalBonusMultiple = 3;
constexpr int kFestivalNoBonusMultiple = 1;

// Chosen: the store is the engine's settings store; each setter flushes it.
engine::UserDefault* store() {
    // Asked for each time: the store may have been reopened under another writable path.
    return engine::UserDefault::getInstance();
}

}  // namespace

// The pointer is set before init() and the loading run, so anything they call that asks for the
// store gets this object instead of starting a second creation.
UserInfo* UserInfo::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new UserInfo();
        s_instance->init();
        // Whatever runs before the title screen (a purchase result, a reward, the host's stage
        // path) adds to and reads the saved values, never to zeros.
        s_instance->loadSavedValues();
    }
    return s_instance;
}

void UserInfo::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The kInit flag decides whether this is a new player. Since writeFirstRunValues sets it last, a
// launch that finds it unset writes the complete set again.
bool UserInfo::init() {
    if (!getboolKeyInfo(userkey::kInit)) writeFirstRunValues();
    challengeTier = 0;
    gameMode = 0;
    return true;
}

void UserInfo::setBoolUserInfo(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void UserInfo::setIntegerUserInfo(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void UserInfo::setFloatUserInfo(const char* key, float value) {
    store()->setFloatForKey(key, value);
    store()->flush();
}

void UserInfo::setStringUserInfo(const char* key, const std::string& value) {
    store()->setStringForKey(key, value);
    store()->flush();
}

bool UserInfo::getboolKeyInfo(const char* key) { return store()->getBoolForKey(key); }
int UserInfo::getIntegerKeyInfo(const char* key) { return store()->getIntegerForKey(key); }
float UserInfo::getFloatKeyInfo(const char* key) { return store()->getFloatForKey(key); }
std::string UserInfo::getStringKeyInfo(const char* key) { return store()->getStringForKey(key); }

// Runs at creation and again from readUserData, so the second run replaces whatever memory holds
// in these fields with the stored values. A value changed only in memory, as setPayTotal does, is
// lost then.
void UserInfo::loadSavedValues() {
    chufaLearn = getboolKeyInfo(userkey::kChufaLearn);
    jiaoxueJindu = getIntegerKeyInfo(userkey::kTutorialStep);
    curLevel = getIntegerKeyInfo(userkey::kHighestLevel);
    diamondNum = getIntegerKeyInfo(userkey::kDiamondNum);
    goldNum = getIntegerKeyInfo(userkey::kGoldNum);
    energyNum = getIntegerKeyInfo(userkey::kEnergyNum);
    bishaNum = getIntegerKeyInfo(userkey::kBishaNum);
    cibaoNum = getIntegerKeyInfo(userkey::kCibaoNum);
    // A missing key gives 2 lives; the plain getter used for the other counters has no such
    // fallback.
    lifeNum = store()->getIntegerForKey(userkey::kLifeNum, kDefaultLives);
    preDengluYear = getIntegerKeyInfo(userkey::kPreDengluYear);
    preDengluDay = getIntegerKeyInfo(userkey::kPreDengluDay);
    preJinruYear = getIntegerKeyInfo(userkey::kPreJinruYear);
    preJinruDay = getIntegerKeyInfo(userkey::kPreJinruDay);
    // The daily-task day is not read from a key of its own; it starts from the day of the last
    // first entry.
    dailyTaskDay = preJinruDay;
    gameVerson = store()->getStringForKey(userkey::kGameVersion, kDefaultGameVersion);
    duanwuPay = getFloatKeyInfo(userkey::kDuanwuPay);
    // The store holds the total as a float while memory keeps an int, so the consumer group is
    // chosen from a whole number.
    payTotal = saturatingInt(getFloatKeyInfo(userkey::kPayTotal));
    for (int n = 0; n < kCampaignStages; ++n)
        isJinruLevel[static_cast<size_t>(n)] = getboolKeyInfo(userKeyFor(userkey::kIsJinruLevel, n).c_str());
}

// Order matters here: the saved values are loaded first because the consumer group below needs
// payTotal, and the session fields after them are put back to start values whatever they held
// before.
void UserInfo::readUserData() {
    netServerLogIn();
    zhuzhanSelected = false;
    loadSavedValues();
    resetJiaoXueData();
    levelTiliCost = 0;

    battleSeconds = 0;
    challengeStage = 0;
    challengeTier = 0;
    reviveOfferCount = 0;
    winSignalled = false;
    laserTrapLevel = 0;
    meteorShowerLevel = 0;
    planePrice = kDefaultPlanePrices;
    wingPrice = kDefaultWingPrices;

    gameMode = 0;
    allowShowBraidGate = false;
    showLanchingAnim = false;
    simType = false;
    allowShowPush = false;
    // Purchase confirmation starts on and offers start off; both hold until
    // setGameSwitchFromServer or a setter replaces them.
    allowShowBuyConfirmation = true;
    channelType = 0;
    showTsStageTuhao = false;
    curMapID = 0;
    keyEventCount = 0;
    keyEventLastNum = 0;
    serverDate.clear();
    serverDay.clear();
    activitySwitchDuanwu = false;
    duanwuLayerShow = true;

    // Planes not owned show their full form: evolution stage 1.
    for (int n = 0; n < kPlaneTypes; ++n) {
        // Only planes without the owned flag are touched, so the stored stage of an owned plane
        // survives every load.
        if (!getboolKeyInfo(userKeyFor(userkey::kPlaneState, n).c_str()))
            setIntegerUserInfo(userKeyFor(userkey::kPlaneEvolveLevel, n).c_str(), 1);
    }
    for (int n = 0; n < kPlaneTypes; ++n) {
        if (!getboolKeyInfo(userKeyFor(userkey::kWingState, n).c_str()))
            setIntegerUserInfo(userKeyFor(userkey::kWingEvolveLevel, n).c_str(), 1);
    }

    // A stored selection outside 0-3 is refused by the setter, which leaves the members as they
    // were.
    setCurPlaneInfo(getIntegerKeyInfo(userkey::kSelectPlane));
    setCurWingInfo(getIntegerKeyInfo(userkey::kSelectWing));

    // Reads with a default and writes the result back, so a store without the key gains it with 2,
    // while an existing count is rewritten unchanged.
    setIntegerUserInfo(userkey::kLaserBonusCount,
                       store()->getIntegerForKey(userkey::kLaserBonusCount, kDefaultBonusRuns));
    setIntegerUserInfo(userkey::kMeteorBonusCount,
                       store()->getIntegerForKey(userkey::kMeteorBonusCount, kDefaultBonusRuns));

    tuhaoPushInterval = 0;
    shenmiOpen = true;
    shenmiStartTime = static_cast<int>(_GetSystemTimeLong());
    shenmiTimeText = kShenmiStartText;

    // With bounds of 10 and 50, for example, a total of 10 gives group 0, 50 gives group 1 and 51
    // gives group 2.
    const _PushConfigInfo push = getPushConfigInfo();
    if (payTotal <= push.values[kGroupBoundField0]) {
        gonsumerGroups = 0;
    } else if (payTotal <= push.values[kGroupBoundField1]) {
        gonsumerGroups = 1;
    } else {
        gonsumerGroups = 2;
    }

    // The stored level counts from 0, so 3 means the fourth stage and switches this on, while 2
    // does not. It is worked out at load and does not follow later progress by itself.
    isLevelAllow = getIntegerKeyInfo(userkey::kHighestLevel) > kLevelAllowAbove;
    refreshJizuGiftState();

    // Written with a flush like every other write, so the step is durable at once.
    int ganen = getIntegerKeyInfo(userkey::kGanenShowState);
    // A stored 0 becomes 1 on this load and 2 on the next; any other value is left alone.
    if (ganen == kGanenFirstLoad || ganen == kGanenSecondLoad) setIntegerUserInfo(userkey::kGanenShowState, ganen + 1);

    barrageInterval = kBarrageInterval;

    setIntegerUserInfo(userkey::kYaoqingGoldAble, store()->getIntegerForKey(userkey::kYaoqingGoldAble, kInvitationGold));
}

// The range check comes first because the type is used to build keys and a level-up tag. Where the
// assertion does not stop the program, the return keeps the current selection.
void UserInfo::setCurPlaneInfo(int type) {
    if (type < 0 || type >= kPlaneTypes) {
        ENGINE_ASSERT(false, "plane data get fail!  UserInfo::setCurPlaneInfo");
        return;
    }
    selectPlaneOrWing(type, false);
}

void UserInfo::setCurWingInfo(int type) {
    if (type < 0 || type >= kPlaneTypes) {
        ENGINE_ASSERT(false, "plane data get fail!  UserInfo::setCurWingInfo");
        return;
    }
    selectPlaneOrWing(type, true);
}

// The references pick the fighter or the wing members once, so a single body serves both. Wing
// tags follow the fighters': wing 2 is looked up as tag 6, fighter 2 as tag 2. Type 0 counts as
// owned when its key is missing, the other types do not.
void UserInfo::selectPlaneOrWing(int type, bool wing) {
    int& curType = wing ? curWingType : curPlaneType;
    bool& curOwned = wing ? curWingOwned : curPlaneOwned;
    int& curLevelOfPlane = wing ? curWingLevel : curPlaneLevel;
    int& curEvolve = wing ? curWingEvolve : curPlaneEvolve;
    const int tag = wing ? type + kWingTagOffset : type;

    curType = type;
    curOwned = store()->getBoolForKey(userKeyFor(wing ? userkey::kWingState : userkey::kPlaneState, type).c_str(),
                                      type == 0);

    // An owned plane stands on its current row; one not owned shows its last row (full form).
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    const JsonReader::planeLevelUpData* row = curOwned ? levels->getCurPlaneObj(tag) : levels->getMaxObjByPlaneType(tag);
    // A level-up table without this plane (reported by the manager) keeps the level and stage
    // shown before.
    if (row == nullptr) return;
    curLevelOfPlane = row->level;
    // An owned plane's stage is worked out from its row by the manager; the full-form row of one
    // not owned gives its stage directly.
    curEvolve = curOwned ? PlaneLevelUpLogicManager::evolutionStageOf(*row) : row->evolutionStage;
}

// A negative amount spends: 3000 gold with -500 stores 2500. The balance is not checked here.
void UserInfo::addUserGold(int amount) {
    goldNum = saturatingSum(goldNum, amount);
    setIntegerUserInfo(userkey::kGoldNum, goldNum);
}

void UserInfo::addUserEnergy(int amount) {
    energyNum = saturatingSum(energyNum, amount);
    setIntegerUserInfo(userkey::kEnergyNum, energyNum);
}

void UserInfo::addUserDiamond(int amount) {
    diamondNum = saturatingSum(diamondNum, amount);
    setIntegerUserInfo(userkey::kDiamondNum, diamondNum);
}

// The list replaces both switches as a whole: a code that is absent turns its switch off. "1001"
// leaves confirmation on and offers off, even if offers were allowed before. The first argument is
// only logged.
void UserInfo::setGameSwitchFromServer(const char* a, const char* b) {
    engine::log("UserInfo::setGameSwitchFromServer: %s, %s", a ? a : "", b ? b : "");
    bool push = false;
    bool confirmation = false;
    for (const std::string& piece : split(b ? b : "", kSwitchSeparator)) {
        // Read as atoi reads it, without its overflow behaviour.
        int code = engine::Value(piece).asInt();
        push = push || code == kSwitchAllowPush;
        confirmation = confirmation || code == kSwitchAllowBuyConfirmation;
    }
    allowShowPush = push;
    allowShowBuyConfirmation = confirmation;
}

// A report with the stored day and month changes nothing. The date is written after the allowance
// and the flag, so a reset cut short before that is repeated at the next report.
void UserInfo::updateRuolianwang(int day, int month) {
    if (day == getIntegerKeyInfo(userkey::kRuolianwangDay) && month == getIntegerKeyInfo(userkey::kRuolianwangMonth))
        return;
    setIntegerUserInfo(userkey::kYaoqingGoldAble, kInvitationGold);
    setBoolUserInfo(userkey::kRuolianwangNeedUpdate, true);
    setIntegerUserInfo(userkey::kRuolianwangDay, day);
    setIntegerUserInfo(userkey::kRuolianwangMonth, month);
}

void UserInfo::saveFriendRequest(int userId) {
    // The friend list draws a row per request: past this many (no player gets that many in one
    // launch) a notice is dropped.
    constexpr size_t kMaxPendingFriendRequests = 200;
    // With 199 pending a request is still taken; with 200 the new one is dropped and the older
    // ones stay. Repeated ids are not filtered out.
    if (friendRequests.size() >= kMaxPendingFriendRequests) {
        engine::log("friend request from %d dropped: %d are pending", userId, static_cast<int>(friendRequests.size()));
        return;
    }
    friendRequests.push_back(userId);
}

// Returns a copy, so a caller can remove requests while walking through the result.
std::list<int> UserInfo::getAllFriendRequest() {
    engine::log("------friedd:%d", static_cast<int>(friendRequests.size()));
    return friendRequests;
}

// Removes every entry with this id, so repeated requests from one user go together; an unknown id
// changes nothing.
void UserInfo::removeUserFromFirendRequestVector(int userId) { friendRequests.remove(userId); }

void UserInfo::resetJiaoXueData() {
    jiaoxueMode = JIAOXUE_MODE_GUIDED;
    jiaoxueResume = false;
    jiaoxueJindu = getIntegerKeyInfo(userkey::kTutorialStep);
}

// tm_mon counts from 0, so 5 is June, and both end days are included. readUserData turns the
// switch off, so the event stays closed until the switch is set again.
bool UserInfo::isActivityDuanwuOpening() {
    if (!activitySwitchDuanwu) return false;
    const struct tm* now = _GetSystemTimeTM();
    return now->tm_mon == kFestivalMonth && now->tm_mday >= kFestivalFirstDay && now->tm_mday <= kFestivalLastDay;
}

// Payments made while the event is closed are not counted towards the bonus.
void UserInfo::addDuanwuPay(float amount) {
    if (!isActivityDuanwuOpening()) return;
    duanwuPay += amount;
    setFloatUserInfo(userkey::kDuanwuPay, duanwuPay);
}

// A festival total of 59.5 gives 1 and 60 gives 3. Once the event closes the answer is 1 again,
// whatever the total.
int UserInfo::getDuanwuPayMultiple() {
    return isActivityDuanwuOpening() && duanwuPay >= kFestivalBonusPay ? kFestivalBonusMultiple
                                                                       : kFestivalNoBonusMultiple;
}

// Pair n lands at index n - 1, and clearing first keeps the list at three entries on repeated
// calls. Owning only pair 2 gives "0", "1", "0", so getJizuNoBuyCount returns 2.
void UserInfo::refreshJizuGiftState() {
    jizuGiftState.clear();
    for (int n = 1; n <= kJizuPairs; ++n) {
        bool both = getboolKeyInfo(userKeyFor(userkey::kPlaneState, n).c_str()) &&
                    getboolKeyInfo(userKeyFor(userkey::kWingState, n).c_str());
        jizuGiftState.emplace_back(both ? "1" : "0");
    }
}

int UserInfo::getJizuNoBuyCount() const {
    return static_cast<int>(std::count(jizuGiftState.begin(), jizuGiftState.end(), "0"));
}

// The version check inside blocks the calling thread until the text arrives or the fetch gives up;
// only the package itself comes on the downloader's worker.
void UserInfo::setGameVerson(const std::string&) { Upgrade::getInstance()->updateConfiguration(); }
