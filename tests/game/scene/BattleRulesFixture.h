// Fixture of the battle-rule tests: the player side (fighter, wing planes, fire controller), a
// battle layer without its build as the running scene's layer (tag 1) that records the drops and
// skill effects it is asked for, the wave director's node under it with stat rows of known hit
// points, an enemy-bullet barrage that records hand-backs, and helpers that give game objects
// bodies of a category the way their owners attach them.
#pragma once

#include <vector>

#include "Braid/BraidData.h"
#include "Braid/LogicManager.h"
#include "bullet/Barrage.h"
#include "bullet/SingleBullet.h"
#include "common/File/JsonReader.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/Enemy.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "game/plane/PlayerSideFixture.h"
#include "scene/MainGameLayer.h"

namespace battletest {

constexpr int kSpeedTableId = 12;
constexpr int kSceneObjTableId = 7;
// Enemy kinds by class; each starts with 200 hit points, its table row then says 600.
constexpr int kSmallKind = 0;
constexpr int kMediumKind = 1;
constexpr int kMeteorKind = 6;
constexpr int kBossKind = 7;
constexpr int kStartHp = 200;
constexpr int kTableHp = 600;

struct Drop {
    int type;
    int group;
};

class RulesBattle : public MainGameLayer {
public:
    ENGINE_CREATE_FUNC(RulesBattle)
    void loadFinishCallBack() override {}
    using MainGameLayer::addProp;
    void addProp(int type, const engine::Vec2&) override { props.push_back({type, 1}); }
    bool addGem(int type, int group, const engine::Vec2&) override {
        const bool made = type >= 0 && type <= 2;
        if (made) gems.push_back({type, group});
        return made;
    }
    void showStorm() override { ++storms; }
    void showSeckill() override { ++strikes; }
    void setState(MainGameState state) { curState = state; }
    std::vector<Drop> props;
    std::vector<Drop> gems;
    int storms = 0;
    int strikes = 0;
};

class RecordingBarrage : public Barrage {
public:
    ENGINE_CREATE_FUNC(RecordingBarrage)
    void deleteBullet(SingleBullet* bullet) override { returned.push_back(bullet); }
    std::vector<SingleBullet*> returned;
};

class BattleRulesTest : public playertest::PlayerSideTest {
protected:
    void SetUp() override {
        PlayerSideTest::SetUp();
        // Results and the treasure stage switch scenes; the fixture's layers outlive them.
        keptLayer.reset(layer);
        LevelData::destroyInstance();
        BraidData::getInstance()->resetData();
        JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", kSpeedTableId);
        JsonReader::GetInstance()->regisiterFile("Dreamland/Door/SceneObj.json", kSceneObjTableId);
        battle = RulesBattle::create();
        kept.reset(battle);
        layer->getParent()->addChild(battle, 0, MainGameLayer::kLayerTag);
        battle->setState(STATE_FIGHTING);
        EnemyManager* manager = EnemyManager::getInstance();
        battle->addChild(manager, EnemyManager::kZOrder);
        waves = manager;
        manager->setUpdateSwitch(true);
        manager->enemyQuant.clear();  // the director read the shipped table; these rows replace it
        for (int k = 0; k <= kBossKind; ++k) manager->enemyQuant.push_back({k, 1, kStartHp, 0, 0});
        manager->enemyQuant[kSmallKind].enemyClass = Enemy::kClassSmall;
        manager->enemyQuant[kMeteorKind].enemyClass = Enemy::kClassMeteor;
        manager->enemyQuant[kBossKind].enemyClass = Enemy::kClassBoss;
        plane = makePlane(0);
        wings = makeWings(0);
        controller = makeController();
        battle->setPlaneBullet(controller);
        barrage = RecordingBarrage::create();
        battle->addChild(barrage);
        UserInfo* user = user_();
        user->setGameMode(0);
        user->curLevel = 10;  // past the free-revive stages
        user->chufaLearn = false;
        user->lifeNum = 0;
        user->cibaoNum = 0;
        user->bishaNum = 0;
        user->zhuzhanSelected = false;
        user->reviveOfferCount = 0;
    }

    void TearDown() override {
        // The director may have gone to sleep with the battle (a win, a loss).
        if (EnemyManager* manager = EnemyManager::peekInstance()) manager->removeAllChildren();
        battle->removeAllChildren();
        for (int id = 1; id <= 4; ++id) LogicManager::getInstance()->eraseLogic(id);
        LevelData::destroyInstance();
        PlayerSideTest::TearDown();
        kept.reset();
        keptLayer.reset();
    }

    // A fresh fixture within one test.
    void restart() {
        TearDown();
        SetUp();
    }

    static UserInfo* user_() { return UserInfo::getInstance(); }

    // A campaign enemy of the kind with 200 hit points of 200, its table row then saying 600.
    Enemy* makeEnemy(int kind) {
        UserInfo* user = user_();
        const int mode = user->getGameMode();
        user->setGameMode(Enemy::kModeLaserTrap);  // the stats row's hit points as they stand
        Enemy* enemy = Enemy::create();
        waves->addChild(enemy);
        EnemyManager::getInstance()->addEnemy(enemy);
        EnemyManager::getInstance()->enemyQuant[static_cast<size_t>(kind)].hp = kStartHp;
        enemy->initEnemy(kind, 1, 0.f, false);
        user->setGameMode(mode);
        EnemyManager::getInstance()->enemyQuant[static_cast<size_t>(kind)].hp = kTableHp;
        return enemy;
    }

    // A node holding a body of the category, under `owner`; returns the body's shape.
    static engine::PhysicsShape* bodyUnder(engine::Node* owner, int category) {
        engine::Node* holder = engine::Node::create();
        engine::PhysicsBody* body = engine::PhysicsBody::createCircle(10.f);
        body->setCategoryBitmask(category);
        holder->setPhysicsBody(body);
        owner->addChild(holder);
        return body->getFirstShape();
    }

    SingleBullet* makeEnemyBullet() {
        SingleBullet* bullet = SingleBullet::create(31, 0.f, false, SingleBullet::TEXTURE_SPRITE);
        barrage->addChild(bullet);
        return bullet;
    }

    SingleBullet* makePlayerBullet(float attack, bool penetrating = false) {
        SingleBullet* bullet = SingleBullet::create(1, 0.f, false, SingleBullet::TEXTURE_SPRITE);
        bullet->setAttack(attack);
        bullet->setIsPenetrate(penetrating);
        controller->addChild(bullet);
        return bullet;
    }

    bool begin(engine::PhysicsShape* a, engine::PhysicsShape* b) { return battle->contactBegin(a, b, engine::Vec2{100.f, 100.f}); }

    RulesBattle* battle = nullptr;
    engine::RefPtr<RulesBattle> kept;
    engine::RefPtr<engine::Layer> keptLayer;
    engine::Node* waves = nullptr;
    Plane* plane = nullptr;
    WingPlane* wings = nullptr;
    PlaneBullet* controller = nullptr;
    RecordingBarrage* barrage = nullptr;
};

}  // namespace battletest
