/*
 * Builds node trees from JSON layouts written to a temporary directory and checks the tree, the
 * lookups in it and the number of faults reported. A layout that was read gives a strict tree,
 * where a failed lookup yields null; one that is missing or unreadable gives a lenient tree, where
 * a typed lookup creates what it does not find. The assertion counter separates faults that are
 * reported from conditions that are accepted silently, so tests that expect faults compare it
 * exactly. Later tests cover include cycles, the node cap and reading a tree and its timeline in
 * one call.
 */
#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonLimits.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Holds odd values on purpose: a percentage over 100, a text longer than its field allows,
// pictures that do not exist and a nested layout without a file. None of them counts as a fault.
constexpr const char* kHubLayout = R"({
  "name": "Hub", "size": [480, 854],
  "children": [
    {"type": "Button", "name": "Button_1", "tag": 7, "position": [100, 200],
     "normal": "missing/start.png", "title": "Start", "titleFontSize": 22},
    {"type": "Text", "name": "Text_1", "text": "Hello", "fontSize": 20, "visible": false},
    {"type": "LoadingBar", "name": "LoadingBar_1", "size": [200, 20], "percent": 140},
    {"type": "TextField", "name": "TextField_1", "maxLength": 4, "text": "abcdefg"},
    {"type": "ProjectNode", "name": "ProjectNode_1", "file": "ui/Bar.csb", "position": [10, 20]},
    {"type": "ProjectNode", "name": "ProjectNode_2", "file": "ui/Nowhere.csb"},
    {"type": "ScrollView", "name": "ScrollView_1", "size": [300, 400], "innerSize": [300, 900],
     "children": [{"type": "Button", "name": "Row_1", "position": [150, 850], "size": [280, 60]}]},
    {"type": "PageView", "name": "PageView_1", "size": [480, 300],
     "children": [{"type": "Panel", "name": "Page_1"}, {"type": "Panel", "name": "Page_2"}]},
    {"type": "Node", "name": "Node_1", "scale": [2, 3], "rotation": 90, "opacity": 128,
     "children": [{"type": "Sprite", "name": "Sprite_1", "file": "missing/icon.png"}]}
  ],
  "timeline": {"duration": 30, "events": [{"frame": 10, "name": "shake"}]}
})";

// The button has the same name as one in the hub layout, so only the path through the nested node
// tells the two apart.
constexpr const char* kBarLayout = R"({
  "children": [{"type": "Button", "name": "Button_1", "size": [50, 40]},
               {"type": "Text", "name": "Text_23", "text": "85/100"}]
})";

class LayoutReaderTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    }
    // Callers, and the "file" entries inside layouts, use the plain name. Only the file on disk
    // carries the suffix, so leaving it out here would make the layout count as missing.
    void writeLayout(const std::string& name, const std::string& json) {
        tempDir().write(name + LayoutReader::kJsonSuffix, json);
    }
};

TEST_F(LayoutReaderTest, FilePresentBuildsTypedTreeWithPropertiesAndNestedLayouts) {
    writeLayout("ui/Hub.csb", kHubLayout);
    writeLayout("ui/Bar.csb", kBarLayout);
    LayoutNode* root = LayoutReader::createNode("ui/Hub.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->isLenient());
    EXPECT_EQ(root->getName(), "Hub");
    EXPECT_EQ(root->getContentSize(), Size(480, 854));

    auto* button = ui::seek<ui::Button>(root, "Button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getPosition(), Vec2(100, 200));
    EXPECT_EQ(button->getTitleText(), "Start");
    EXPECT_EQ(button->getTitleFontSize(), 22.f);
    // A missing picture keeps the default texture size, so the button stays touchable.
    EXPECT_EQ(button->getContentSize(), Texture2D::kDefaultSize);

    auto* text = ui::seek<ui::Text>(root, "Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FALSE(text->isVisible());

    auto* bar = ui::seek<ui::LoadingBar>(root, "LoadingBar_1");
    ASSERT_NE(bar, nullptr);
    // The layout asks for 140, and the bar holds it at its upper bound of 100.
    EXPECT_EQ(bar->getPercent(), 100.f);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // With a maximum length of 4, "abcdefg" is cut to its first four characters.
    EXPECT_EQ(ui::seek<ui::TextField>(root, "TextField_1")->getString(), "abcd");

    // A nested layout sits under its node name; its own children are strict.
    auto* nested = ui::seek<LayoutNode>(root, "ProjectNode_1");
    ASSERT_NE(nested, nullptr);
    EXPECT_FALSE(nested->isLenient());
    EXPECT_EQ(nested->getPosition(), Vec2(10, 20));
    // The size of 50 by 40 proves that this is the nested button; the hub's own has the default
    // texture size.
    EXPECT_EQ(ui::seek<ui::Button>(root, "ProjectNode_1/Button_1")->getContentSize(), Size(50, 40));
    EXPECT_EQ(root->getChildByName<ui::Text*>("ProjectNode_1/Text_23")->getString(), "85/100");

    // Scroll-view content lives in the inner container but is found by path.
    auto* row = ui::seek<ui::Button>(root, "ScrollView_1/Row_1");
    ASSERT_NE(row, nullptr);
    auto* scroll = ui::seek<ui::ScrollView>(root, "ScrollView_1");
    // The path leaves the inner container out, although it is the row's real parent. Code that
    // walks up from a row meets the container before the scroll view.
    EXPECT_EQ(row->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 900));

    auto* pages = ui::seek<ui::PageView>(root, "PageView_1");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getName(), "Page_2");
    // The page gives no size in the layout, so it takes that of its page view.
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(480, 300));

    Node* node1 = root->getChildByName("Node_1");
    EXPECT_EQ(node1->getScaleX(), 2.f);
    EXPECT_EQ(node1->getScaleY(), 3.f);
    EXPECT_EQ(node1->getRotation(), 90.f);
    EXPECT_EQ(node1->getOpacity(), 128);
    EXPECT_NE(ui::seek<Sprite>(root, "Node_1/Sprite_1"), nullptr);
    EXPECT_EQ(assertFailureCount(), 0);
}

TEST_F(LayoutReaderTest, StrictTreeGivesNullForMissingAndConflictingLookups) {
    writeLayout("ui/Hub.csb", kHubLayout);
    writeLayout("ui/Bar.csb", kBarLayout);
    LayoutNode* root = LayoutReader::createNode("ui/Hub.csb");
    // Taken before any lookup, so that the comparison below shows whether a failed lookup added a
    // node.
    const size_t children = root->getChildrenCount();

    EXPECT_EQ(ui::seek<ui::Button>(root, "Button_9"), nullptr);
    // The path breaks in the middle: the nested node exists, its child "Nope" does not. That is as
    // silent as a missing last name.
    EXPECT_EQ(ui::seek<ui::Button>(root, "ProjectNode_1/Nope/Button_1"), nullptr);
    EXPECT_EQ(assertFailureCount(), 0) << "a missing name is a plain null";

    // The name exists but belongs to a button. This is a mistake in the caller or the layout and
    // not mere absence, so it is reported on top of the null.
    EXPECT_EQ(ui::seek<ui::Text>(root, "Button_1"), nullptr);
    EXPECT_EQ(assertFailureCount(), 1) << "a conflicting type is reported";
    EXPECT_NE(ui::seek<ui::Button>(root, "Button_1"), nullptr) << "and the node is left alone";
    EXPECT_EQ(root->getChildrenCount(), children) << "a strict tree creates nothing";

    // A nested layout whose file is missing is lenient below itself.
    auto* made = ui::seek<ui::Button>(root, "ProjectNode_2/Button_1");
    // The hub itself is strict, yet this lookup creates a button: whether a name is made up
    // depends on the nested layout it is looked for in, not on the root.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent()->getName(), "ProjectNode_2");
}

TEST_F(LayoutReaderTest, MissingFileGivesLenientTreeThatCreatesTypedChildrenOnLookup) {
    LayoutNode* root = LayoutReader::createNode("ui/Absent.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isLenient());

    // Neither part of the path exists yet. The lookup creates the holder as well as the button,
    // and the holder takes the first part as its name.
    auto* button = root->getWidget<ui::Button>("ProjectNode_1/Button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "Button_1");
    Node* holder = root->getChildByName("ProjectNode_1");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(button->getParent(), holder);
    // The same lookup finds the same node; plain lookups see it too.
    EXPECT_EQ(ui::seek<ui::Button>(root, "ProjectNode_1/Button_1"), button);
    EXPECT_EQ(root->getChildByName("ProjectNode_1/Button_1"), button);
    EXPECT_EQ(ui::seek<Node>(root, "ProjectNode_1"), holder) << "any node is a Node";
    // Must come before the lookup of the same name below, which does create the button.
    EXPECT_EQ(ui::find<ui::Button>(root, "Button_2"), nullptr) << "find never creates";

    // Created widgets do not sit on each other's centres.
    auto* other = ui::seek<ui::Button>(root, "Button_2");
    EXPECT_NE(button->convertToWorldSpace(Vec2::ZERO), other->convertToWorldSpace(Vec2::ZERO));
    EXPECT_EQ(assertFailureCount(), 0);
}

TEST_F(LayoutReaderTest, LenientConflictAssertsAndReplacesTheNodeKeepingItsPlaceAndChildren) {
    LayoutNode* root = LayoutReader::createNode("ui/Absent.csb");
    auto* button = ui::seek<ui::Button>(root, "Panel/Button_1");
    // Gives the button a child, so that the replacement has something to carry over.
    auto* badge = ui::seek<Sprite>(root, "Panel/Button_1/Badge");
    button->setTag(12);
    button->setPosition(30, 40);

    // The same path is now asked for as another type. The tree swaps the button for a text, which
    // takes over tag, position and children, and the old button ends up without a parent.
    auto* text = ui::seek<ui::Text>(root, "Panel/Button_1");
    ASSERT_NE(text, nullptr) << "a lenient tree never gives null";
    EXPECT_EQ(assertFailureCount(), 1);
    EXPECT_EQ(text->getTag(), 12);
    EXPECT_EQ(text->getPosition(), Vec2(30, 40));
    EXPECT_EQ(badge->getParent(), text);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(ui::seek<ui::Text>(root, "Panel/Button_1"), text);
    // The second lookup finds the text already in place, so it neither replaces nor reports
    // anything and the count stays at 1.
    EXPECT_EQ(assertFailureCount(), 1);
}

TEST_F(LayoutReaderTest, FaultyContentIsReportedAndSkippedWithoutStoppingTheBuild) {
    // The arrays alone go one level past the limit, and the object around them adds another.
    const int overLimit = kMaxJsonNesting + 1;
    // Must stay a named string that outlives the table below, which keeps only a pointer to its
    // characters.
    const std::string tooDeep = R"({"unread": )" + std::string(overLimit, '[') + std::string(overLimit, ']') + "}";
    struct Case {
        const char* json;
        int asserts;
        const char* why;
    };
    // The number is the count of separate faults, not of faulty nodes. One node with a text for
    // its position and a fraction for its tag gives 2, as does one with opacity 300 and a negative
    // width. An unknown type gives 1, and its well-formed child adds none.
    const Case cases[] = {
        {"{ not json", 1, "unparsable file"},
        {"[1, 2]", 1, "top is not an object"},
        {R"({"children": [{"type": "Gizmo", "name": "G", "children": [{"name": "Kid"}]}]})", 1,
         "unknown type"},
        {R"({"children": [{"name": "N", "position": "here", "tag": 1.5}]})", 2, "wrong kinds"},
        {R"({"children": [{"name": "N", "opacity": 300, "size": [-1, 5]}]})", 2, "out of range"},
        {R"({"children": [7, {"name": "N"}]})", 1, "child that is no object"},
        {R"({"children": [{"type": "PageView", "name": "P", "children": [{"type": "Node"}]}]})", 1,
         "page that is no widget"},
        {R"({"children": [{"type": "ProjectNode", "name": "Self", "file": "ui/Self.csb"}]})", 1,
         "layout that includes itself"},
        {tooDeep.c_str(), 1, "nesting deeper than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Without this the counts would add up from case to case.
        resetAssertFailureCount();
        // All cases share one name because the self-including case needs its own file name in its
        // text. Each turn overwrites the file, so the reader has to take in the new content every
        // time.
        writeLayout("ui/Self.csb", c.json);
        LayoutNode* root = LayoutReader::createNode("ui/Self.csb");
        // Even a file that cannot be parsed yields a root, so callers get a node to work with in
        // each of these cases.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(assertFailureCount(), c.asserts);
    }
    // What survives a fault keeps its defaults.
    writeLayout("ui/Bad.csb",
                R"({"children": [{"type": "Gizmo", "name": "G", "children": [{"name": "Kid"}]},
                                                {"name": "N", "position": "here", "tag": 3}]})");
    LayoutNode* root = LayoutReader::createNode("ui/Bad.csb");
    EXPECT_FALSE(root->isLenient());
    // The node of unknown type is still there under its name, with its child below it.
    EXPECT_NE(root->getChildByName("G/Kid"), nullptr);
    EXPECT_EQ(root->getChildByName("N")->getPosition(), Vec2::ZERO);
    // A bad property costs only itself: the position fell back to zero, while the tag beside it
    // was applied.
    EXPECT_EQ(root->getChildByName("N")->getTag(), 3);
    // An unreadable file counts as missing: lenient.
    writeLayout("ui/Broken.csb", "{ nope");
    EXPECT_TRUE(LayoutReader::createNode("ui/Broken.csb")->isLenient());
}

// Every node below `node`, itself included.
int treeSize(const Node* node) {
    // A leaf counts 1 and a parent adds the sums of its children, so a root with three leaves
    // gives 4.
    int n = 1;
    for (const Node* child : node->getChildren()) n += treeSize(child);
    return n;
}

// Makes a layout whose only content is the same file included the given number of times. Zero
// times gives an empty child list. The file name goes into the JSON unescaped, so it must hold no
// quotes or backslashes.
std::string includes(const std::string& file, int times) {
    std::string children;
    for (int i = 0; i < times; ++i)
        children += std::string(i ? "," : "") + R"({"type": "ProjectNode", "file": ")" + file + R"("})";
    return R"({"children": [)" + children + "]}";
}

TEST_F(LayoutReaderTest, IncludeCyclesAreRefusedWhereTheyClose) {
    // A includes B twice, B includes A and C, C includes B: every path back is cut at once.
    writeLayout("ui/A.csb", includes("ui/B.csb", 2));
    writeLayout("ui/B.csb", R"({"children": [{"type": "ProjectNode", "file": "ui/A.csb"},
                                             {"type": "ProjectNode", "name": "C", "file": "ui/C.csb"}]})");
    // B is open above C on every path, so all four includes are refused. A including B twice is
    // fine, since the first B is finished when the second begins: what counts is the chain of open
    // layouts, not whether a file was used before.
    writeLayout("ui/C.csb", includes("ui/B.csb", 4));
    resetAssertFailureCount();
    LayoutNode* root = LayoutReader::createNode("ui/A.csb");
    // A, two B, each with a refused A and a C whose four refused B are empty lenient nodes.
    EXPECT_EQ(treeSize(root), 1 + 2 * (1 + 1 + 1 + 4));
    // Each refused include is reported once: per B one for A and four below C, so 2 * 5 = 10
    // reports in a tree of 1 + 2 * 7 = 15 nodes.
    EXPECT_EQ(assertFailureCount(), 2 * (1 + 4));
    auto* c = ui::seek<LayoutNode>(root->getChildren()[0], "C");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isLenient());
    // The cast relies on a refused include still leaving a layout node in its place.
    EXPECT_TRUE(static_cast<LayoutNode*>(c->getChildren()[0])->isLenient());
}

TEST_F(LayoutReaderTest, ALayoutBuildsAtMostTheNodeCap) {
    // Level i includes level i + 1 four times: 4^9 nodes at the bottom without a cap.
    constexpr int kLevels = 10;
    // The last level is an empty object and ends the chain. In full the tree would have 1 + 4 + 16
    // + ... + 4^9 = 349525 nodes.
    for (int i = 0; i < kLevels; ++i)
        writeLayout("ui/L" + std::to_string(i) + ".csb",
                    i + 1 < kLevels ? includes("ui/L" + std::to_string(i + 1) + ".csb", 4) : "{}");
    resetAssertFailureCount();
    LayoutNode* root = LayoutReader::createNode("ui/L0.csb");
    EXPECT_EQ(treeSize(root), LayoutReader::kMaxNodes);
    // Reaching the cap is reported once for the whole build, however many includes are left out
    // after it.
    EXPECT_EQ(assertFailureCount(), 1);
    // The next layout starts with a full budget.
    writeLayout("ui/Small.csb", includes("ui/L9.csb", 3));
    // One root and three empty layouts make 4. The cap was used up by the build before, so this
    // shows that the budget belongs to a call and not to the reader.
    EXPECT_EQ(treeSize(LayoutReader::createNode("ui/Small.csb")), 4);
}

// Read once, a file gives the tree and the timeline that the two calls give; a bad one is
// reported as the two would report it, and leaves the same stand-ins.
TEST_F(LayoutReaderTest, ANodeAndItsTimelineReadTogetherAreThoseOfTheTwoCalls) {
    writeLayout("ui/Both.csb", R"({"children": [{"name": "A", "children": [{"type": "Sprite", "name": "B"}]}],
                                   "timeline": {"duration": 40, "speed": 2,
                                                "events": [{"frame": 3, "name": "go"}, {"frame": 9}]}})");
    // Filled in by the call through a reference. It starts as null so that the check below proves
    // it was set.
    ActionTimeline* together = nullptr;
    LayoutNode* root = LayoutReader::createNodeAndTimeline("ui/Both.csb", together);
    const int faults = assertFailureCount();
    EXPECT_EQ(faults, 1) << "the event without a name";
    LayoutNode* apart = LayoutReader::createNode("ui/Both.csb");
    ActionTimeline* alone = LayoutReader::createTimeline("ui/Both.csb");
    // The counter is not reset in between, so the two separate calls must together report as much
    // as the joint one: 1 + 1 = 2.
    EXPECT_EQ(assertFailureCount(), 2 * faults);
    ASSERT_NE(together, nullptr);
    EXPECT_FALSE(root->isLenient());
    EXPECT_NE(root->getChildByName("A/B"), nullptr);
    EXPECT_EQ(treeSize(root), treeSize(apart));
    EXPECT_EQ(together->getDuration(), alone->getDuration());
    EXPECT_FLOAT_EQ(together->getTimeSpeed(), alone->getTimeSpeed());
    // The event on frame 9 has no name and is dropped, and the one on frame 3 is kept.
    ASSERT_EQ(together->getFrameEvents().size(), 1u);
    EXPECT_EQ(together->getFrameEvents()[0].getFrameIndex(), 3);
    EXPECT_EQ(together->getFrameEvents()[0].getEvent(), "go");

    resetAssertFailureCount();
    writeLayout("ui/Broken.csb", "{ nope");
    ActionTimeline* fallback = nullptr;
    EXPECT_TRUE(LayoutReader::createNodeAndTimeline("ui/Broken.csb", fallback)->isLenient());
    // The joint call reports the broken file twice because each of the two separate calls would
    // report it once.
    EXPECT_EQ(assertFailureCount(), 2) << "one report for the tree, one for the timeline";
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getDuration(), LayoutReader::kDefaultTimelineFrames);
    ActionTimeline* missing = nullptr;
    EXPECT_TRUE(LayoutReader::createNodeAndTimeline("ui/None.csb", missing)->isLenient());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getDuration(), LayoutReader::kDefaultTimelineFrames);
}

}  // namespace
