#include <gtest/gtest.h>

#include "common/NodeCast.h"
#include "engine/base/Ref.h"
#include "support/EngineFixture.h"

namespace {

class Piece : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Piece)
};
class Part : public Piece {
public:
    ENGINE_CREATE_FUNC(Part)
};
class Stranger : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Stranger)
};

using NodeCastTest = testkit::EngineTest;

// The answer is the cast's for the class itself, a class below it, a plain node, an unrelated
// class and none.
TEST_F(NodeCastTest, AnswersAsTheCastDoes) {
    engine::Node* plain = engine::Node::create();
    engine::Node* piece = Piece::create();
    engine::Node* part = Part::create();
    engine::Node* stranger = Stranger::create();
    for (engine::Node* node : {plain, piece, part, stranger, static_cast<engine::Node*>(nullptr)}) {
        EXPECT_EQ(nodeAs<Piece>(node), dynamic_cast<Piece*>(node));
        EXPECT_EQ(nodeAs<Part>(node), dynamic_cast<Part*>(node));
    }
}

}  // namespace
