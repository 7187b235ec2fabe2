/*
 * Builds a modal text dialog and closes it along one shared path. The create function stores the
 * message and callbacks before it calls init, because init goes straight on to loadFinishCallBack,
 * which reads them to fill the text and to choose the visible buttons. Click handlers pass their
 * callback to closeWith, which ends by removing the dialog. Buttons are looked up by name at each
 * use, so one that the layout lacks is skipped.
 */
#include "scene/TipsLayer.h"

#include "common/AudioManager.h"
#include "common/TextBuf.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

constexpr const char* kCoverFrame = "tongyonganjian_kong.png";
// The cover button's picture is small; scaled by this it spans the screen.
constexpr float kCoverScale = 100.f;
constexpr uint8_t kDimOpacity = 90;
constexpr const char* kCloseNormalFrame = "common_guanbi_1.png";
constexpr const char* kClosePressedFrame = "common_guanbi_2.png";
// The close button sits this far in from the panel's top-right corner.
constexpr float kCloseInset = 35.f;
constexpr int kTextZOrder = 1;

// Click-sound settings of an ordinary effect.
constexpr bool kEffectLoop = false;
constexpr float kEffectPitch = 1.f;
constexpr float kEffectPan = 0.f;
constexpr float kEffectGain = 1.f;

// The layout's buttons are looked for anywhere below it (a real layout may keep them inside its
// panel), then as its direct children (where a lenient layout makes them).
Button* layoutButton(engine::Node* layout, const char* name) {
    if (!layout) return nullptr;
    // A node of this name that is not a Button makes the cast null, and the search goes on with
    // seek.
    if (auto* found = dynamic_cast<Button*>(layout->findDescendantByName(name))) return found;
    return engine::ui::seek<Button>(layout, name);
}

}  // namespace

TipsLayer* TipsLayer::create(const std::string& text, Callback ok, Callback cancel,
                             Callback challenge) {
    auto* dialog = new TipsLayer();
    dialog->message = text;
    dialog->okCallback = std::move(ok);
    dialog->cancelCallback = std::move(cancel);
    dialog->challengeCallback = std::move(challenge);
    // Added before init builds the rest, so the cover comes before the dim layer and the panel
    // among the dialog's children.
    Button* cover = Button::create(kCoverFrame, kCoverFrame, kCoverFrame, TextureResType::PLIST);
    cover->setName(kCoverButton);
    cover->setScale(kCoverScale);
    dialog->addChild(cover);
    // The dialog is not in the autorelease pool yet, so a failed set-up has to delete it here.
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool TipsLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void TipsLayer::loadFinishCallBack() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, visible.width,
                                           visible.height);
    dim->setPosition(0.f, 0.f);
    addChild(dim, 0);

    // Must exist before setString below: without a text buffer that call drops the message
    // silently.
    textBuf = TextBuf::create();

    layout = engine::LayoutReader::createNode(kLayoutFile);
    layout->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(layout, 0, kLayoutName);

    engine::Node* panel = engine::ui::seek<engine::Node>(layout, kPanelName);
    if (panel) {
        Button* close = Button::create(kCloseNormalFrame, kClosePressedFrame, kCloseNormalFrame,
                                       TextureResType::PLIST);
        // Not named by the layout; named here so that it can be found like the others.
        close->setName(kCloseButton);
        const engine::Size panelSize = panel->getContentSize();
        // Measured in the panel's own coordinates: a panel of 500 x 300 puts the button at 465,
        // 265.
        close->setPosition(panelSize.width - kCloseInset, panelSize.height - kCloseInset);
        close->addClickEventListener([this](engine::Ref* sender) { CloseClickEvent(sender); });
        panel->addChild(close);
    }

    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    layout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);

    if (Button* ok = layoutButton(layout, kOkButton))
        ok->addClickEventListener([this](engine::Ref* sender) { OkClickEvent(sender); });
    if (Button* cancel = layoutButton(layout, kCancelButton))
        cancel->addClickEventListener([this](engine::Ref* sender) { CanelClickEvent(sender); });
    if (Button* challenge = layoutButton(layout, kChallengeButton))
        challenge->addClickEventListener(
            [this](engine::Ref* sender) { ChuangGuangClickEvent(sender); });

    layout->addChild(textBuf, kTextZOrder);
    setString(message);

    // A std::function converts to true when it holds a target. With a challenge callback,
    // challenge shows and cancel hides; without one it is the reverse.
    setShowChuangGuan(static_cast<bool>(challengeCallback));
    // Runs after setShowChuangGuan, which would otherwise make one of the two visible again.
    // Without a cancel callback only OK stays, moved to x 0, even when a challenge callback was
    // given.
    if (!cancelCallback) {
        if (Button* challenge = layoutButton(layout, kChallengeButton)) challenge->setVisible(false);
        if (Button* ok = layoutButton(layout, kOkButton)) ok->setPositionX(0.f);
        if (Button* cancel = layoutButton(layout, kCancelButton)) cancel->setVisible(false);
    }
}

void TipsLayer::setString(const std::string& text) {
    if (textBuf) textBuf->setString(text);
}

// Leaves one of the two visible at most. Before the layout is built both lookups give null and
// nothing happens.
void TipsLayer::setShowChuangGuan(bool show) {
    if (Button* challenge = layoutButton(layout, kChallengeButton)) challenge->setVisible(show);
    if (Button* cancel = layoutButton(layout, kCancelButton)) cancel->setVisible(!show);
}

// Also finds the close button, which hangs below the layout's panel, but not the cover, which is a
// child of the dialog itself.
Button* TipsLayer::getButton(const char* name) const { return layoutButton(layout, name); }

// The callback is usually a reference to one of the dialog's own fields, so it runs before the
// dialog is removed.
void TipsLayer::closeWith(const Callback& callback) {
    // A callback may take the dialog's screen away: removed nodes live on until the frame ends.
    AudioManager::getInstance()->playEffect(kClickSound, kEffectLoop, kEffectPitch, kEffectPan,
                                            kEffectGain);
    if (callback) callback();
    removeFromParentAndCleanup(true);
}

void TipsLayer::OkClickEvent(engine::Ref*) { closeWith(okCallback); }

void TipsLayer::CanelClickEvent(engine::Ref*) { closeWith(cancelCallback); }

void TipsLayer::ChuangGuangClickEvent(engine::Ref*) { closeWith(challengeCallback); }

// An empty callback leaves just the click sound and the removal.
void TipsLayer::CloseClickEvent(engine::Ref*) { closeWith(Callback()); }
