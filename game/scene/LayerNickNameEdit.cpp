/*
 * Runs the nickname exchange from the pop-up's side. Building it asks for a random suggestion at
 * once, and the random button asks again; setNickNameWithRandName puts a suggestion into the text
 * field. OK checks the typed text and sends it, and the pop-up then waits until
 * updateNickNameCallBack either empties the field for another try or uploads the profile, stores
 * the name and removes the pop-up. The static s_instance holds the pop-up that create built last,
 * for as long as that pop-up lives.
 */
#include "scene/LayerNickNameEdit.h"

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace {

using engine::ui::TouchEventType;

constexpr const char* kNoName = "0";
constexpr int kEvolvedStage = 1;
constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;
constexpr int kCloseZOrder = 2;
constexpr const char* kCloseNormalFrame = "common_guanbi_1.png";
constexpr const char* kClosePressedFrame = "common_guanbi_2.png";
// The close button sits this far in from the screen's top-right corner.
constexpr float kCloseInset = 35.f;

// Only an evolve value equal to kEvolvedStage adds the offset: level 5 becomes 35 with evolve 1
// and stays 5 with 0 or 2.
int shownLevel(int level, int evolve) {
    return evolve == kEvolvedStage ? level + LayerNickNameEdit::kEvolvedLevelOffset : level;
}

bool holdsSeparator(const std::string& name) {
    return name.find(LayerNickNameEdit::kProfileSeparator) != std::string::npos;
}

}  // namespace

LayerNickNameEdit* LayerNickNameEdit::s_instance = nullptr;

LayerNickNameEdit* LayerNickNameEdit::create() {
    auto* layer = new LayerNickNameEdit();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Set only after init succeeds, so a failed build leaves the previously published pop-up in
    // place, and getCurInstance does not return this one while init runs.
    s_instance = layer;
    layer->autorelease();
    return layer;
}

LayerNickNameEdit::~LayerNickNameEdit() {
    // A newer pop-up may have been published before this one is destroyed; the comparison keeps
    // its pointer from being cleared.
    if (s_instance == this) s_instance = nullptr;
}

bool LayerNickNameEdit::init() {
    if (!engine::Layer::init()) return false;
    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    engine::Node* root = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);
    if (auto* ok = layout::find<engine::ui::Button>(root, kOkButton))
        ok->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { okBtnCallBack(sender, type); });
    if (auto* random = layout::find<engine::ui::Button>(root, kRandomButton))
        random->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { nameRankBtnCallBack(sender, type); });
    textField = layout::find<engine::ui::TextField>(root, kTextField);
    auto* close = engine::ui::Button::create(kCloseNormalFrame, kClosePressedFrame, kCloseNormalFrame,
                                             engine::ui::TextureResType::PLIST);
    close->setName(kCloseButton);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    close->setPosition(visible.width - kCloseInset, visible.height - kCloseInset);
    close->addClickEventListener([this](engine::Ref* sender) { closeBtnCallBack(sender); });
    addChild(close, kCloseZOrder);
    getRankNameFormServer();
    layout::swallowTouches(this);
    return true;
}

void LayerNickNameEdit::okBtnCallBack(engine::Ref*, TouchEventType type) {
    // The listener is called for the other phases of a touch too; acting on ENDED alone makes one
    // press send one request. Without a text field in the layout there is no name to read, so OK
    // does nothing.
    if (type != TouchEventType::ENDED || textField == nullptr) return;
    const std::string name = textField->getString();
    if (name.empty()) {
        systemToast(GBKToUTF8(kBlankToast));
        return;
    }
    // The name becomes the first field of the profile upload: a separator in it would shift
    // every later field.
    if (holdsSeparator(name)) {
        systemToast(GBKToUTF8(kSeparatorToast));
        return;
    }
    updateUserNickName(name);
}

void LayerNickNameEdit::nameRankBtnCallBack(engine::Ref*, TouchEventType type) {
    if (type == TouchEventType::ENDED) getRankNameFormServer();
}

void LayerNickNameEdit::closeBtnCallBack(engine::Ref*) {
    // Removal may release the last reference to this pop-up: nothing below touches it.
    removeFromParentAndCleanup(true);
}

void LayerNickNameEdit::setNickNameWithRandName(const char* name) {
    // A null suggestion empties the field.
    if (textField) textField->setString(name != nullptr ? name : "");
}

// With no stored name, plane type 2 at level 5 with evolve 1, wing type 3 at level 4 with evolve 0
// and best power 1200, the result is "0|2|35|3|4|1200". The order of the fields is fixed, and a
// player without a name sends "0" so that the first one is not blank.
std::string LayerNickNameEdit::profileText() {
    UserInfo* user = UserInfo::getInstance();
    std::string previous = user->getStringKeyInfo(userkey::kUserName);
    if (previous.empty()) previous = kNoName;
    const std::string sep(1, kProfileSeparator);
    return previous + sep + std::to_string(user->curPlaneType) + sep +
           std::to_string(shownLevel(user->curPlaneLevel, user->curPlaneEvolve)) + sep +
           std::to_string(user->curWingType) + sep +
           std::to_string(shownLevel(user->curWingLevel, user->curWingEvolve)) + sep +
           std::to_string(user->getIntegerKeyInfo(userkey::kPowerHighest));
}

void LayerNickNameEdit::updateNickNameCallBack(std::string name, bool refused) {
    // An accepted name with a separator is not stored either: the next upload would carry it.
    if (refused || holdsSeparator(name)) {
        if (textField) textField->setString("");
        return;
    }
    // Must come before the new name is stored: profileText reads the name from UserInfo, so this
    // order is what makes the upload carry the previous name.
    updateUserInfo("", "", "", profileText());
    UserInfo::getInstance()->setStringUserInfo(userkey::kUserName, name);
    // Removal may release the last reference to this pop-up: nothing below touches it.
    removeFromParentAndCleanup(true);
}
