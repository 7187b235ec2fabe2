// Which promotional pop-up a stage result offers, by the player's consumer group, the unowned
// plane-and-wing pairs, the wins left before the next phoenix pack and a chance draw. The
// draw is asked for only by the rows that use it, at most once per result.
#pragma once

#include <functional>

namespace resultoffer {

enum Offer : int {
    OFFER_NONE = 0,
    OFFER_PHOENIX = 1,       // phoenix pack
    OFFER_LEVEL_CLEAR = 2,   // level-clear pack
    OFFER_WINGMAN_SET = 3,   // wingman set
};

// Uniform in [0, 1].
using Draw = std::function<float()>;

struct WinInputs {
    int group = 0;         // consumer group 0-2
    int unownedPairs = 0;  // plane-and-wing pairs 1-3 not both owned
    int interval = 0;      // wins to go before the next phoenix pack
    int stamina = 0;       // after the win's charge
    int strikesUsed = 0;   // ultimate strikes and magnetic storms of the run
};

struct WinDecision {
    Offer offer = OFFER_NONE;
    int interval = 0;  // the new push interval
};

// After a win: the first matching row of the win table; the interval runs 0, 2, 1, 0.
WinDecision forWin(const WinInputs& in, const Draw& draw);
// After a failure; the interval is not touched.
Offer forFail(int group, int unownedPairs, const Draw& draw);

}  // namespace resultoffer
