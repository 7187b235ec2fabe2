// The weekly ranking-reward notice of the endless challenge: asks the Java side for the
// player's reward and, once the claim is confirmed, pays it. So far it holds only what the
// Java-side callbacks need: the announced reward and its payment.
#pragma once

#include "common/LayerBase.h"

class LayerReward : public LayerBase {
public:
    // Ranking boards by challenge tier: tier 0 board 2, tier 1 board 3, others none.
    static constexpr int kBoardOfTier0 = 2;
    static constexpr int kBoardOfTier1 = 3;
    static constexpr int kNoBoard = -1;

    ENGINE_CREATE_FUNC(LayerReward)
    ~LayerReward() override;
    bool init() override;

    // The notice while it is shown, else null.
    static LayerReward* getCurInstance() { return m_instance; }
    // The board of the current challenge tier, kNoBoard when it has none.
    static int currentBoard();

    // Reward answer: the own place (0-based), the own reward "gold;energy;diamonds" and the
    // reward table text. Remembers the reward and asks the Java side to confirm the claim.
    void paihangRewardCallback(int place, const char* ownReward, const char* rewardTable);
    // Claim answer: when accepted, pays the announced reward once. A claim with no announced
    // reward, or a repeated claim, pays nothing.
    void paihangRewardSubmitCallback(bool accepted);

    int getPlace() const { return place; }
    int getGold() const { return gold; }
    int getEnergy() const { return energy; }
    int getDiamonds() const { return diamonds; }
    bool isRewardWaiting() const { return rewardWaiting; }

private:
    static LayerReward* m_instance;

    int place = 0;
    int gold = 0;
    int energy = 0;
    int diamonds = 0;
    bool rewardWaiting = false;
};
