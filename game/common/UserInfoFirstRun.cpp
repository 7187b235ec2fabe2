// The values a new player starts with, written once by UserInfo::init.
#include <span>

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/UserDefault.h"

namespace {

// The kind selects the typed setter. TrueForFirstOnly ignores the entry's number and looks at the
// group number instead: true for 0, false for the rest.
enum class Kind { Bool, Int, Float, String, TrueForFirstOnly };

// A String entry must have a text, because the setter builds a std::string from it; the other
// kinds leave it null and use the number.
struct FirstRunKey {
    const char* key;
    Kind kind;
    int number;        // Bool, Int and Float values
    const char* text;  // String values
};

// A run of keys written in order; numbered groups write all their keys for number 0, then for
// number 1, and so on.
struct FirstRunGroup {
    std::span<const FirstRunKey> keys;
    int numbers;  // 0: plain keys
};

constexpr FirstRunKey kSound[] = {
    {userkey::kBgMusicEnable, Kind::Bool, 1, nullptr},
    {userkey::kEffectMusicEnable, Kind::Bool, 1, nullptr},
};
// Written for each plane type, so plane 0 starts owned and planes 1-3 do not. The evolution stage
// of 0 lasts only for plane 0: readUserData raises it to 1 for planes not owned.
constexpr FirstRunKey kPlanes[] = {
    {userkey::kPlaneState, Kind::TrueForFirstOnly, 0, nullptr},
    {userkey::kPlaneEnchantLevel, Kind::Int, -1, nullptr},
    {userkey::kPlaneEvolveLevel, Kind::Int, 0, nullptr},
};
constexpr FirstRunKey kWings[] = {
    {userkey::kWingState, Kind::TrueForFirstOnly, 0, nullptr},
    {userkey::kWingEnchantLevel, Kind::Int, -1, nullptr},
    {userkey::kWingEvolveLevel, Kind::Int, 0, nullptr},
};
// The lives and the two bonus counts repeat the fallback values in UserInfo.cpp; change them
// together, or a new player and a store lacking the key would start differently.
constexpr FirstRunKey kWallet[] = {
    {userkey::kSelectPlane, Kind::Int, 0, nullptr},
    {userkey::kSelectWing, Kind::Int, 0, nullptr},
    {userkey::kBishaNum, Kind::Int, 5, nullptr},
    {userkey::kCibaoNum, Kind::Int, 5, nullptr},
    {userkey::kGoldNum, Kind::Int, 3000, nullptr},
    {userkey::kEnergyNum, Kind::Int, 1000, nullptr},
    {userkey::kDiamondNum, Kind::Int, 200, nullptr},
    {userkey::kStaminaNum, Kind::Int, 100, nullptr},
    {userkey::kLifeNum, Kind::Int, 2, nullptr},
    {userkey::kStaminaSaveTime, Kind::Int, 0, nullptr},
    {userkey::kGanenShowState, Kind::Int, 0, nullptr},
    {userkey::kGanenBuy, Kind::Bool, 0, nullptr},
    {userkey::kShouchongBuy, Kind::Bool, 0, nullptr},
    {userkey::kPayTotal, Kind::Float, 0, nullptr},
    {userkey::kHighestLevel, Kind::Int, 0, nullptr},
    {userkey::kLaserBonusCount, Kind::Int, 2, nullptr},
    {userkey::kMeteorBonusCount, Kind::Int, 2, nullptr},
};
// No mission of the stage met.
constexpr FirstRunKey kStars[] = {
    {userkey::kLevelStar, Kind::String, 0, "0|0|0"},
};
constexpr FirstRunKey kLock[] = {
    {userkey::kOpenLock, Kind::Bool, 0, nullptr},
};
// Each record is kept per tier, so these keys are written once for every challenge tier.
constexpr FirstRunKey kChallenge[] = {
    {userkey::kChallengeHighest, Kind::Int, 0, nullptr},
    {userkey::kChallengeGameTime, Kind::Int, 0, nullptr},
    {userkey::kChallengeCombo, Kind::Int, 0, nullptr},
    {userkey::kChallengeGetGem, Kind::Int, 0, nullptr},
    {userkey::kChallengeKillEnemy, Kind::Int, 0, nullptr},
};
constexpr FirstRunKey kProfile[] = {
    {userkey::kBraidFirstAppear, Kind::Bool, 1, nullptr},
    {userkey::kPushGoddessLastState, Kind::Int, 0, nullptr},
    {userkey::kPushGoddessLastTime, Kind::Int, 0, nullptr},
    {userkey::kNewbieHighest, Kind::Int, 0, nullptr},
    {userkey::kPrimaryHighest, Kind::Int, 0, nullptr},
    {userkey::kMidHighest, Kind::Int, 0, nullptr},
    {userkey::kAdvanceHighest, Kind::Int, 0, nullptr},
    {userkey::kUserName, Kind::String, 0, ""},
    {userkey::kUserId, Kind::Int, 0, nullptr},
    {userkey::kBagCount, Kind::Int, 0, nullptr},
    {userkey::kBagSize, Kind::Int, 45, nullptr},
    {userkey::kPowerHighest, Kind::Int, 100, nullptr},
    {userkey::kGameVersion, Kind::String, 0, ""},
    {userkey::kTutorialStep, Kind::Int, -50, nullptr},
};

// Matches the challenge tiers 0-3 that UserInfo::challengeTier can hold.
constexpr int kChallengeTiers = 4;

// A new key belongs in the table whose repeat count fits it. The count must cover every index read
// later: loading asks for plane states 0-3, for instance, which kPlaneTypes provides.
constexpr FirstRunGroup kFirstRun[] = {
    {kSound, 0},
    {kPlanes, UserInfo::kPlaneTypes},
    {kWings, UserInfo::kPlaneTypes},
    {kWallet, 0},
    {kStars, UserInfo::kCampaignStages},
    {kLock, 0},
    {kChallenge, kChallengeTiers},
    {kProfile, 0},
};

}  // namespace

// Goes through the same setters as normal play. The batch object lives until the function returns,
// so the kInit flag at the end belongs to the same transaction as the values it vouches for.
void UserInfo::writeFirstRunValues() {
    // One transaction: all the values or none, for the cost of one commit.
    engine::UserDefault::Batch firstRun;
    // The key is passed separately from the entry because in a numbered group entry.key is only
    // the base from which userKeyFor makes the real key.
    auto write = [this](const FirstRunKey& entry, const char* key, int number) {
        switch (entry.kind) {
            case Kind::Bool: setBoolUserInfo(key, entry.number != 0); break;
            case Kind::TrueForFirstOnly: setBoolUserInfo(key, number == 0); break;
            case Kind::Int: setIntegerUserInfo(key, entry.number); break;
            case Kind::Float: setFloatUserInfo(key, static_cast<float>(entry.number)); break;
            case Kind::String: setStringUserInfo(key, entry.text); break;
        }
    };
    for (const FirstRunGroup& group : kFirstRun) {
        // Plain groups pass number 0, which matters only to TrueForFirstOnly: such an entry in a
        // plain group would be written as true.
        if (group.numbers == 0) {
            for (const FirstRunKey& entry : group.keys) write(entry, entry.key, 0);
            continue;
        }
        // For planes this writes state, enchant level and evolution stage of plane 0, then the
        // same three for plane 1. The built key needs to last only until write returns.
        for (int n = 0; n < group.numbers; ++n) {
            for (const FirstRunKey& entry : group.keys) write(entry, userKeyFor(entry.key, n).c_str(), n);
        }
    }
    // Marked done only after every value is in, so a first run cut short is redone in full.
    setBoolUserInfo(userkey::kInit, true);
}
