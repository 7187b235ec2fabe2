// The description reader's name rules: unique bone and movement names, parents listed earlier.
#include "engine/armature/ArmatureDescription.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

using namespace engine;

namespace {

TEST(ArmatureDescriptionTest, NamesAreUniqueAndParentsComeFirst) {
    LogSink previous = setLogSink([](const std::string&) {});
    resetAssertFailureCount();
    ArmatureData data;
    ASSERT_TRUE(armature_description::parse(R"({
      "bones": [{"name": "root"},
                {"name": "arm", "parent": "root"},
                {"name": "root", "parent": "arm"},
                {"name": "hand", "parent": "finger"},
                {"name": "finger", "parent": "hand"},
                {"name": "self", "parent": "self"}],
      "movements": [{"name": "fly"}, {"name": "fly", "frames": 9}, {"name": "dive"}]
    })", "x", data));
    setLogSink(previous);

    struct Bone {
        const char* name;
        const char* parent;
    };
    // The second "root" is left out; a parent listed later, or the bone itself, is dropped.
    const Bone expected[] = {{"root", ""}, {"arm", "root"}, {"hand", ""}, {"finger", "hand"}, {"self", ""}};
    ASSERT_EQ(data.bones.size(), std::size(expected));
    for (size_t i = 0; i < data.bones.size(); ++i) {
        EXPECT_EQ(data.bones[i].name, expected[i].name) << i;
        EXPECT_EQ(data.bones[i].parent, expected[i].parent) << i;
    }
    ASSERT_EQ(data.movements.size(), 2u);
    EXPECT_EQ(data.findMovement("fly")->frameCount, MovementData::kDefaultFrames);
    EXPECT_NE(data.findMovement("dive"), nullptr);
    EXPECT_EQ(assertFailureCount(), 4);
}

}  // namespace
