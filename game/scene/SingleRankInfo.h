// One row of the ranking lists: place (a medal for 1 to 3), name and score on a stripe, a
// transparent button that asks for the player's profile, and the highlight of the own row.
#pragma once

#include "bridge/JavaRecords.h"
#include "engine/2d/Node.h"

namespace engine::ui {
class Text;
}

class SingleRankInfo : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "paihang_hengtiao.csb";
    static constexpr const char* kMedals[] = {"paihang_0009_3", "paihang_0010_2", "paihang_0011_1"};
    static constexpr const char* kStripe = "paihang_tiao";
    static constexpr const char* kSelfFrame = "paihang_tiaoliang.png";
    static constexpr const char* kTouchFrame = "tongyonganjian_kong.png";
    static constexpr int kTouchZOrder = 111;

    // Null when init fails.
    static SingleRankInfo* create(const engine::Vec2& position, _PlayerInfo row);
    virtual bool init(const engine::Vec2& position, _PlayerInfo row);
    using engine::Node::init;

    // Place n: medals for 1 to 3, the number otherwise.
    void setFriendIndex(int place);
    void listElementTouchEvent(engine::Ref* sender);
    void showGrayBgVisible(bool visible);
    // Adds the own-row highlight once.
    void showSelfBar();

    const _PlayerInfo& getRow() const { return row; }
    engine::Node* getRoot() const { return root; }
    engine::ui::Text* getPlaceText() const { return placeText; }
    engine::Node* getSelfBar() const { return selfBar; }

private:
    engine::Node* root = nullptr;
    _PlayerInfo row;
    engine::ui::Text* placeText = nullptr;
    engine::Node* stripe = nullptr;
    engine::Node* selfBar = nullptr;
};
