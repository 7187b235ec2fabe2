/*
 * Tests the lookups that find nodes of given types in a scene tree: ShownWalk searches down a
 * whole tree, while ChildrenOfKind and ChildrenOfKinds list a parent's direct children. Below them
 * lie the type checks, exact ones and one that answers as dynamic_cast does, which remember
 * answers per type in a limited number of slots. Small trees check order, visibility and
 * refreshing; long runs of generated types force slots to be shared, so that a stale answer would
 * be caught.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "NodeKind.h"
#include "ShownWalk.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "support/EngineFixture.h"

namespace {

using engine::Layer;
using engine::LayerColor;
using engine::Node;

// The position in this table is also the position in the result array, so kColor and kPlain must
// follow its order.
constexpr host::ShownWalk::Match kKinds[] = {&host::isExactly<LayerColor>, &host::isExactly<Layer>};
constexpr size_t kColor = 0;
constexpr size_t kPlain = 1;

// root
//   branch (Node)
//     deepColor (LayerColor)
//   color (LayerColor)
//     inner (Layer)
//   plain (Layer)
class ShownWalkTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::create();
        branch = add(root.get(), Node::create());
        deepColor = add(branch, LayerColor::create());
        color = add(root.get(), LayerColor::create());
        inner = add(color, Layer::create());
        plain = add(root.get(), Layer::create());
    }

    // Gives the child back with its own type, so a caller can keep a Layer pointer and not just a
    // Node.
    template <class T>
    T* add(Node* parent, T* child) {
        parent->addChild(child);
        return child;
    }

    // Asks for the first `kinds` entries of kKinds. Slots past that number stay null, as the array
    // starts out zeroed.
    std::array<Node*, 2> find(size_t kinds = 2) {
        std::array<Node*, 2> first{};
        walk.find(root.get(), first.data(), kinds);
        return first;
    }

    engine::RefPtr<Node> root;
    Node* branch = nullptr;
    Node* deepColor = nullptr;
    Node* color = nullptr;
    Node* inner = nullptr;
    Node* plain = nullptr;
    host::ShownWalk walk{kKinds};
};

TEST_F(ShownWalkTest, FindsTheFirstOfEachKindDepthFirst) {
    const auto first = find();
    // The walk meets branch, then deepColor, then color, then inner. So deepColor comes before
    // color although it lies deeper, and inner before plain.
    EXPECT_EQ(first[kColor], deepColor);
    // Below a node that one kind took, the walk goes on for the other.
    EXPECT_EQ(first[kPlain], inner);
}

TEST_F(ShownWalkTest, LeavesOutHiddenNodesAndAllTheyHold) {
    // Hiding branch takes deepColor with it, which leaves color as the first LayerColor. With
    // inner hidden, plain is the first Layer.
    branch->setVisible(false);
    inner->setVisible(false);
    const auto first = find();
    EXPECT_EQ(first[kColor], color);
    EXPECT_EQ(first[kPlain], plain);

    // Now color and plain are hidden themselves, and deepColor is still shut off by branch.
    color->setVisible(false);
    plain->setVisible(false);
    EXPECT_EQ(find(), (std::array<Node*, 2>{nullptr, nullptr}));

    // A hidden root ends the search at once, so showing branch again brings nothing back.
    root->setVisible(false);
    branch->setVisible(true);
    EXPECT_EQ(find(), (std::array<Node*, 2>{nullptr, nullptr}));
}

TEST_F(ShownWalkTest, FollowsTheChildrenDrawingOrderAndAsksOnlyTheKindsGiven) {
    // A child drawn first (lower z) is met first, whatever order it was added in.
    Layer* under = add(root.get(), Layer::create());
    // Added last, but -1 sorts it before the siblings at the default 0, so it is met before inner
    // and plain.
    under->setLocalZOrder(-1);
    auto first = find();
    EXPECT_EQ(first[kColor], deepColor);
    EXPECT_EQ(first[kPlain], under);

    // With one kind asked, the visible Layers are passed over and their slot stays null.
    first = find(1);
    EXPECT_EQ(first[kColor], deepColor);
    EXPECT_EQ(first[kPlain], nullptr);
}

// The start node is itself a candidate: a lone LayerColor without children is found as its own
// result.
TEST_F(ShownWalkTest, TheRootCountsAndEachWalkStartsAfresh) {
    engine::RefPtr<Node> alone = LayerColor::create();
    std::array<Node*, 2> first{};
    walk.find(alone.get(), first.data(), 2);
    EXPECT_EQ(first[kColor], alone.get());
    EXPECT_EQ(first[kPlain], nullptr);
    // A second walk over another tree knows nothing of the first.
    EXPECT_EQ(find()[kColor], deepColor);
}

// Node kinds told apart by type alone.
template <int N>
class Numbered : public Node {};

// Makes one node per integer, with Numbered<I> at index I. The RefPtr array holds the nodes, so
// they outlive the autorelease pool's own hold.
template <int... I>
std::array<engine::RefPtr<Node>, sizeof...(I)> numbered(std::integer_sequence<int, I...>) {
    return {engine::RefPtr<Node>(engine::makeAutoreleased<Numbered<I>>())...};
}

using NodeKindTest = testkit::EngineTest;

TEST_F(NodeKindTest, AWalkOverMoreTypesThanItRemembersStillTellsEveryKind) {
    // More types than the walk's memory has slots: some must share one, walk after walk.
    constexpr int kTypes = 200;
    const auto all = numbered(std::make_integer_sequence<int, kTypes>());
    engine::RefPtr<Node> root = Node::create();
    for (const auto& node : all) root->addChild(node.get());
    LayerColor* color = LayerColor::create();
    root->addChild(color);
    // The kinds sit at the two ends of the child list: Numbered<0> is the first child,
    // Numbered<199> the last numbered one, and color comes after it. The walk must therefore get
    // past all the numbered types to fill the three slots.
    constexpr host::ShownWalk::Match kLate[] = {&host::isExactly<Numbered<kTypes - 1>>,
                                                &host::isExactly<LayerColor>, &host::isExactly<Numbered<0>>};
    host::ShownWalk walk{kLate};
    // Later rounds start with the memory as the earlier ones left it, so an answer kept for the
    // wrong type would show here.
    for (int round = 0; round < 3; ++round) {
        std::array<Node*, 3> first{};
        walk.find(root.get(), first.data(), first.size());
        EXPECT_EQ(first[0], all.back().get());
        EXPECT_EQ(first[1], color);
        EXPECT_EQ(first[2], all.front().get());
    }
}

TEST_F(NodeKindTest, MemoAnswersAsDynamicCastForEveryTypeEvenPastItsSlots) {
    host::KindMemo<Layer> isLayer;
    engine::RefPtr<Node> node = Node::create();
    engine::RefPtr<Node> layer = Layer::create();
    engine::RefPtr<Node> color = LayerColor::create();
    // More types than the memo has slots: some share one and take it over, round after round.
    const auto others = numbered(std::make_integer_sequence<int, 100>());
    // The second round meets slots that other types have taken over since, and must still give the
    // first round's answers.
    for (int round = 0; round < 2; ++round) {
        for (const auto& other : others) EXPECT_FALSE(isLayer.is(*other));
        EXPECT_FALSE(isLayer.is(*node));
        EXPECT_TRUE(isLayer.is(*layer));
        // A LayerColor is a Layer to this memo, as to dynamic_cast; the exact checks further down
        // say no to the same pair.
        EXPECT_TRUE(isLayer.is(*color));
    }
}

TEST_F(NodeKindTest, ExactKindsTellADerivedTypeFromItsBase) {
    engine::RefPtr<Node> layer = Layer::create();
    engine::RefPtr<Node> color = LayerColor::create();
    EXPECT_EQ(host::asExactly<Layer>(layer.get()), layer.get());
    EXPECT_EQ(host::asExactly<Layer>(color.get()), nullptr);
    EXPECT_EQ(host::asExactly<LayerColor>(color.get()), color.get());
    // Null is allowed as input and gives null back.
    EXPECT_EQ(host::asExactly<Layer>(nullptr), nullptr);
}

TEST_F(NodeKindTest, ExactMemoAnswersAsAsExactlyForEveryTypeEvenPastItsSlots) {
    // Unlike KindMemo this hands back a pointer, null for a derived type such as LayerColor as
    // well as for a null node.
    host::ExactKind<Layer> layers;
    engine::RefPtr<Node> layer = Layer::create();
    engine::RefPtr<Node> color = LayerColor::create();
    const auto others = numbered(std::make_integer_sequence<int, 100>());
    for (int round = 0; round < 2; ++round) {
        for (const auto& other : others) EXPECT_EQ(layers.as(other.get()), nullptr);
        EXPECT_EQ(layers.as(layer.get()), layer.get());
        EXPECT_EQ(layers.as(color.get()), nullptr);
        EXPECT_EQ(layers.as(nullptr), nullptr);
    }
}

}  // namespace

TEST_F(NodeKindTest, ChildrenOfAKindFollowAddsRemovalsAndReordersAndNothingElse) {
    host::ChildrenOfKind<Layer> layers;
    engine::RefPtr<Node> parent = Node::create();
    Node* a = Layer::create();
    Node* b = LayerColor::create();  // not exactly a Layer
    Node* c = Layer::create();
    parent->addChild(a, 2);
    parent->addChild(b, 1);
    parent->addChild(c, 3);
    using Found = std::vector<Layer*>;
    // By z the children stand as b (1), a (2), c (3). Since b is a LayerColor it is left out,
    // which leaves a and c.
    EXPECT_EQ(layers.of(parent.get()), (Found{static_cast<Layer*>(a), static_cast<Layer*>(c)}));

    // What the children hold or how they stand is no change of the children.
    a->setVisible(false);
    a->setPosition(10.f, 10.f);
    // This Layer is a grandchild of parent, so it must not appear in the list.
    a->addChild(Layer::create());
    EXPECT_EQ(layers.of(parent.get()), (Found{static_cast<Layer*>(a), static_cast<Layer*>(c)}));

    // At z 0 the node c moves ahead of a at 2: no child came or went, yet the list has to change.
    c->setLocalZOrder(0);
    EXPECT_EQ(layers.of(parent.get()), (Found{static_cast<Layer*>(c), static_cast<Layer*>(a)}));
    Node* d = Layer::create();
    parent->addChild(d, 5);
    EXPECT_EQ(layers.of(parent.get()), (Found{static_cast<Layer*>(c), static_cast<Layer*>(a), static_cast<Layer*>(d)}));
    a->removeFromParent();
    EXPECT_EQ(layers.of(parent.get()), (Found{static_cast<Layer*>(c), static_cast<Layer*>(d)}));

    // Another parent, and a new one made after the first is gone, are looked at afresh.
    engine::RefPtr<Node> other = Node::create();
    other->addChild(Layer::create());
    ASSERT_EQ(layers.of(other.get()).size(), 1u);
    // This drops the test's reference to the first parent. The node made next may land at the same
    // address, so the address alone cannot prove that a remembered list still fits.
    parent = nullptr;
    engine::RefPtr<Node> fresh = Node::create();
    EXPECT_TRUE(layers.of(fresh.get()).empty());
}

TEST_F(NodeKindTest, ChildrenOfSeveralKindsKeepEachKindApartInDrawingOrder) {
    host::ChildrenOfKinds<Layer, LayerColor> kinds;
    engine::RefPtr<Node> parent = Node::create();
    Node* color = LayerColor::create();
    Node* plain = Node::create();  // of neither kind
    Node* late = Layer::create();
    Node* early = Layer::create();
    parent->addChild(color, 1);
    parent->addChild(plain, 0);
    parent->addChild(late, 4);
    parent->addChild(early, 2);
    // One look() sorts the children into both lists, and found() then reads them, so look() has to
    // come first. The Layers come out by z, early (2) before late (4), not in the order they were
    // added.
    kinds.look(parent.get());
    EXPECT_EQ(kinds.found<Layer>(), (std::vector<Layer*>{static_cast<Layer*>(early), static_cast<Layer*>(late)}));
    EXPECT_EQ(kinds.found<LayerColor>(), (std::vector<LayerColor*>{static_cast<LayerColor*>(color)}));

    // A change of the children refreshes every kind's list.
    color->removeFromParent();
    // One child out and one in leaves four as before, so a count of the children would miss this
    // change.
    Node* second = LayerColor::create();
    parent->addChild(second, 3);
    kinds.look(parent.get());
    EXPECT_EQ(kinds.found<Layer>(), (std::vector<Layer*>{static_cast<Layer*>(early), static_cast<Layer*>(late)}));
    EXPECT_EQ(kinds.found<LayerColor>(), (std::vector<LayerColor*>{static_cast<LayerColor*>(second)}));
}
