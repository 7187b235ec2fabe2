// Fixture of screen and pop-up tests: a fresh player store, a running scene holding a screen
// that claims and counts every touch reaching it (so a pop-up over it shows whether it lets
// touches through), and an empty audio record.
#pragma once

#include <algorithm>
#include <string>

#include "common/AudioManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "game/common/UserInfoTestFixture.h"

namespace screentest {

class ScreenTest : public usertest::UserInfoTest {
protected:
    void SetUp() override {
        usertest::UserInfoTest::SetUp();
        AudioManager::getInstance()->setEffectEnable(true);
        engine::SimpleAudioEngine::getInstance()->reset();
        _scene = engine::Scene::create();
        _screen = engine::Layer::create();
        _scene->addChild(_screen);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++_screenTouches;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, _screen);
        runScene(_scene);
        step();
    }

    engine::Scene* scene() const { return _scene; }
    // The screen pop-ups are added to.
    engine::Layer* screen() const { return _screen; }
    // Touches that reached the screen.
    int screenTouches() const { return _screenTouches; }

    static long effectsPlayed(const std::string& file) {
        const auto& calls = engine::SimpleAudioEngine::getInstance()->effectCalls();
        return std::count_if(calls.begin(), calls.end(),
                             [&file](const auto& c) { return c.file == file; });
    }

private:
    engine::Scene* _scene = nullptr;
    engine::Layer* _screen = nullptr;
    int _screenTouches = 0;
};

}  // namespace screentest
