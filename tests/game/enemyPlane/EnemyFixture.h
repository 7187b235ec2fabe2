// Fixture of the enemy tests: a running scene holding a battle layer that records what dying
// enemies hand it, the wave director under it (the enemies' parent), small stat tables and the speed table.
#pragma once

#include <vector>

#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/quantitative/LevelData.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "game/prop/PickupFrames.h"
#include "game/scene/BareBattleLayer.h"
#include "support/EngineFixture.h"

namespace enemytest {

constexpr int kSpeedTableId = 12;

struct Drop {
    int type;
    engine::Vec2 at;
};

class RecordingBattle : public BareBattleLayer {
public:
    ENGINE_CREATE_FUNC(RecordingBattle)
    void addProp(int type, const engine::Vec2& at) override { props.push_back({type, at}); }
    bool addGem(int type, int count, const engine::Vec2& at) override {
        const bool made = MainGameLayer::addGem(type, count, at);
        if (made) gems.push_back({type, at});
        return made;
    }
    void showDuobaoGate(const engine::Vec2& at) override { gates.push_back(at); }
    void updateCurScore() override { ++scoreShows; }
    void planeDieForQTE() override { ++qteDeaths; }
    void showMissonChlg(int stage) override { stageBanners.push_back(stage); }
    void showMapFace1() override { ++mapFaces; }
    std::vector<Drop> props;
    std::vector<int> stageBanners;
    int mapFaces = 0;
    std::vector<Drop> gems;
    std::vector<engine::Vec2> gates;
    int scoreShows = 0;
    int qteDeaths = 0;
};

class EnemyTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        proptest::cachePickupFrames();  // the dying enemies' gems and pickups are built
        JsonReader::GetInstance()->regisiterFile("configs/gameData_speed.json", kSpeedTableId);
        engine::Scene* scene = engine::Scene::create();
        battle = RecordingBattle::create();
        scene->addChild(battle);
        EnemyManager* manager = battle->getEnemyManager();
        waves = manager;
        runScene(scene);
        manager->setUpdateSwitch(true);  // as the battle does when its content starts
        // No wave clock and no drain of its own: the tests drain by hand (update).
        manager->stopUpdate();
        // Stats rows 0-54: HP 50, score id 2, class 0 unless set below.
        manager->enemyQuant.clear();
        manager->storyHp.clear();
        manager->challengeHp.clear();
        for (int k = 0; k < 55; ++k) manager->enemyQuant.push_back({k, 0, 50, 0, 2});
        setClass(1, Enemy::kClassMedium);
        setClass(2, Enemy::kClassLarge);
        setClass(3, Enemy::kClassLarger);
        setClass(5, Enemy::kClassBoss);
        setClass(8, Enemy::kClassTreasure);
        setClass(20, Enemy::kClassMeteor);
        setClass(27, Enemy::kClassMeteor);
        setClass(53, Enemy::kClassMeteor);
        // Story and bonus rows: base HP 7 + position, factor cell c = c + 0.5.
        for (int i = 0; i < 16; ++i) {
            EnemyStoryHpRow row{i, 7 + i, {}};
            for (int c = 2; c <= 9; ++c) row.factors[static_cast<size_t>(c - 2)] = static_cast<float>(c) + 0.5f;
            manager->storyHp.push_back(row);
        }
        // Challenge rows: 1000 x (position + 1) + cell.
        for (int r = 0; r < 2; ++r) {
            ChallengeHpRow row{};
            for (int c = 0; c < 53; ++c) row[static_cast<size_t>(c)] = 1000 * (r + 1) + c;
            manager->challengeHp.push_back(row);
        }
    }


    static void setClass(int kind, int enemyClass) {
        EnemyManager::getInstance()->enemyQuant[static_cast<size_t>(kind)].enemyClass = enemyClass;
    }

    // A campaign enemy of the kind under the wave director, set up at once.
    Enemy* makeEnemy(int kind, engine::Vec2 at = {100.f, 300.f}) {
        Enemy* enemy = Enemy::create();
        enemy->setPosition(at);
        waves->addChild(enemy);
        EnemyManager::getInstance()->addEnemy(enemy);
        enemy->initEnemy(kind, 0, 0.f, false);  // no path: it stays where it is put
        step();
        return enemy;
    }

    int kills() const { return LevelData::getInstance()->getEnemyKillCount(); }
    size_t sounds() const { return engine::SimpleAudioEngine::getInstance()->effectCalls().size(); }

    RecordingBattle* battle = nullptr;
    // The wave director, a child of the battle: the enemies' parent.
    EnemyManager* waves = nullptr;
};

}  // namespace enemytest
