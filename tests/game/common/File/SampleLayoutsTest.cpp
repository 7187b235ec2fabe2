// The shipped sample layouts: every "name.csb.json" under assets/ reads without a fault into a
// strict tree (no widget is ever made on demand under it, nested layouts included) whose
// buttons can be pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutNode.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kTwinSuffix = ".csb.json";

// The layout names ("fuhuo.csb") of every twin shipped in the asset folder, sorted.
std::vector<std::string> shippedLayouts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SHMUP_TEST_ASSETS)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > std::string(kTwinSuffix).size() && file.ends_with(kTwinSuffix))
            names.push_back(file.substr(0, file.size() - std::string(engine::LayoutReader::kJsonSuffix).size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Layout roots in the tree that are lenient, and buttons that take no touch, by name.
void collectFaults(engine::Node* node, std::vector<std::string>& lenient, std::vector<std::string>& deaf) {
    if (auto* layout = dynamic_cast<engine::LayoutNode*>(node); layout != nullptr && layout->isLenient())
        lenient.push_back(layout->getLayoutFile());
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        const engine::Size size = button->getContentSize();
        if (!button->isTouchEnabled() || size.width <= 0.f || size.height <= 0.f) deaf.push_back(button->getName());
    }
    for (engine::Node* child : node->getChildren()) collectFaults(child, lenient, deaf);
}

class SampleLayoutsTest : public testkit::EngineTest {};

TEST_F(SampleLayoutsTest, EveryShippedLayoutReadsCleanlyIntoAStrictTreeOfPressableButtons) {
    const std::vector<std::string> layouts = shippedLayouts();
    ASSERT_FALSE(layouts.empty());
    for (const std::string& name : layouts) {
        SCOPED_TRACE(name);
        engine::resetAssertFailureCount();
        engine::RefPtr<engine::LayoutNode> root(engine::LayoutReader::createNode(name));
        std::vector<std::string> lenient, deaf;
        collectFaults(root.get(), lenient, deaf);
        EXPECT_EQ(engine::assertFailureCount(), 0);
        EXPECT_TRUE(lenient.empty()) << "nested layouts without a file, first: " << lenient.front();
        EXPECT_TRUE(deaf.empty()) << "buttons that take no touch, first: " << deaf.front();
        engine::RefPtr<engine::ActionTimeline> timeline(engine::LayoutReader::createTimeline(name));
        EXPECT_GT(timeline->getDuration(), 0) << "screens play and wait for their layout's animation";
    }
}

}  // namespace
