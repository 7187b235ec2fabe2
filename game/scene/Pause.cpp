/*
 * Pausing pushes a scene holding a PauseLayer over the battle, and resuming pops it; the paused
 * flag of the single Pause object keeps the two calls paired. The layer builds itself completely
 * in init: a picture of the scene still running, a dim layer, then the panel with its buttons.
 * Button handlers leave the overlay through Pause::doResume, so the flag and the scene stack
 * change together. They also share the layer's busy flag, which drops presses until a short timer
 * clears it.
 */
#include "scene/Pause.h"

#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "common/ClickSound.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/TipBoxLayer.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/Button.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/TipsLayer.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kDimOpacity = 180;
constexpr const char* kUnlockKey = "Pause_unlock";

// The cast gives null for a null node and for one that is not a sprite, so callers may pass lookup
// results and children unchecked.
void setAdditive(engine::Node* node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
}

// Sets the three images of a button from sprite frames that are cached.
void framesOf(Button* button, const char* normal, const char* pressed, const char* disabled) {
    if (button == nullptr) return;
    button->loadTextures(normal, pressed, disabled, engine::ui::TextureResType::PLIST);
}

// The button of a panel node: the node itself when it is one, else its first button child; in
// a lenient panel (no layout file) a button made under that name.
Button* buttonOf(engine::Node* panel, const char* name) {
    engine::Node* node = panel->findDescendantByName(name);
    if (node == nullptr) return layout::find<Button>(panel, name);
    if (auto* button = dynamic_cast<Button*>(node)) return button;
    for (engine::Node* child : node->getChildren())
        if (auto* button = dynamic_cast<Button*>(child)) return button;
    return nullptr;
}

}  // namespace

Pause* Pause::getInstance() {
    // The object comes from a plain new and is not autoreleased, so this pointer owns one
    // reference, which destroyInstance gives back.
    if (!s_instance) s_instance = new Pause();
    return s_instance;
}

void Pause::destroyInstance() {
    // Anything that still holds the node keeps it; the service is new from now on.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

engine::Scene* Pause::scene() { return sceneHolding(PauseLayer::create()); }

void Pause::doPause() {
    if (paused) return;
    // The overlay has to be built before the push, because its layer draws the director's running
    // scene into its picture. The flag is set only once the overlay exists, so a failed build
    // leaves the game unpaused and a later call can try again.
    engine::Scene* overlay = scene();
    if (overlay == nullptr) return;
    paused = true;
    engine::Director::getInstance()->pushScene(overlay);
}

void Pause::doResume() {
    if (!paused) return;
    paused = false;
    engine::Director::getInstance()->popScene();
}

bool Pause::PauseLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void Pause::PauseLayer::loadFinishCallBack() {
    busy = false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    if (engine::RenderTexture* snapshot =
            engine::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height))) {
        snapshot->setPosition(visible.width / 2.f, visible.height / 2.f);
        snapshot->begin();
        // Drawing the running scene into the texture gives a still picture of the battle. It is
        // added before the dim layer and the panel so that it lies behind them; if no texture can
        // be made, the overlay simply goes without the picture.
        if (engine::Scene* running = director->getRunningScene()) snapshot->visit(running);
        snapshot->end();
        addChild(snapshot);
    }
    layout::addDimLayer(this, kDimOpacity, 0);
    panel = layout::addCentredLayout(this, kLayout, 0);

    if (engine::Node* glow = layout::find<engine::Node>(panel, "ProjectNode_1"))
        setAdditive(layout::find<engine::Sprite>(glow, "zhujiemian_1"));

    Button* resume = buttonOf(panel, "ProjectNode_4");
    framesOf(resume, "zanting_0011_4.png", "zanting_0010_5.png", "zanting_0009_6.png");
    if (resume != nullptr) resume->addClickEventListener([this](engine::Ref* s) { btnContinueEvent(s); });

    engine::Node* sound = layout::find<engine::Node>(panel, "ProjectNode_6");
    button_1 = layout::find<Button>(sound, "button_1");
    button_2 = layout::find<Button>(sound, "button_2");
    // Both buttons share one handler because just one of them is visible at a time, chosen by
    // showSoundButton from the music setting.
    for (Button* button : {button_1, button_2})
        if (button != nullptr) button->addClickEventListener([this](engine::Ref* s) { btnSoundEvent(s); });
    showSoundButton();

    Button* hub = buttonOf(panel, "ProjectNode_7");
    engine::Node* hubNode = panel->findDescendantByName("ProjectNode_7");
    framesOf(hub, "zanting_0014_1.png", "zanting_0013_2.png", "zanting_0012_3.png");
    if (hub != nullptr) hub->addClickEventListener([this](engine::Ref* s) { btnBackMainEvent(s); });
    // The whole node is hidden, not just its button: step -36 hides the way back to the hub, step
    // -35 shows it.
    if (hubNode != nullptr && UserInfo::getInstance()->getJiaoxueJindu() < kEarlyTutorialStep) hubNode->setVisible(false);

    if (Button* buy = buttonOf(panel, "ProjectNode_8")) buy->addClickEventListener([this](engine::Ref* s) { btnBishaEvent(s); });
    if (Button* buy = buttonOf(panel, "ProjectNode_9")) buy->addClickEventListener([this](engine::Ref* s) { btnCibaoEvent(s); });
    for (const char* name : {"ProjectNode_3", "ProjectNode_2"})
        if (engine::Node* decoration = layout::find<engine::Node>(panel, name))
            for (engine::Node* child : decoration->getChildren()) setAdditive(child);
    // Hiding comes last and covers both purchase nodes and their decorations; the listeners
    // attached above stay on the buttons.
    for (const char* name : {"ProjectNode_8", "ProjectNode_3", "ProjectNode_9", "ProjectNode_2"})
        if (engine::Node* hidden = layout::find<engine::Node>(panel, name)) hidden->setVisible(false);
}

void Pause::PauseLayer::showSoundButton() {
    const bool musicOn = AudioManager::getInstance()->getBackgroundEnable();
    if (button_1 != nullptr) button_1->setVisible(musicOn);
    if (button_2 != nullptr) button_2->setVisible(!musicOn);
}

void Pause::PauseLayer::lock() {
    busy = true;
    // An earlier timer under the same key is dropped first, so that it cannot end the new lock too
    // soon.
    unschedule(kUnlockKey);
    scheduleOnce([this](float) { busy = false; }, kLockSeconds, kUnlockKey);
}

void Pause::PauseLayer::btnContinueEvent(engine::Ref*) {
    if (busy) return;
    // Popping the scene can release the last reference to this layer, and lock() still writes its
    // members afterwards, so the handler holds a reference until it returns.
    engine::RefPtr<engine::Node> keep(this);
    Pause::getInstance()->doResume();
    playClickSound();
    lock();
}

void Pause::PauseLayer::btnSoundEvent(engine::Ref*) {
    if (busy) return;
    AudioManager* audio = AudioManager::getInstance();
    audio->setBackgroundEnable(!audio->getBackgroundEnable());
    audio->setEffectEnable(!audio->getEffectEnable());
    showSoundButton();
    playClickSound();
    lock();
}

void Pause::PauseLayer::btnBackMainEvent(engine::Ref*) {
    if (busy) return;
    engine::RefPtr<engine::Node> keep(this);
    // The overlay is popped before the hub scene is started. Without this the paused flag would
    // stay set and doPause would do nothing in the next battle.
    Pause::getInstance()->doResume();
    SceneManager::shareSceneManager()->runScene(SCENE_PLANE_SELECT, -1);
    playClickSound();
    lock();
}

// The charge counter is passed by reference, so the value in memory and the one stored under the
// key change together. With 100 diamonds and 2 charges a purchase leaves 60 and 8; exactly 40
// diamonds are enough, while 39 show the refusal, change nothing and do not lock the panel.
bool Pause::PauseLayer::buyCharges(int& charges, const char* key) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getUserDiamond() < kChargePrice) {
        showTipBox(kTooFewGems, nullptr);
        return false;
    }
    user->addUserDiamond(-kChargePrice);
    charges += kChargesBought;
    user->setIntegerUserInfo(key, charges);
    showTipBox(kBought, nullptr);
    lock();
    return true;
}

void Pause::PauseLayer::btnBishaEvent(engine::Ref*) {
    if (busy) return;
    if (buyCharges(UserInfo::getInstance()->bishaNum, userkey::kBishaNum)) systemToast(kBought);
}

void Pause::PauseLayer::btnCibaoEvent(engine::Ref*) {
    if (busy) return;
    buyCharges(UserInfo::getInstance()->cibaoNum, userkey::kCibaoNum);
}

void Pause::PauseLayer::showTipBox(const char* text, std::function<void()> callback) {
    // The text goes through GBKToUTF8 before it reaches the box. When no box is created, nothing
    // is shown and the callback is dropped.
    if (TipsLayer* box = TipBoxLayer::create(GBKToUTF8(text), std::move(callback))) addChild(box, kTipZOrder);
}
