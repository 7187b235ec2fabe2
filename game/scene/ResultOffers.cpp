#include "scene/ResultOffers.h"

namespace resultoffer {

namespace {

// Wins between two phoenix-pack offers.
constexpr int kPhoenixInterval = 2;
// Group 0 offers the level-clear pack on a waiting win when stamina is this low or more
// strikes than this were used.
constexpr int kLowStamina = 19;
constexpr int kManyStrikes = 2;
constexpr float kHalf = 0.5f;

// A band of the failure table: the pop-up offered when the draw is at most `upTo`.
struct Band {
    float upTo;
    Offer offer;
};
// Failure bands by group (0-2) and by whether any pair is unowned; tested in order, one draw.
// Group 2 with all pairs owned compares its draw with 1, which always passes. Group 2 with
// unowned pairs has a wingman-set band below 0.2 behind its 0.6 phoenix band, which no draw can
// reach; it is left out.
struct FailRow {
    Band bands[2];
    int count;
};
constexpr FailRow kFailRows[3][2] = {
    {{{{0.15f, OFFER_PHOENIX}, {0.55f, OFFER_LEVEL_CLEAR}}, 2}, {{{0.25f, OFFER_PHOENIX}, {}}, 1}},
    {{{{0.5f, OFFER_PHOENIX}, {}}, 1}, {{{0.3f, OFFER_PHOENIX}, {0.65f, OFFER_WINGMAN_SET}}, 2}},
    {{{{1.f, OFFER_PHOENIX}, {}}, 1}, {{{0.6f, OFFER_PHOENIX}, {}}, 1}},
};

bool knownGroup(int group) { return group >= 0 && group <= 2; }

}  // namespace

WinDecision forWin(const WinInputs& in, const Draw& draw) {
    if (!knownGroup(in.group)) return {OFFER_NONE, in.interval};
    if (in.interval <= 0) return {OFFER_PHOENIX, kPhoenixInterval};
    if (in.interval > 1) {
        const bool tired = in.stamina <= kLowStamina || in.strikesUsed > kManyStrikes;
        const Offer offer = in.group == 0 && tired ? OFFER_LEVEL_CLEAR : OFFER_NONE;
        return {offer, in.interval - 1};
    }
    switch (in.group) {
        case 0: return {OFFER_LEVEL_CLEAR, 0};
        case 1:
            if (in.unownedPairs == 0) return {OFFER_LEVEL_CLEAR, 0};
            return {draw() <= kHalf ? OFFER_WINGMAN_SET : OFFER_LEVEL_CLEAR, 0};
        default: return {draw() <= kHalf ? OFFER_WINGMAN_SET : OFFER_NONE, 0};
    }
}

Offer forFail(int group, int unownedPairs, const Draw& draw) {
    if (!knownGroup(group)) return OFFER_NONE;
    const FailRow& row = kFailRows[group][unownedPairs > 0 ? 1 : 0];
    const float r = draw();
    for (int i = 0; i < row.count; ++i) {
        if (r <= row.bands[i].upTo) return row.bands[i].offer;
    }
    return OFFER_NONE;
}

}  // namespace resultoffer
