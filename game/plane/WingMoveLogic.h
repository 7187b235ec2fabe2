// The orbit of one escort wing plane: one offset step per frame around its base point, by orbit
// kind (1-4) and flight (1 normal, 2 rage formation). Entering the rage formation records the
// approach; leaving it replays the record last step first, so the escort flies back the way it
// came before it resumes its normal orbit.
#pragma once

#include <vector>

#include "engine/base/Types.h"

class WingMoveLogic {
public:
    static constexpr int kSideLeft = 1;
    static constexpr int kSideRight = 2;
    static constexpr int kMoveNormal = 1;
    static constexpr int kMoveRage = 2;

    WingMoveLogic(int kind, int side, int moveType);

    // A kind of 0 keeps the kind; replay keeps the record for replaying.
    void reset(int kind, int side, int moveType, bool replay);
    int getMoveType() const { return MoveType; }
    int getKind() const { return kind; }
    const engine::Vec2& getCurOffsetPos() const { return curOffsetPos; }
    std::vector<engine::Vec2> getVecPos() const { return vecPos; }
    // Advances one step and returns the new offset (or the next replayed one).
    engine::Vec2 getNextOffsetPos();

private:
    engine::Vec2 curOffsetPos;
    int side = kSideLeft;
    int MoveType = kMoveNormal;
    int kind = 1;
    int step = 0;
    int radius = 0;
    bool replay = false;
    std::vector<engine::Vec2> vecPos;
};
