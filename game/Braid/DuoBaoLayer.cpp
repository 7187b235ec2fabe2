#include "Braid/DuoBaoLayer.h"

#include "common/BouncyBody.h"

#include "Braid/BraidData.h"
#include "Braid/BraidGate.h"
#include "Braid/DuoBaoBoss.h"
#include "Braid/DuoBaoLaser.h"
#include "Braid/DuoBaoLaserBall.h"
#include "Braid/QTE.h"
#include "bullet/ArmatureNoLoop.h"
#include "bullet/BarrageManager.h"
#include "common/ContactListening.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "plane/Plane.h"
#include "prop/Gem.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/LayerMaps.h"
#include "scene/SceneManager.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// The edge box: category 16, bouncing the laser balls (512) off the screen edges.
constexpr int kEdgeCategory = 16;
constexpr int kEdgeMasks = 0x4200;
constexpr float kEdgeBorder = 2.f;
// The plane's hit body in this stage (2 boss, 8 enemy lasers, 64 walls, 128 shield, 512 laser
// balls, 1024 lightning ball, 4096 boss missiles, 8192 gate).
constexpr int kPlaneCategory = 1;
constexpr int kPlaneContactTest = 0x36CA;
constexpr float kRageSeconds = 5.f;
constexpr float kFlyInStep = 15.f;
constexpr float kFlyInInterval = 0.01f;
constexpr const char* kFlyInKey = "movePlaneSchedule";
constexpr const char* kUpdateKey = "layerUpdate";
constexpr const char* kPassKey = "passCallBack";
constexpr const char* kGateCloseKey = "endPlay";
constexpr float kPassSeconds = 4.f;
constexpr float kGateCloseSeconds = 3.f;

constexpr const char* kTitlePicture = "Braid/duobao_title.png";
constexpr float kTitleStop1 = 220.f;
constexpr float kTitleStop2 = 260.f;
constexpr float kTitleFastSeconds = 0.3f;
constexpr float kTitleSlowSeconds = 1.f;
constexpr float kTitleEaseRate = 2.5f;
constexpr const char* kWarningArmature = "weixiantishi";
constexpr const char* kWarningMovement = "deformation";
constexpr const char* kVictoryArmature = "tongyong_shenglitishi";
constexpr const char* kVictoryMovement = "Animation1";

constexpr std::string_view kScorePrefix = "Score\xEF\xBC\x9A";  // a full-width colon, then the number
constexpr float kScoreFontSize = 26.f;
constexpr float kScoreFromRight = 150.f;
constexpr float kScoreFromTop = 30.f;

// The gem roll: below 2 large, below 5 middle, below 10 small.
constexpr float kLargeGemBelow = 2.f;
constexpr float kMiddleGemBelow = 5.f;
constexpr float kSmallGemBelow = 10.f;
constexpr int kSmallGem = 0;
constexpr int kMiddleGem = 1;
constexpr int kLargeGem = 2;
// Scatter factors of the stage's gems.
constexpr float kGemTimeFactor = 0.3f;
constexpr float kGemForce = 1.f;
// The range of a weapon's touch.
constexpr float kWeaponGemRange = 30.f;

constexpr float kShakeSeconds = 0.03f;
constexpr float kShakeDistance = 10.f;
constexpr unsigned kShakeRepeats = 3;

std::string scoreText(int value) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(kScorePrefix);
    text.append(digits, written.ptr);
    return text;
}

}  // namespace

engine::Scene* DuoBaoLayer::scene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(engine::Vec2::ZERO);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::PhysicsBody* edge =
        engine::PhysicsBody::createEdgeBox(visible, engine::kPhysicsBodyMaterialDefault, kEdgeBorder);
    edge->setCategoryBitmask(kEdgeCategory);
    edge->setCollisionBitmask(kEdgeMasks);
    edge->setContactTestBitmask(kEdgeMasks);
    makeBouncy(edge);
    engine::Node* edgeHolder = engine::Node::create();
    edgeHolder->setPosition(visible.width / 2, visible.height / 2);
    edgeHolder->setPhysicsBody(edge);
    scene->addChild(edgeHolder);

    DuoBaoLayer* layer = DuoBaoLayer::create();
    if (layer != nullptr) scene->addChild(layer, 0, kLayerTag);
    return scene;
}

DuoBaoLayer::~DuoBaoLayer() {
    // The stage slows the whole engine; it never leaves it slowed.
    if (QTETimeScale != 1.f) engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
}

bool DuoBaoLayer::init() {
    if (!LayerBase::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    SceneManager::shareSceneManager()->setPlaySort(PLAY_SORT_TREASURE);
    BraidData* carried = BraidData::getInstance();
    carried->setBraidIdentify(BraidData::kBraidRunning);

    listenToContacts(this);
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    // The background picks the stage's own map set: the carried record says 1 by now.
    layerMaps = LayerMaps::create();
    if (layerMaps != nullptr) {
        addChild(layerMaps, 0);
        layerMaps->setCanBgMove(true);
    }
    schedule([this](float dt) { layerUpdate(dt); }, kUpdateKey);

    plane = Plane::create();
    Plane::setCurInstance(plane);
    plane->setDefaultPlaneScale(true);
    if (engine::PhysicsBody* hit = plane->getPlanePhysicsBody())
        Plane::setBitmask(hit, kPlaneCategory, 0, kPlaneContactTest);
    plane->setPlaneCategory(kPlaneCategory);
    addChild(plane, kZPlane);
    plane->setIntensifyCount(carried->getIntensifyCount(), kRageSeconds, true, true);

    WingPlane* wings = WingPlane::create();
    WingPlane::setCurInstance(wings);
    wings->setDefaultWingScale(true);
    wings->initPosWithMode(true);
    addChild(wings, kZPlane);

    planeBullet = PlaneBullet::create();
    addChild(planeBullet, kZFire);
    barrageManager = BarrageManager::create();
    BarrageManager::setCurInstance(barrageManager);
    addChild(barrageManager, kZEnemyBullets);
    // The wave director only keeps the boss on its live list here: it launches no waves.
    if (EnemyManager* waves = EnemyManager::create()) {
        if (waves->getParent() == nullptr) addChild(waves);
        waves->setUpdateSwitch(false);
    }

    qte = QTE::create();
    qte->setVisible(false);
    qte->setPosition(plane->getPlanePosition(true));
    addChild(qte, kZQte);

    scoreLabel = engine::ui::Text::create(scoreText(0), "", kScoreFontSize);
    scoreLabel->setAnchorPoint({0.f, 0.5f});
    scoreLabel->setPosition(visible.width - kScoreFromRight, visible.height - kScoreFromTop);
    addChild(scoreLabel, kZScore);

    score = 0;
    gemGetCount = 0;
    curState = kStateTitle;
    stateTimer = 0.f;
    PlaneMoveEnable = false;
    IsQTE = false;
    isTouching = false;

    plane->setBulletForm(BULLET_FORM_NORMAL);
    plane->removeFanghuzhaoRightNow();
    plane->removeBaozouRightNow();
    plane->setPlanePosition({visible.width / 2.f, -plane->getPlaneSize().height / 2.f});
    schedule([this](float dt) { movePlaneSchedule(dt); }, kFlyInInterval, kFlyInKey);

    engine::Texture2D* title = engine::TextureCache::getInstance()->getTextureForKey(kTitlePicture);
    if (title == nullptr) title = engine::TextureCache::getInstance()->addImage(kTitlePicture);
    titleSprite = title != nullptr ? engine::Sprite::createWithTexture(title) : engine::Sprite::create();
    titleSprite->setPosition(-titleSprite->getContentSize().width / 2.f, visible.height * 3.f / 4.f);
    addChild(titleSprite, kZBanner);
    titleDoMove1();
    return true;
}

DuoBaoLayer* DuoBaoLayer::getRunningLayer() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getTag() != SCENE_DUOBAO) return nullptr;
    return asTreasureLayer(running->getChildByTag(kLayerTag));
}

void DuoBaoLayer::dropGemFromWeapon(const engine::Vec2& p) {
    DuoBaoLayer* layer = getRunningLayer();
    if (layer == nullptr) return;
    DuoBaoBoss* boss = layer->getBossPtr();
    if (boss == nullptr || boss->haveFanghuzhao()) return;
    layer->dropGem(p, kWeaponGemRange);
}

// --- fly-in, title, steering ---------------------------------------------------------------

void DuoBaoLayer::movePlaneSchedule(float) {
    const float top = engine::Director::getInstance()->getVisibleSize().height / 3.f;
    const engine::Vec2 next = plane->getPlanePosition(false) + engine::Vec2{0.f, kFlyInStep};
    if (next.y >= top) {
        plane->setPlanePosition({next.x, top});
        PlaneMoveEnable = true;
        unschedule(kFlyInKey);
        return;
    }
    plane->setPlanePosition(next);
}

void DuoBaoLayer::titleDoMove1() {
    titleSprite->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(kTitleFastSeconds, {kTitleStop1, titleSprite->getPositionY()}),
                                kTitleEaseRate),
        engine::CallFunc::create([this] { titleMove1Finish(); })));
}

void DuoBaoLayer::titleMove1Finish() {
    titleSprite->stopAllActions();
    titleDoMove2();
}

void DuoBaoLayer::titleDoMove2() {
    titleSprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(kTitleSlowSeconds, {kTitleStop2, titleSprite->getPositionY()}),
        engine::CallFunc::create([this] { titleMove2Finish(); })));
}

void DuoBaoLayer::titleMove2Finish() {
    titleSprite->stopAllActions();
    titleDoMove3();
}

void DuoBaoLayer::titleDoMove3() {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    titleSprite->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(kTitleFastSeconds, {titleSprite->getPositionX() + width,
                                                                          titleSprite->getPositionY()}),
                               kTitleEaseRate),
        engine::CallFunc::create([this] { titleMove3Finish(); })));
}

void DuoBaoLayer::titleMove3Finish() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    titleSprite->stopAllActions();
    titleSprite->removeFromParentAndCleanup(true);
    titleSprite = nullptr;
    if (ArmatureNoLoop* warning = ArmatureNoLoop::create(kWarningArmature, kWarningMovement)) {
        warning->setPosition(visible.width / 2.f, visible.height * 2.f / 3.f);
        addChild(warning, kZBanner);
    }
    setCurState(kStateBossIn);
    boss = DuoBaoBoss::create();
    if (boss == nullptr) return;
    boss->setPosition(visible.width / 2.f, visible.height + boss->getBossSize().height / 2.f);
    addChild(boss, kZBoss);
    if (EnemyManager* waves = EnemyManager::peekInstance()) waves->addEnemy(boss);
    boss->doBossIn();
}

void DuoBaoLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !PlaneMoveEnable || isTouching) return;
    touchPrevPos = touches.front()->getLocation();
    isTouching = true;
}

void DuoBaoLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !PlaneMoveEnable) return;
    const engine::Vec2 location = touches.front()->getLocation();
    if (isTouching) plane->movePlane(location.x - touchPrevPos.x, location.y - touchPrevPos.y);
    touchPrevPos = location;
    isTouching = true;
}

void DuoBaoLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) { isTouching = false; }

// --- score, gems, shake --------------------------------------------------------------------

void DuoBaoLayer::addDuobaoScore(int points, int count) {
    score += points;
    scoreLabel->setString(scoreText(score));
    gemGetCount += count;
}

void DuoBaoLayer::dropGem(const engine::Vec2& p, float range) {
    const float r = engine::random01() * range;
    int type = -1;
    if (r < kLargeGemBelow) type = kLargeGem;
    else if (r < kMiddleGemBelow) type = kMiddleGem;
    else if (r < kSmallGemBelow) type = kSmallGem;
    if (type < 0) return;
    Gem* gem = Gem::create(static_cast<GemType>(type), kGemTimeFactor, kGemForce, &gemLooks, &gemSpares);
    if (gem == nullptr) return;
    gem->setAdsorb(true);
    gem->setPropPos(p);
    addChild(gem, kZGem);
    ++droppedGems[type];
}

int DuoBaoLayer::getDroppedGemCount(int type) const {
    return type >= 0 && type <= kLargeGem ? droppedGems[type] : 0;
}

void DuoBaoLayer::showShake() {
    const engine::Vec2 p = getPosition();
    runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveTo::create(kShakeSeconds, p + engine::Vec2{kShakeDistance, 0.f}),
                                 engine::MoveTo::create(kShakeSeconds, p - engine::Vec2{kShakeDistance, 0.f}),
                                 engine::MoveTo::create(kShakeSeconds, p + engine::Vec2{0.f, kShakeDistance}),
                                 engine::MoveTo::create(kShakeSeconds, p - engine::Vec2{0.f, kShakeDistance}),
                                 engine::MoveTo::create(kShakeSeconds, p)),
        kShakeRepeats));
}

// --- death and exit ------------------------------------------------------------------------

void DuoBaoLayer::setGlobalTimeScale(float scale) {
    QTETimeScale = scale;
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

void DuoBaoLayer::planeDie() {
    setGlobalTimeScale(kDeathTimeScale);
    plane->DieAnimation(1.f / kDeathTimeScale, [this] { planeDieCallback(); });
    if (WingPlane* wings = WingPlane::getCurInstance()) wings->WingDie();
    PlaneMoveEnable = false;
    planeBullet->StopFireBullet();
    qte->setVisible(false);
    setCurState(kStatePlaneDead);
}

void DuoBaoLayer::planeDieCallback() { setGlobalTimeScale(1.f); }

void DuoBaoLayer::showBraidGate() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    braidGate = BraidGate::create();
    braidGate->showGate();
    braidGate->setGateBitmask(8192, 0, 1);
    if (boss != nullptr) braidGate->setPosition(boss->getBossPositon());
    braidGate->stopMove();
    addChild(braidGate.get(), kZGate);
    PlaneMoveEnable = false;
    if (ArmatureNoLoop* victory = ArmatureNoLoop::create(kVictoryArmature, kVictoryMovement)) {
        victory->setPosition(visible.width / 2.f, visible.height * 2.f / 3.f);
        addChild(victory, kZBanner);
    }
    scheduleOnce([this](float dt) { passCallBack(dt); }, kPassSeconds, kPassKey);
    BraidGate* gate = braidGate.get();
    gate->scheduleOnce([gate](float dt) { gate->endPlay(dt); }, kGateCloseSeconds, kGateCloseKey);
}

void DuoBaoLayer::creditRun() {
    LevelData* run = LevelData::getInstance();
    run->addScoreGem(score);
    // The pickups of the stage add to those collected before the portal.
    run->setGemGetCount(run->getGemGetCount() + gemGetCount);
}

void DuoBaoLayer::passCallBack(float) {
    if (leaving) return;
    creditRun();
    returnMainGame();
}

// The gate's end and the time-out leave the same way.
void DuoBaoLayer::braidDuobaoGateOpenCallback() { passCallBack(0.f); }

void DuoBaoLayer::returnMainGame() {
    if (leaving) return;
    leaving = true;
    unschedule(kPassKey);
    BraidData* carried = BraidData::getInstance();
    carried->setScore(score);
    carried->setBraidIdentify(BraidData::kBraidBack);
    boss = nullptr;
    EnemyManager::idle();
    SceneManager::shareSceneManager()->runScene(SCENE_MAIN_GAME, -1);
}

DuoBaoLaser* DuoBaoLayer::getWall(int index) const {
    switch (index) {
        case 0: return leftWall;
        case 1: return rightWall;
        case 2: return topWall;
        case 3: return bottomWall;
        default: return nullptr;
    }
}

void DuoBaoLayer::startPlayerFire() { planeBullet->StartFireBullet(true, true, true); }
