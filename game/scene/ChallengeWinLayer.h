// The challenge result screen (scene 7): the run's score, the tier's best, duration, highest
// combo, gems and kills, and the arrival rewards. The first touch settles the run once: the
// four per-tier records (replaced only by a strictly greater value), the score-based gold and
// energy paid, the run's goods put into the bag, and a new best score stored. The return
// button, hidden until then, leads back to the lobby (and settles first, should it be pressed
// before). An empty nickname opens the nickname pop-up on arrival and settles the run at once,
// since the pop-up holds every touch until the Java side accepts a name or the player closes it;
// after the settlement a new pop-up opens only when none is open and the name is still empty.
#pragma once

#include <array>

#include "common/LayerBase.h"

namespace engine {
class Scene;
class Touch;
class Event;
namespace ui {
class Button;
}
}  // namespace engine

class ChallengeWinLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "jiesuan_tiaozhan.csb";
    static constexpr const char* kReturnButton = "Button_1";
    static constexpr const char* kScoreLabel = "AtlasLabel_1";
    static constexpr const char* kBestText = "Text_1";
    static constexpr const char* kBestPrefix = "Highest ever score:";
    static constexpr const char* kDurationLabel = "AtlasLabel_2_Copy";
    static constexpr const char* kGoldLabel = "AtlasLabel_7";
    static constexpr const char* kEnergyLabel = "AtlasLabel_7_Copy";
    static constexpr const char* kRecordMark = "7_0001_------------.png";
    static constexpr const char* kFlareTexture = "particle/7_0007_Flare1.png";
    static constexpr int kBuilt = 0;
    static constexpr int kSettled = 2;
    static constexpr int kIconZOrder = 1;
    static constexpr int kGoodsInfoZOrder = 2;

    // A new scene holding a new screen, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ChallengeWinLayer)

    bool init() override;
    void loadFinishCallBack() override;
    bool onTouchBegan(engine::Touch*, engine::Event*);

    // Run duration as "%02d:%02d", minutes not capped.
    static std::string clockText(int seconds);
    // Score-based rewards (single-precision, truncated).
    static int goldForScore(int score);
    static int energyForScore(int score);

    void jump_uiLoaderAction();
    void jump_dropOutShow();
    void challengeWinDropOutShow();
    void jump_scoreShow();
    void showXinjilu(const engine::Vec2& position);
    void fanhuiTouchEvent(engine::Ref* sender);
    void outputClickEvent(engine::Ref* sender);

    int getStage() const { return stage; }
    int getTotalScore() const { return totalScore; }
    engine::Node* getRoot() const { return root; }
    engine::ui::Button* getReturnButton() const { return returnButton; }

private:
    void addRewardIcon(int index, int itemId, int amount, float y, float scale, float textDx);
    // Records, rewards and the score reveal, once.
    void settle();

    int stage = kBuilt;
    engine::Node* root = nullptr;
    engine::ui::Button* returnButton = nullptr;
    int totalScore = 0;
    std::array<bool, 4> recordShown{};
};
