// The assist-reward inbox, opened from the stamina-gift inbox: gold rewards from friends who
// invited the player to assist them. Claim all adds their sum to the player's gold. It is
// filled with 15 sample rows each time it opens.
#pragma once

#include <vector>

#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class ScrollView;
}
}  // namespace engine

class ZhuZhanJiangLiLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "jm_1_zzjl.csb";
    static constexpr const char* kRowFile = "jm_1_zzjl1.csb";
    static constexpr const char* kNoticeFile = "dhk_2_xtts.csb";
    static constexpr const char* kCloseButton = "Button_1";
    static constexpr const char* kClaimAllButton = "aj_1_qblq1";
    static constexpr const char* kScrollView = "ScrollView_1";
    static constexpr const char* kSampleRow = "ProjectNode_2";
    static constexpr const char* kNoticeLabel = "AtlasLabel_1";
    static constexpr const char* kRowNameText = "Text_1";
    static constexpr const char* kRowTimeText = "Text_3";
    static constexpr const char* kRowGoldText = "Text_4";
    static constexpr const char* kNoRewardToast = "很遗憾，没有好友邀请你助战！";
    static constexpr float kRowWidth = 400.f;
    static constexpr float kRowHeight = 37.f;
    static constexpr int kSampleRows = 15;
    static constexpr int kClaimAllTag = -1;

    ENGINE_CREATE_FUNC(ZhuZhanJiangLiLayer)
    ~ZhuZhanJiangLiLayer() override;
    bool init() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    static ZhuZhanJiangLiLayer* getInstance() { return s_instance; }

    // One more reward row: the name, the time and the gold (kept as the row's tag).
    void showInvitedGold(int userId, const char* nameText, const char* timeText, int gold);
    // Pays the sum of the rows' gold and empties the list; a toast when it is empty.
    void okBtnCallBack(engine::Ref* sender);
    void cancalBtnCallBack(engine::Ref* sender);

    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    const std::vector<engine::Node*>& getRows() const { return rows; }

private:
    static ZhuZhanJiangLiLayer* s_instance;

    engine::Node* layoutRoot = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    std::vector<engine::Node*> rows;
};
