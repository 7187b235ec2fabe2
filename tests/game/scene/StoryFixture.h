// Fixture of the story-dialogue and tutorial tests: the screen fixture plus the test's own
// folder searched before the shipped assets, so that a test's story table shadows the sample
// one, and empty record caches, so that each test reads its own table.
#pragma once

#include <string>
#include <vector>

#include "bridge/AttributionKit.h"
#include "common/File/JsonSave.h"
#include "common/Singleton.h"
#include "engine/2d/Node.h"
#include "engine/platform/FileUtils.h"
#include "game/common/ScreenTestFixture.h"

namespace storytest {

// Positions after slides are sums of float steps.
inline void expectAt(const engine::Node* node, const engine::Vec2& at) {
    EXPECT_NEAR(node->getPositionX(), at.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), at.y, 1e-3f);
}

inline void clearRecordCaches() { Singleton<JsonSave>::Ptr()->clear(); }

class StoryTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        clearRecordCaches();
        AttributionKit::reset();
        engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    }

    // One story line as a table row.
    static std::string line(const std::string& text, int phase, int speaker) {
        return "[\"" + text + "\", " + std::to_string(phase) + ", " + std::to_string(speaker) + "]";
    }
    // Writes the story table of the current stage (UserInfo's curLevel + 1).
    void storyTable(const std::vector<std::string>& rows) {
        std::string text = "[\n[\"text\", \"phase\", \"speaker\"]";
        for (const std::string& row : rows) text += ",\n" + row;
        const int stage = UserInfo::getInstance()->curLevel + 1;
        tempDir().write("configs/level/levelDuihua_" + std::to_string(stage) + ".json", text + "\n]");
    }
    // The analytics events sent so far, by name.
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& [name, value] : AttributionKit::trackedEvents()) names.push_back(name);
        return names;
    }
};

}  // namespace storytest
