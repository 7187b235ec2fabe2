// A list keeps its first values inside its holder and moves to the heap past them: every value
// stays as pushed across the move, and a cleared list starts inside again and can move out again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/InlineList.h"

namespace {

using engine::InlineList;

TEST(InlineList, KeepsEveryValueAcrossTheMoveToTheHeapAndAfterAClear) {
    InlineList<int, 3> list;
    for (const size_t count : {2u, 3u, 4u, 9u, 1u, 0u, 5u}) {
        list.clear();
        ASSERT_TRUE(list.empty());
        std::vector<int> expected;
        for (size_t i = 0; i < count; ++i) {
            const int value = static_cast<int>(count * 100 + i);
            list.push_back(value);
            expected.push_back(value);
            ASSERT_EQ(std::vector<int>(list.begin(), list.end()), expected) << count << " values, after " << i + 1;
        }
        ASSERT_EQ(list.size(), count);
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(list[i], expected[i]);
    }
}

}  // namespace
