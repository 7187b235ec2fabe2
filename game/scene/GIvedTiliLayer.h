// The inbox of stamina that friends have sent, opened from the friend list. It asks the Java
// side for the waiting gifts and shows one row per gift as they are reported. A row's claim
// takes every row of that sender for 2 stamina in all; claim all takes 2 per row. Nothing is
// claimed while stamina is 100 or more. Its "aj_1_zz" button opens the assist-reward inbox.
//
// Rows are placed by the number of rows ever added: a claimed row leaves an empty slot, and the
// rows below it move up.
#pragma once

#include <vector>

#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

class GIvedTiliLayer : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "jm_1_tl.csb";
    static constexpr const char* kRowFile = "aj_2_lqtl.csb";
    static constexpr const char* kAssistButton = "aj_1_zz";
    static constexpr const char* kCloseButton = "Button_4";
    static constexpr const char* kClaimAllButton = "aj_2_qblq";
    static constexpr const char* kListPanel = "aj_2_lqtl";
    static constexpr const char* kRowClaimButton = "aj_2_lqtl";
    static constexpr const char* kRowNameText = "Text_1";
    static constexpr const char* kRowSecondText = "Text_2";
    static constexpr const char* kSampleRows[] = {"ProjectNode_3", "ProjectNode_4"};
    static constexpr const char* kFullToast = "Stamina is full!";
    // Row placement: the first row at (kRowX, kFirstRowY), each further row kRowPitch lower.
    static constexpr float kRowX = 246.59f;
    static constexpr float kFirstRowY = 378.f;
    static constexpr float kRowPitch = 38.41f;
    // Stamina per claimed sender (one claim) or per row (claim all).
    static constexpr int kGiftStamina = 2;
    // No claim while stamina is at this or above.
    static constexpr int kStaminaFull = 100;
    static constexpr int kAssistZOrder = 1;
    static constexpr int kClaimAllTag = -1;

    ENGINE_CREATE_FUNC(GIvedTiliLayer)
    ~GIvedTiliLayer() override;
    bool init() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    // The inbox while it is shown, else null; never creates one.
    static GIvedTiliLayer* getInstance() { return s_instance; }

    // One more gift row of the sender, showing the two texts unchanged.
    void showGivedTili(int userId, const char* nameText, const char* secondText);
    // Claims every row of the tapped button's sender.
    void lingquBtnCallBack(engine::Ref* sender);
    // Claims every row.
    void okBtnCallBack(engine::Ref* sender);
    void zhuzhanBtnCallBack(engine::Ref* sender);
    void cancalBtnCallBack(engine::Ref* sender);

    // The black band of both inboxes at opacity 150: the visible width and 80% of the visible
    // height, centred on the inbox's origin.
    static void addDimBand(engine::Node* inbox);

    engine::Node* getLayout() const { return layoutRoot; }
    engine::Node* getListPanel() const { return listPanel; }
    // One entry per row ever added; null once claimed. Parallel to the sender ids.
    const std::vector<engine::Node*>& getRows() const { return rows; }
    const std::vector<int>& getSenderIds() const { return senderIds; }

private:
    static GIvedTiliLayer* s_instance;
    bool staminaFull(int stamina) const;
    void storeStamina(int stamina);

    engine::Node* layoutRoot = nullptr;
    engine::Node* listPanel = nullptr;
    std::vector<engine::Node*> rows;
    std::vector<int> senderIds;
};
