// The player data the launch reads back from the settings store: the store holds what the input
// says under the game's keys (numbers at the limits, texts of any bytes, "true" where a number is
// read and the other way round), and the game launches on it: the player data is read, the hub
// opens and then the stage map, and both run a second.
//
// Input (libFuzzer's FuzzedDataProvider): the clock's offset in minutes (2 bytes, from the end),
// then stored values, each a key (its number in kKeys and, for a numbered key, its number) and
// a value.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLaunch.h"
#include "FuzzSupport.h"
#include "common/UserInfoKeys.h"
#include "engine/base/UserDefault.h"
#include "scene/SceneManager.h"

namespace {

// Turns one input into a series of stored settings, then starts the game on top of them. The loop
// draws a key and then a value from a single provider, so what each byte means depends on what was
// drawn before it. The launch and both scene changes come after the last write and therefore meet
// the whole set at once. Game state is dropped before the first write and again after the last
// frame, so one input's settings are not meant to reach the next.
constexpr int kMaxValues = 64;
constexpr int kSceneFrames = 60;
// The numbers of numbered keys the game uses: stages, chests, planes, tasks, bag slots.
constexpr int kLastUsualNumber = 40;
// Numbers outside 0 to 40, for keys whose number is negative or as large as an int can hold.
constexpr int kNumberLimits[] = {INT_MIN, -1, INT_MAX};

// The flag decides how many bytes a key costs: keyName draws nothing more for a plain key, but a
// choice and a number for a numbered one.
struct Key {
    const char* name;
    bool numbered;  // a _%d name, or a prefix followed by a number
};

// An entry is picked by its index within the array's size, so inserting, removing or reordering
// entries changes which keys an already saved input selects.
constexpr Key kKeys[] = {
    {userkey::kInit, false},
    {userkey::kBgMusicEnable, false},
    {userkey::kEffectMusicEnable, false},
    {userkey::kPlaneState, true},
    {userkey::kPlaneEnchantLevel, true},
    {userkey::kPlaneEvolveLevel, true},
    {userkey::kWingState, true},
    {userkey::kWingEnchantLevel, true},
    {userkey::kWingEvolveLevel, true},
    {userkey::kSelectPlane, false},
    {userkey::kSelectWing, false},
    {userkey::kPlaneOneLevelUp, false},
    {userkey::kPlaneTwoLevelUp, false},
    {userkey::kPlaneThreeLevelUp, false},
    {userkey::kPlaneFourLevelUp, false},
    {userkey::kWingOneLevelUp, false},
    {userkey::kWingTwoLevelUp, false},
    {userkey::kWingThreeLevelUp, false},
    {userkey::kWingFourLevelUp, false},
    {userkey::kBishaNum, false},
    {userkey::kCibaoNum, false},
    {userkey::kLifeNum, false},
    {userkey::kGoldNum, false},
    {userkey::kEnergyNum, false},
    {userkey::kDiamondNum, false},
    {userkey::kStaminaNum, false},
    {userkey::kStaminaSaveTime, false},
    {userkey::kGanenShowState, false},
    {userkey::kGanenBuy, false},
    {userkey::kShouchongBuy, false},
    {userkey::kPayTotal, false},
    {userkey::kPushGoddessLastState, false},
    {userkey::kPushGoddessLastTime, false},
    {userkey::kHighestLevel, false},
    {userkey::kLaserBonusCount, false},
    {userkey::kMeteorBonusCount, false},
    {userkey::kLevelStar, true},
    {userkey::kOpenLock, false},
    {userkey::kIsJinruLevel, true},
    {userkey::kStateGiftLevel, true},
    {userkey::kLevelHighest, true},
    {userkey::kMessionEnter, true},
    {userkey::kMessionVictory, true},
    {userkey::kMessionLose, true},
    {userkey::kLaserTrapEnter, true},
    {userkey::kMeteorShowerEnter, true},
    {userkey::kLaserTrapVictory, true},
    {userkey::kMeteorShowerVictory, true},
    {userkey::kLaserTrapFail, true},
    {userkey::kMeteorShowerFail, true},
    {userkey::kChallengeHighest, true},
    {userkey::kChallengeGameTime, true},
    {userkey::kChallengeCombo, true},
    {userkey::kChallengeGetGem, true},
    {userkey::kChallengeKillEnemy, true},
    {userkey::kNewbieHighest, false},
    {userkey::kPrimaryHighest, false},
    {userkey::kMidHighest, false},
    {userkey::kAdvanceHighest, false},
    {userkey::kBraidFirstAppear, false},
    {userkey::kFirstLunch, false},
    {userkey::kFirstStart, false},
    {userkey::kUserName, false},
    {userkey::kUserId, false},
    {userkey::kBagCount, false},
    {userkey::kBagSize, false},
    {userkey::kBagId, true},
    {userkey::kBagNumber, true},
    {userkey::kPowerHighest, false},
    {userkey::kTaskDaily, true},
    {userkey::kTaskNormal, true},
    {userkey::kTaskAchievement, true},
    {userkey::kTaskEvent, true},
    {userkey::kTaskWeekStart, false},
    {userkey::kTaskDailyDate, true},
    {userkey::kGameVersion, false},
    {userkey::kTutorialStep, false},
    {userkey::kChufaLearn, false},
    {userkey::kChufaJiangli, false},
    {userkey::kChufaWujin, false},
    {userkey::kChufaHuanjing, false},
    {userkey::kChufaDaoju, false},
    {userkey::kChufaBomb, false},
    {userkey::kPreDengluYear, false},
    {userkey::kPreDengluDay, false},
    {userkey::kJiangpinLevel, false},
    {userkey::kPreJinruYear, false},
    {userkey::kPreJinruDay, false},
    {userkey::kDreamGiftNum, false},
    {userkey::kDuanwuPay, false},
    {userkey::kDuanwuBuyTuhao, false},
    {userkey::kYaoqingGoldAble, false},
    {userkey::kYaoqingFriend, true},
    {userkey::kRuolianwangDay, false},
    {userkey::kRuolianwangMonth, false},
    {userkey::kRuolianwangNeedUpdate, false},
    {userkey::kSendFriend, true},
    {userkey::kZhuzhanCount, true},
};

// Several texts sit just past a limit: 2147483648 is INT_MAX plus one, the twenty nines exceed 64
// bits, and 1e39 is beyond a float's largest value of about 3.4e38. Others, such as a space before
// or after the 7, 0x10 and +3, are read differently by strict and lenient number parsers.
constexpr const char* kTexts[] = {"",     "true",       "false",       "0",          "1",
                                  "-1",   "2147483647", "-2147483648", "2147483648", "99999999999999999999",
                                  "1e39", "-1e39",      "nan",         "inf",        "0.5",
                                  " 7",   "7 ",         "0x10",        "+3",         "1,2",
                                  "1|2",  "1:2;3",      "00:00:00",    "2026-01-01"};

// Builds the name under which the game would look the value up. A name containing %d is filled in
// by userKeyFor, and any other numbered name is a prefix that gets the decimal number appended, so
// -1 after a prefix gives the prefix followed by "-1".
std::string keyName(const Key& key, FuzzedDataProvider& input) {
    if (!key.numbered) return key.name;
    const int number =
        input.ConsumeBool() ? input.ConsumeIntegralInRange(0, kLastUsualNumber) : input.PickValueInArray(kNumberLimits);
    const std::string name = key.name;
    if (name.find("%d") == std::string::npos) return name + std::to_string(number);
    return userKeyFor(key.name, number);
}

// Chooses between a listed text, a whole 32-bit number and free bytes. Once the input is used up
// the draws return their lowest value, so the choice falls to the first case and the first listed
// text.
std::string value(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return input.PickValueInArray(kTexts);
        case 1:
            return std::to_string(input.ConsumeIntegral<int32_t>());
        default:
            return input.ConsumeRandomLengthString();
    }
}

}  // namespace

// libFuzzer calls this once, before the first input, so the assets are set up a single time for
// the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::overShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The largest offset is 65535 minutes, or 3932100 seconds, which moves the clock about 45 days
    // past the epoch constant. The factor 60.0 keeps the product in floating point.
    fuzz::freshEngine(1, fuzz::kEpoch + input.ConsumeIntegral<uint16_t>() * 60.0);
    fuzz::forgetGame();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The remaining bytes are checked only at the start of a round, so the last round may run dry
    // halfway and still write a value. The cap of 64 bounds the work for long inputs.
    for (int i = 0; i < kMaxValues && input.remaining_bytes() > 0; ++i) {
        const Key& key = input.PickValueInArray(kKeys);
        // The name is finished in its own statement before the value is drawn. As two arguments of
        // one call, the order of the draws would be left to the compiler, and the same input could
        // mean different things in different builds.
        const std::string name = keyName(key, input);
        store->setStringForKey(name.c_str(), value(input));
    }

    fuzz::timed("the launch's read of the player data", [] { fuzz::launchGame(); });
    // The second scene is entered while the first is still running, so leaving a scene built on
    // these settings is exercised too.
    for (SceneType scene : {SCENE_PLANE_SELECT, SCENE_STAGE_SELECT}) {
        fuzz::timed("a scene's build", [scene] { SceneManager::shareSceneManager()->runScene(scene, -1); });
        fuzz::frames(kSceneFrames);
    }

    fuzz::forgetGame();
    fuzz::endInput();
    return 0;
}
