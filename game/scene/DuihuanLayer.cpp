/*
 * Runs the exchange-code box in two stages. init only registers what has to be loaded; the touch
 * barrier, the dimming and the layout are made in loadFinishCallBack, so codeField is null until
 * then. Redeeming reads the field, hands the code over and removes the box without waiting for an
 * answer.
 */
#include "scene/DuihuanLayer.h"

#include "bridge/JavaRequests.h"
#include "common/TextEncoding.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace {

constexpr int kExpectedLoads = 1;
constexpr uint8_t kDimOpacity = 90;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;

void toast(const char* text) { systemToast(GBKToUTF8(text)); }

}  // namespace

bool DuihuanLayer::init() {
    if (!LayerBase::init()) return false;
    // Set ahead of setSearchPath, since that call is what leads to the box being built.
    setNum(kExpectedLoads);
    setSearchPath(kFolder);
    addReource(RESOURCE_SHEET, kSheetFile);
    return true;
}

void DuihuanLayer::loadFinishCallBack() {
    // Claiming each touch that begins here and swallowing it keeps the screen underneath from
    // reacting while the box is open.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, visible.width,
                                           visible.height);
    dim->setPosition(0.f, 0.f);
    addChild(dim, kDimZOrder);

    engine::LayoutNode* layout = engine::LayoutReader::createNode(kLayoutFile);
    layout->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(layout, kLayoutZOrder);
    // The timeline is attached to the layout first and then played once from frame 0, without
    // looping.
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    layout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    if (auto* close = engine::ui::seek<engine::ui::Button>(layout, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { closeClickEvent(sender); });
    if (auto* redeem = engine::ui::seek<engine::ui::Button>(layout, kRedeemButton))
        redeem->addClickEventListener([this](engine::Ref* sender) { duihuanClickEvent(sender); });
    codeField = engine::ui::seek<engine::ui::TextField>(layout, kCodeField);
}

void DuihuanLayer::closeClickEvent(engine::Ref*) { removeFromParentAndCleanup(true); }

// A missing field counts as an empty code. That case returns early and leaves the box open for
// another try, while the other two outcomes, sent or no log-in, both close it. Removal comes last
// because it can destroy the box.
void DuihuanLayer::duihuanClickEvent(engine::Ref*) {
    const std::string code = codeField != nullptr ? codeField->getString() : std::string();
    if (code.empty()) {
        toast(kNoCodeToast);
        return;
    }
    if (getServerLogInState())
        duiHuanEvent(code);
    else
        toast(kNoNetworkToast);
    removeFromParentAndCleanup(true);
}
