#include "scene/LayerNickNameEdit.h"

#include "bridge/JavaRequests.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"

namespace {

constexpr const char* kNoName = "0";
constexpr const char* kSeparator = "|";
constexpr int kEvolvedStage = 1;

int shownLevel(int level, int evolve) {
    return evolve == kEvolvedStage ? level + LayerNickNameEdit::kEvolvedLevelOffset : level;
}

}  // namespace

LayerNickNameEdit* LayerNickNameEdit::s_instance = nullptr;

LayerNickNameEdit* LayerNickNameEdit::create() {
    LayerNickNameEdit* layer = engine::makeAutoreleased<LayerNickNameEdit>();
    if (layer != nullptr) s_instance = layer;
    return layer;
}

LayerNickNameEdit::~LayerNickNameEdit() {
    if (s_instance == this) s_instance = nullptr;
}

bool LayerNickNameEdit::init() {
    if (!engine::Layer::init()) return false;
    getRankNameFormServer();
    return true;
}

void LayerNickNameEdit::setNickNameWithRandName(const char* name) {
    fieldText = name != nullptr ? name : "";
}

std::string LayerNickNameEdit::profileText() {
    UserInfo* user = UserInfo::getInstance();
    std::string previous = user->getStringKeyInfo(userkey::kUserName);
    if (previous.empty()) previous = kNoName;
    return previous + kSeparator + std::to_string(user->curPlaneType) + kSeparator +
           std::to_string(shownLevel(user->curPlaneLevel, user->curPlaneEvolve)) + kSeparator +
           std::to_string(user->curWingType) + kSeparator +
           std::to_string(shownLevel(user->curWingLevel, user->curWingEvolve)) + kSeparator +
           std::to_string(user->getIntegerKeyInfo(userkey::kPowerHighest));
}

void LayerNickNameEdit::updateNickNameCallBack(std::string name, bool refused) {
    if (refused) {
        fieldText.clear();
        return;
    }
    updateUserInfo("", "", "", profileText());
    UserInfo::getInstance()->setStringUserInfo(userkey::kUserName, name);
    // Removal may release the last reference to this pop-up: nothing below touches it.
    removeFromParent();
}
