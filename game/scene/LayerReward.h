// The weekly ranking-reward notice of the endless challenge: says when rewards are sent, asks
// the Java side for the reward table and the player's own reward, lists the first five places,
// asks the Java side to confirm the claim and, once confirmed, pays the reward and shows it in
// a reward box. Each announced reward is paid once.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

class LayerReward : public LayerBase {
public:
    // Ranking boards by challenge tier (the ranking, the lobby's top list and the result's score
    // submission use them): tier 0 board 2, tier 1 board 3, others none.
    static constexpr int kBoardOfTier0 = 2;
    static constexpr int kBoardOfTier1 = 3;
    static constexpr int kNoBoard = -1;

    static constexpr const char* kLayoutFile = "jiangligonggao.csb";
    static constexpr const char* kRowFile = "jiangligonggao_jiedian.csb";
    static constexpr const char* kWhenText = "Every Sunday23：00";
    static constexpr const char* kHowText = "Rewards are sent based on ranking list at 23 o'clock every Sunday.";
    static constexpr const char* kLoadingText = "Loading files...";
    static constexpr int kTableRows = 5;
    static constexpr float kRowHeight = 61.f;
    static constexpr float kRowGap = 1.f;
    static constexpr float kRowTopOffset = -45.f;
    static constexpr float kRowDx = 30.f;
    static constexpr int kBoxZOrder = 1;

    ENGINE_CREATE_FUNC(LayerReward)
    ~LayerReward() override;
    bool init() override;
    void loadFinishCallBack() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    void okBtnTouchCallBack(engine::Ref* sender);
    // Lays out the five table entries "place:gold;energy;diamonds", joined by "#". Missing
    // entries or parts show as empty texts.
    void showRewardList(const char* rewardTable);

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
    engine::ui::ScrollView* getListView() const { return listView; }
    engine::ui::Text* getLoadingLabel() const { return loadingText; }

private:
    static LayerReward* m_instance;

    int place = 0;
    int gold = 0;
    int energy = 0;
    int diamonds = 0;
    bool rewardWaiting = false;
    engine::ui::ScrollView* listView = nullptr;
    engine::ui::Text* loadingText = nullptr;
};
