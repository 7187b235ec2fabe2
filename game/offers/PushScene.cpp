/*
 * Builds the overlay scenes, pushes them on the director's stack and carries the player's answer
 * back to the battle. For an offer, the layer's init opens it through PushManager and sets a close
 * callback, which leads to one of the buy or give-up methods and on to endOverlay. The pause
 * overlay needs no offer: its touch listener calls onTouchBegan, which ends it directly. The
 * `scenePushed` flag is shared by all of them and decides whether a request or a close is still
 * valid.
 */
#include "offers/PushScene.h"

#include "common/LayoutLookup.h"
#include "engine/2d/Scene.h"
#include "engine/action/Scale.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/Button.h"
#include "offers/PushManager.h"

namespace {

constexpr const char* kHelpBoxButton = "Button_1";

// The running scene drawn once into a picture of the visible size, centred on it.
engine::RenderTexture* battleSnapshot() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::RenderTexture* snapshot =
        engine::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
    if (snapshot == nullptr) return nullptr;
    snapshot->setPosition(visible.width / 2.f, visible.height / 2.f);
    snapshot->begin();
    // Visiting the scene between begin() and end() sends its drawing into the texture instead of
    // the screen. With no running scene the picture stays empty.
    if (engine::Scene* running = director->getRunningScene()) snapshot->visit(running);
    snapshot->end();
    return snapshot;
}

template <class T>
T* createLayer() {
    return engine::makeAutoreleased<T>();
}

// The offer's close callback: a purchase ends the overlay through `buy`, a close through
// `giveUp`.
PushManager::CloseCallback endOverlayWith(void (PushScene::*buy)(), void (PushScene::*giveUp)()) {
    // Only the two method pointers are captured. The service is looked up when the offer closes,
    // so the callback holds no pointer to an instance that destroyInstance() has released; a new
    // instance has its flag down and ignores the call.
    return [buy, giveUp](bool bought) {
        PushScene* overlays = PushScene::getInstance();
        (overlays->*(bought ? buy : giveUp))();
    };
}

}  // namespace

PushScene::DaojuLayer* PushScene::DaojuLayer::create() { return createLayer<DaojuLayer>(); }

bool PushScene::DaojuLayer::init() {
    if (!engine::Layer::init()) return false;
    // The snapshot goes in before the dim layer and the offer, so the battle picture lies at the
    // bottom. Without a snapshot the overlay still works, on an empty background.
    if (engine::RenderTexture* snapshot = battleSnapshot()) addChild(snapshot);
    layout::addDimLayer(this, kOfferDimOpacity, 0);
    PushManager* offers = PushManager::getInstance();
    offers->showConsumablesGift(PushScene::getInstance()->getDaojuKind(), this, 0, false, false);
    offers->setPushCloseCallBack(endOverlayWith(&PushScene::doDaojuBuy, &PushScene::doDaojuGiveup));
    return true;
}

PushScene::TuhaoLayer* PushScene::TuhaoLayer::create() { return createLayer<TuhaoLayer>(); }

bool PushScene::TuhaoLayer::init() {
    if (!engine::Layer::init()) return false;
    layout::addDimLayer(this, kOfferDimOpacity, 0);
    PushManager* offers = PushManager::getInstance();
    // `force` is false here, so the configuration switch decides whether a pack opens.
    offers->pushFunc_tuhao(this, 0, false, false, false);
    // Only a pack opened here gets the overlay's callback: with the gate shut, the callback
    // still belongs to whatever pop-up was open before.
    offerOpened = offers->hasOpenPopup() && offers->getOpenPopup()->getParent() == this;
    // A layer without an offer still counts as initialised; doPushTuhao asks hasOffer() and drops
    // it.
    if (!offerOpened) return true;
    offers->setPushCloseCallBack(endOverlayWith(&PushScene::doTuhaoBuy, &PushScene::doTuhaoGiveup));
    return true;
}

PushScene* PushScene::getInstance() {
    if (!s_instance) s_instance = new PushScene();
    return s_instance;
}

void PushScene::destroyInstance() {
    // Anything that still holds the node keeps it; the service is new from now on.
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

engine::Scene* PushScene::daojuScene() {
    engine::Scene* scene = engine::Scene::create();
    if (DaojuLayer* layer = DaojuLayer::create()) scene->addChild(layer);
    return scene;
}

engine::Scene* PushScene::tuhaoScene() {
    engine::Scene* scene = engine::Scene::create();
    if (TuhaoLayer* layer = TuhaoLayer::create()) scene->addChild(layer);
    return scene;
}

void PushScene::doPushDaoju(int kind, Callback buy, Callback giveUp) {
    // An ignored request also drops its callbacks: neither of them will run.
    if (scenePushed) return;
    scenePushed = true;
    // Must be set before daojuScene(), because the layer's init reads the kind back through
    // getDaojuKind().
    daojuKind = kind;
    // The scene is built before it is pushed, so the battle is still the running scene when the
    // layer takes its snapshot.
    engine::Director::getInstance()->pushScene(daojuScene());
    daojuBuy = std::move(buy);
    daojuGiveup = std::move(giveUp);
}

void PushScene::doPushTuhao(Callback buy, Callback giveUp) {
    if (scenePushed) return;
    scenePushed = true;
    engine::Scene* scene = engine::Scene::create();
    // The layer is created here and not through tuhaoScene(), which returns only the scene and
    // gives no way to ask hasOffer().
    TuhaoLayer* layer = TuhaoLayer::create();
    if (layer != nullptr) scene->addChild(layer);
    if (layer == nullptr || !layer->hasOffer()) {
        // Nothing on the overlay could end it: give up at once and show none.
        scenePushed = false;
        // The argument is called directly and never stored, so a refused offer leaves no callback
        // behind.
        if (giveUp) giveUp();
        return;
    }
    engine::Director::getInstance()->pushScene(scene);
    tuhaoBuy = std::move(buy);
    tuhaoGiveup = std::move(giveUp);
}

engine::Scene* PushScene::pauseScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::RenderTexture* snapshot = battleSnapshot();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kPauseDimOpacity}, visible.width,
                                           visible.height);
    dim->setPosition(0.f, 0.f);
    // The picture is a child of the clear layer, which adds no tint and serves as the node the
    // touch listener is bound to.
    if (snapshot != nullptr) dim->addChild(snapshot);
    scene->addChild(dim);
    auto* touch = engine::EventListenerTouchOneByOne::create();
    // Swallowing takes effect because onTouchBegan returns true: a claimed touch does not go on to
    // listeners of lower priority.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    dim->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, dim);
    return scene;
}

void PushScene::doPauseScene(Callback resume, int mode) {
    if (scenePushed) return;
    scenePushed = true;
    engine::Scene* scene = pauseScene();
    engine::Director::getInstance()->pushScene(scene);
    resumeCallback = std::move(resume);
    // The overlay is already pushed at this point; other modes only go without the help box.
    if (mode != kModeHelpBox) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* box = engine::LayoutReader::createNode(kHelpBoxFile);
    box->setPosition(visible.width / 2.f, visible.height / 2.f);
    scene->addChild(box);
    if (auto* button = engine::ui::seek<engine::ui::Button>(box, kHelpBoxButton))
        button->setVisible(false);
    // The box starts at zero width and full height, so it unfolds sideways: after 0.1 of the 0.2
    // seconds it is half as wide as at the end.
    box->setScaleX(0.f);
    box->setScaleY(1.f);
    box->runAction(engine::ScaleTo::create(kHelpBoxOpenSeconds, 1.f));
}

bool PushScene::onTouchBegan(engine::Touch*, engine::Event*) {
    scenePushed = false;
    if (resumeCallback) {
        // The function runs from a local, so nothing done during the call can overwrite it while
        // it executes. The explicit null is needed because a moved-from std::function has no
        // specified content.
        Callback resume = std::move(resumeCallback);
        resumeCallback = nullptr;
        resume();
    }
    engine::Director::getInstance()->popScene();
    return true;
}

void PushScene::endOverlay(Callback& callback) {
    // A second close of the same overlay finds the flag down and stops here, so the scene is
    // popped once.
    if (!scenePushed) return;
    scenePushed = false;
    if (callback) {
        Callback run = std::move(callback);
        // Only the callback that runs is emptied; its counterpart stays stored until the next push
        // of the same overlay replaces it.
        callback = nullptr;
        run();
    }
    engine::Director::getInstance()->popScene();
}

void PushScene::doDaojuBuy() { endOverlay(daojuBuy); }
void PushScene::doDaojuGiveup() { endOverlay(daojuGiveup); }
void PushScene::doTuhaoBuy() { endOverlay(tuhaoBuy); }
void PushScene::doTuhaoGiveup() { endOverlay(tuhaoGiveup); }
