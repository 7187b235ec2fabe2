// The base fixture of engine and game tests: a fresh director with a 480x854 view, plus helpers
// that step frames and inject input. The test kit (support/TestKit.h) gives every test, fixture
// or not, its fixed clock and random seed, its temporary writable folder and the project's assets
// as resource root, and resets the single instances after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"
#include "support/TempDir.h"
#include "support/TestKit.h"

namespace engine {
class Node;
class Scene;
class EventDispatcher;
}  // namespace engine

namespace testkit {

class EngineTest : public ::testing::Test {
public:
    static constexpr double kFixedEpoch = 1767225600.0;  // 2026-01-01 00:00:00 UTC, the kit's clock
    static constexpr uint32_t kRandomSeed = 12345;       // the kit's seed of both random sources
    static constexpr float kFrameSeconds = 1.f / 60.f;

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs whole frames of 1/60 s.
    void step(int frames = 1);
    // Runs the frames that cover `seconds`, rounded to the nearest whole frame.
    void stepSeconds(float seconds);
    // Makes `scene` the running scene (at once, between frames).
    void runScene(engine::Scene* scene);

    // Each queues one input event and runs one frame.
    void touchBegan(const engine::Vec2& location, int id = 0);
    void touchMoved(const engine::Vec2& location, int id = 0);
    void touchEnded(const engine::Vec2& location, int id = 0);
    void touchCancelled(const engine::Vec2& location, int id = 0);
    // Down then up at the same place, one frame each.
    void tap(const engine::Vec2& location, int id = 0);
    // Clicks the widget found by path or name under `root` (the running scene when null) with
    // engine::ui::clickWidgetByName, then runs one frame to deliver it; false when the widget
    // was not found or would not take a touch.
    bool clickWidget(const std::string& pathOrName, engine::Node* root = nullptr);
    void keyPressed(engine::EventKeyboard::KeyCode code);
    void keyReleased(engine::EventKeyboard::KeyCode code);

    engine::EventDispatcher* dispatcher() const;
    // The writable folder of this test, ending in "/".
    const std::string& writablePath() const { return testDataDir().path(); }
    TempDir& tempDir() { return testDataDir(); }
};

// An engine test that starts with an empty scene running.
class SceneTest : public EngineTest {
protected:
    void SetUp() override;

    engine::Scene* scene = nullptr;
};

}  // namespace testkit
