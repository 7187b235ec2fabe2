// Shared set-up of the armature tests: a running scene, a fresh armature store, the test's
// temporary folder as an asset search path, and a recorder of movement events by update number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace armaturetest {

struct Record {
    int update;  // 1 = the first frame after the recorder started
    engine::MovementEventType type;
    std::string movement;
    bool operator==(const Record& o) const {
        return update == o.update && type == o.type && movement == o.movement;
    }
};

// Records an armature's movement events, numbered by frames since start().
class EventRecorder {
public:
    void attach(engine::Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature*, engine::MovementEventType type, const std::string& name) {
                events.push_back({currentUpdate(), type, name});
                if (onEvent) onEvent(events.back());
            });
    }
    void start() { _base = engine::Director::getInstance()->getTotalFrames(); }
    int currentUpdate() const {
        return static_cast<int>(engine::Director::getInstance()->getTotalFrames() - _base) + 1;
    }
    std::vector<Record> events;
    std::function<void(const Record&)> onEvent;

private:
    uint64_t _base = 0;
};

class ArmatureTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ArmatureDataManager::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        scene = engine::Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        engine::ArmatureDataManager::destroyInstance();
        EngineTest::TearDown();
    }
    // Writes "<name>.armature.json" under "anim/" and loads "anim/<name>.ExportJson".
    void load(const std::string& name, const std::string& json) {
        tempDir().write("anim/" + name + ".armature.json", json);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/" + name + ".ExportJson");
    }
    // An armature of that name, added to the scene.
    engine::Armature* make(const std::string& name) {
        engine::Armature* a = engine::Armature::create(name);
        scene->addChild(a);
        return a;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace armaturetest
