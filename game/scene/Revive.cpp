/*
 * Runs one revive offer at a time through a single service object, which holds the shown flag and
 * the battle's two callbacks, while the panel holds prices, timers and widgets. doRevive pushes
 * the panel; a button, the end of the countdown or a purchase result then leads to doResume or
 * doGiveup. Both go through finish, which clears the state, runs the chosen callback and pops the
 * scene. Because popping may free the panel, handlers copy the values they still need before
 * resuming.
 */
#include "scene/Revive.h"

#include "bridge/JavaRequests.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TextHelpers.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "offers/PushManager.h"
#include "plane/Plane.h"
#include "scene/LayerMall.h"
#include "scene/SceneHolding.h"
#include "scene/TipsLayer.h"

namespace {

using engine::ui::Button;
using engine::ui::TextAtlas;

constexpr const char* kSucceededToast = "Purchase successful！";
constexpr const char* kFailedToast = "Purchase failed！";
constexpr uint8_t kDimOpacity = 180;
constexpr const char* kCountdownKey = "Revive_countdown";
// The two timers have separate keys, so countdownTimer can stop its own without touching the bar.
constexpr const char* kBarKey = "Revive_bar";
constexpr float kCountdownInterval = 1.f;
constexpr int kTipZOrder = 1;
constexpr int kPlaneZOrder = 100;
constexpr float kPlaneScale = 0.5f;
const engine::Vec2 kUpperPlaneAt{-110.f, 105.f};
const engine::Vec2 kLowerPlaneAt{-110.f, -130.f};
const engine::Vec2 kFrameShift{235.f, -10.f};
constexpr float kPriceAboveButton = 13.f;
constexpr int kRageLevel = 4;
constexpr const char* kFramePieces[] = {"fuhuotankuang_11",      "fuhuotankuang_10",
                                        "fuhuotankuang_11_Copy", "fuhuotankuang_10_Copy",
                                        "fuhuotankuang_11_Copy_Copy", "fuhuotankuang_10_Copy_Copy"};

// Looked up anew at each use and null when the table has no such record, so callers must check it.
// The cast is unchecked and relies on the payment table holding mallData rows.
const JsonReader::mallData* ragePackRecord() {
    return static_cast<const JsonReader::mallData*>(JsonReader::GetInstance()->getDataByFileNameAndId(
        LayerMall::kPaymentTable, Revive::ReviveLayer::kRagePackRecord));
}

void addFighter(engine::Node* panel, const engine::Vec2& at, const char* movement) {
    Plane* display = Plane::create();
    if (display == nullptr) return;
    display->setPosition(at);
    display->setScale(kPlaneScale);
    display->playPlaneAnimation(movement);
    panel->addChild(display, kPlaneZOrder);
}

}  // namespace

Revive::ReviveLayer* Revive::ReviveLayer::s_curReviveLayer = nullptr;

Revive* Revive::getInstance() {
    if (!s_instance) s_instance = new Revive();
    return s_instance;
}

void Revive::destroyInstance() {
    // Anything that still holds the node keeps it; the service is new from now on.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

engine::Scene* Revive::scene() { return sceneHolding(ReviveLayer::create()); }

void Revive::doRevive(Callback resume, Callback giveUp) {
    if (shown) return;
    engine::Scene* panel = scene();
    // Leaves `shown` false and drops both callbacks without running them, so a later call can try
    // again.
    if (panel == nullptr) return;
    shown = true;
    engine::Director::getInstance()->pushScene(panel);
    resumeCallback = std::move(resume);
    giveUpCallback = std::move(giveUp);
}

// The argument is a reference to one of the two members cleared below, which is why the callback
// is moved out first.
void Revive::finish(Callback& callback) {
    if (!shown) return;
    // Cleared before the callback runs, so a second doResume or doGiveup made from inside it
    // returns at once.
    shown = false;
    Callback run = std::move(callback);
    resumeCallback = nullptr;
    giveUpCallback = nullptr;
    if (run) run();
    engine::Director::getInstance()->popScene();
}

void Revive::doResume() { finish(resumeCallback); }

void Revive::doGiveup() { finish(giveUpCallback); }

// With 0 revives bought the price is 20, with 1 it is 40, and from 2 on it stays at 80. A negative
// count is treated as 0.
int Revive::ReviveLayer::gemPriceFor(int revivesBought) {
    if (revivesBought <= 0) return 20;
    if (revivesBought == 1) return 40;
    return 80;
}

Revive::ReviveLayer::~ReviveLayer() {
    // A newer panel may already have registered itself; the test keeps this one from wiping that
    // pointer.
    if (s_curReviveLayer == this) s_curReviveLayer = nullptr;
}

bool Revive::ReviveLayer::init() {
    if (!LayerBase::init()) return false;
    s_curReviveLayer = this;
    layout::addDimLayer(this, kDimOpacity, 0);
    panel = layout::addCentredLayout(this, kLayout, 0);

    if (auto* close = layout::find<Button>(panel, "Button_2"))
        close->addClickEventListener([this](engine::Ref* s) { closeBtnTouchEvent(s); });

    countdown = kCountdownSeconds;
    countdownLabel = layout::find<TextAtlas>(panel, "AtlasLabel_7");
    if (countdownLabel != nullptr) countdownLabel->setString(_IntToString(countdown));
    bar = layout::find<engine::ui::LoadingBar>(panel, "LoadingBar_1");
    if (bar != nullptr) bar->setPercent(100.f);
    barTicksLeft = kBarTicks;
    barTicksTotal = kBarTicks;
    startTimers();

    if (auto* plain = layout::find<Button>(panel, "Button_3"))
        plain->addClickEventListener([this](engine::Ref* s) { ptFuhuoBtnTouchEvent(s); });
    // Read once, so the price shown and the price charged stay the same for the life of this
    // panel.
    gemPrice = gemPriceFor(UserInfo::getInstance()->reviveOfferCount);
    layout::setAtlasText(panel, "AtlasLabel_1", _IntToString(gemPrice));
    addFighter(panel, kUpperPlaneAt, "normal");

    ragePackButton = layout::find<Button>(panel, "Button_4");
    const JsonReader::mallData* pack = ragePackRecord();
    // Two amounts are needed because the labels below read entries 0 and 1; a shorter record hides
    // the button instead of being read past its end.
    const bool packShown = pack != nullptr && pack->amounts.size() >= 2;
    // Without the pack's record (a damaged or replaced table) there is nothing to sell.
    ENGINE_ASSERT(packShown, "ReviveLayer: payment record 16 missing or short");
    if (ragePackButton != nullptr) {
        ragePackButton->addClickEventListener([this](engine::Ref* s) { zzFuhuoBtnTouchEvent(s); });
        ragePackButton->setVisible(packShown);
    }
    if (packShown) {
        layout::setAtlasText(panel, "AtlasLabel_5", _IntToString(pack->amounts[0]));
        layout::setAtlasText(panel, "AtlasLabel_6", _IntToString(pack->amounts[1]));
    }
    ragePackPrice = kRagePackPrice;
    for (const char* name : kFramePieces)
        if (engine::Node* piece = layout::find<engine::Node>(panel, name))
            piece->setPosition(piece->getPosition() + kFrameShift);
    auto* amount = layout::find<TextAtlas>(panel, "AtlasLabel_6");
    if (packShown && amount != nullptr && ragePackButton != nullptr) {
        // Cloning the amount label gives the price the same digit style without a label of its own
        // in the layout. The clone also copies the amount's text, so that is replaced at once.
        if (auto* price = dynamic_cast<TextAtlas*>(amount->clone())) {
            price->setString(_IntToString(ragePackPrice));
            panel->addChild(price);
            price->setPosition(ragePackButton->getPositionX(), ragePackButton->getPositionY() + kPriceAboveButton);
        }
    }
    addFighter(panel, kLowerPlaneAt, "fly");
    return true;
}

// Neither countdown nor barTicksLeft is reset here, so a call after a failed purchase goes on from
// the values already reached.
void Revive::ReviveLayer::startTimers() {
    schedule([this](float dt) { countdownTimer(dt); }, kCountdownInterval, kCountdownKey);
    schedule([this](float dt) { barTimer(dt); }, kBarTickSeconds, kBarKey);
}

void Revive::ReviveLayer::countdownTimer(float) {
    --countdown;
    if (countdownLabel != nullptr) countdownLabel->setString(_IntToString(countdown));
    // Starting from 5, the label shows 4, 3, 2, 1 and 0, and the fifth tick gives up.
    if (countdown <= 0) {
        unschedule(kCountdownKey);
        Revive::getInstance()->doGiveup();
    }
}

void Revive::ReviveLayer::barTimer(float) {
    // Stops at 0 so that the percentage never turns negative. With 75 of 150 ticks left the bar
    // stands at 50 percent.
    if (barTicksLeft > 0) --barTicksLeft;
    if (bar != nullptr)
        bar->setPercent(static_cast<float>(barTicksLeft) / static_cast<float>(barTicksTotal) * 100.f);
}

void Revive::ReviveLayer::closeBtnTouchEvent(engine::Ref*) { Revive::getInstance()->doGiveup(); }

void Revive::ReviveLayer::ptFuhuoBtnTouchEvent(engine::Ref*) {
    UserInfo* user = UserInfo::getInstance();
    // Having exactly the price is enough. With too few gems the panel stays open and its timers
    // keep running.
    if (user->getUserDiamond() < gemPrice) {
        systemToast(kTooFewGems);
        return;
    }
    // A local copy, because doResume pops the scene and the panel's members may be gone
    // afterwards. Nothing below this point reads the panel.
    const int price = gemPrice;
    Revive::getInstance()->doResume();
    user->addUserDiamond(-price);
    ++user->reviveOfferCount;
}

void Revive::ReviveLayer::creditRagePack() {
    // A missing record skips only the gift; the rage below does not depend on it. The plane is
    // checked as well, since there may be no current one.
    if (const JsonReader::mallData* pack = ragePackRecord()) PushManager::getInstance()->addGift(pack);
    if (Plane* current = Plane::getCurInstance()) current->setIntensifyCount(kRageLevel, kRageSeconds, true, true);
}

void Revive::ReviveLayer::zzFuhuoBtnTouchEvent(engine::Ref*) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getUserDiamond() < ragePackPrice) {
        if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(kTooFewGems), nullptr)) addChild(box, kTipZOrder);
        return;
    }
    const int price = ragePackPrice;
    // creditRagePack is a member call made after the pop, so this reference keeps the panel alive
    // until the handler returns.
    engine::RefPtr<engine::Node> keep(this);
    Revive::getInstance()->doResume();
    user->addUserDiamond(-price);
    creditRagePack();
}

void Revive::ReviveLayer::zzBuyCallbackSucceed() {
    systemToast(kSucceededToast);
    engine::RefPtr<engine::Node> keep(this);
    creditRagePack();
    Revive::getInstance()->doResume();
}

void Revive::ReviveLayer::zzBuyCallbackFail() {
    systemToast(kFailedToast);
    startTimers();
}
