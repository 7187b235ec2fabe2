#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CustomEventNameTest : public testkit::EngineTest {};

// Names are matched whole, whatever their length: a name that differs from a listener's in any
// one byte (its first, a middle one, its last), or that is one byte longer or shorter, reaches
// no listener of the other name.
TEST_F(CustomEventNameTest, AListenerHearsOnlyItsOwnNameAtEveryLength) {
    const std::vector<std::string> names{"",         "a",           "seven!!",          "eight!!!",
                                         "physics.contact", "sixteen-letters!", "seventeen-letters",
                                         "a name of well over sixteen letters"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<std::string> others;
        others.push_back(name + "x");
        if (!name.empty()) {
            others.push_back(name.substr(0, name.size() - 1));
            for (size_t at : {size_t{0}, name.size() / 2, name.size() - 1}) {
                std::string changed = name;
                changed[at] = static_cast<char>(changed[at] ^ 1);
                others.push_back(changed);
            }
        }
        int heard = 0;
        EventListenerCustom* listener = dispatcher()->addCustomEventListener(name, [&heard](EventCustom*) { ++heard; });
        ASSERT_NE(listener, nullptr);
        for (const std::string& other : others) dispatcher()->dispatchCustomEvent(other);
        EXPECT_EQ(heard, 0);
        dispatcher()->dispatchCustomEvent(std::string(name));
        EXPECT_EQ(heard, 1);
        dispatcher()->removeEventListener(listener);
    }
}

}  // namespace
