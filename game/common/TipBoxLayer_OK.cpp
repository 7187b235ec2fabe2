/*
 * Builds a modal notice in init and closes it from the OK click. create owns the box until init
 * succeeds, then hands it to the autorelease pool, so the box lives on only if the caller adds it
 * to a parent. init stacks the dimming layer below the layout and puts the message into the
 * layout's panel.
 */
#include "common/TipBoxLayer_OK.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr uint8_t kDimOpacity = 90;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 1;

}  // namespace

TipBoxLayer_OK* TipBoxLayer_OK::create(const char* text, Callback callback) {
    auto* box = new TipBoxLayer_OK();
    if (box->init(text, std::move(callback))) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool TipBoxLayer_OK::init(const char* text, Callback callback) {
    if (!LayerBase::init()) return false;
    okCallback = std::move(callback);

    // Claiming every touch in onTouchBegan and swallowing it keeps it from the screen behind.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, visible.width,
                                           visible.height);
    dim->setPosition(0.f, 0.f);
    addChild(dim, kDimZOrder);

    layoutNode = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layoutNode, kLayoutZOrder);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    layoutNode->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    // The message shown is a separate text node made below, not this child of the layout.
    layoutNode->removeChildByName(kRemovedText);

    if (auto* ok = engine::ui::seek<engine::ui::Button>(layoutNode, kOkButton))
        ok->addClickEventListener([this](engine::Ref* sender) { okClickEvent(sender); });

    // Without the panel no message is created and getMessage stays null, yet init still succeeds.
    if (engine::Node* panel = engine::ui::seek<engine::Node>(layoutNode, kPanelName)) {
        messageText = engine::ui::Text::create(text ? text : "", "", kFontSize);
        panel->addChild(messageText);
        messageText->setPosition(kTextCentreX, kTextCentreY);
        messageText->setTextAreaSize(engine::Size{kTextAreaWidth, kTextAreaHeight});
    }
    return true;
}

void TipBoxLayer_OK::okClickEvent(engine::Ref*) {
    // A callback may take the box's screen away: removed nodes live on until the frame ends.
    if (okCallback) okCallback();
    // Comes last, so the callback starts while the box is still in place; with no callback this is
    // all the click does.
    removeFromParentAndCleanup(true);
}
