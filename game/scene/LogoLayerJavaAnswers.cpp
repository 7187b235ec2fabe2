// The title screen's handling of the Java side's answers: exchange-code rewards, the platform
// log-in and the update prompt.
#include <algorithm>
#include <string>
#include <vector>

#include "bridge/JavaRequests.h"
#include "common/TextHelpers.h"
#include "common/TipBoxChoiceLayer.h"
#include "common/TipBoxLayer_OK.h"
#include "common/UserInfo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/platform/Value.h"
#include "scene/LogoLayer.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"

namespace {

constexpr const char* kItemSeparator = ";";
constexpr char kAmountSeparator = ':';
constexpr const char* kHeading = "Redeemed,Get Rewards：\n";
constexpr int kBoxZOrder = 1;
constexpr float kLoginToHubDelay = 0.1f;

enum ExchangeType : int { EXCHANGE_GOLD = 1, EXCHANGE_ENERGY = 2, EXCHANGE_DIAMOND = 3 };

struct ExchangeLabel {
    ExchangeType type;
    const char* label;
    void (UserInfo::*credit)(int);
    int (UserInfo::*balance)() const;
};
constexpr ExchangeLabel kExchangeLabels[] = {
    {EXCHANGE_GOLD, "    金币：", &UserInfo::addUserGold, &UserInfo::getUserGold},
    {EXCHANGE_ENERGY, "  能量：", &UserInfo::addUserEnergy, &UserInfo::getUserEnergy},
    {EXCHANGE_DIAMOND, "  钻石：", &UserInfo::addUserDiamond, &UserInfo::getUserDiamond},
};

// A code's debit takes at most what the balance holds: the balance stops at 0 (one already below
// 0 is left as it is).
int boundedDebit(int amount, int balance) { return amount < 0 ? std::max(amount, -std::max(balance, 0)) : amount; }

}  // namespace

void LogoLayer::addRewardOfExchange(const char* reward) {
    std::string message = kHeading;
    UserInfo* user = UserInfo::getInstance();
    for (const std::string& item : split(reward != nullptr ? reward : "", kItemSeparator)) {
        const size_t colon = item.find(kAmountSeparator);
        if (colon == std::string::npos) continue;
        const std::string amountText = item.substr(colon + 1);
        // Both parts as atoi reads them, without its overflow behaviour.
        const int type = engine::Value(item.substr(0, colon)).asInt();
        const int amount = engine::Value(amountText).asInt();
        for (const ExchangeLabel& entry : kExchangeLabels) {
            if (entry.type != type) continue;
            message += entry.label;
            message += amountText;
            (user->*entry.credit)(boundedDebit(amount, (user->*entry.balance)()));
        }
    }
    if (TipBoxLayer_OK* box = TipBoxLayer_OK::create(message.c_str(), nullptr)) {
        addChild(box, kBoxZOrder);
    }
}

void LogoLayer::doThe360LoginCallback() {
    leaving = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kLoginToHubDelay), engine::CallFunc::create([] {
            SceneManager::shareSceneManager()->runScene(SCENE_PLANE_SELECT, -1);
        }),
        nullptr));
}

void LogoLayer::showUpdateTheGameBox(std::string text, std::string /*second*/) {
    // The cancel callback is set (and empty) so that the box keeps its cancel button.
    if (TipsLayer* box = TipBoxChoiceLayer::create(
            text.c_str(),
            [this] {
                doUpdateTheGameOK();
                quitGame();
            },
            [] {})) {
        addChild(box, kBoxZOrder);
    }
}
