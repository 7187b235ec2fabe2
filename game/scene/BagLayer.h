// The bag screen: a modal pop-up showing the bag's slots as a scrolling grid of three columns.
// It tidies the storage when it opens and when it closes, opens the item pop-up for a tapped
// stack and closes on its close button or the back key. The tidy itself (doSort) is a static
// operation on the storage that every adder of goods runs after appending.
//
// Closing order: the opener's close callback (with the bag), then the tidy, then removal.
#pragma once

#include <functional>

#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class ScrollView;
}
}  // namespace engine

class BagLayer : public LayerBase {
public:
    using CloseCallback = std::function<void(engine::Node*)>;
    using TipBoxCloseCallback = std::function<void()>;

    static constexpr const char* kLayoutFile = "shangchengbeibao.csb";
    static constexpr const char* kTidyButton = "shangchengbeibao_32";
    static constexpr const char* kCloseButton = "Button_2";
    static constexpr const char* kScrollView = "ScrollView_3";
    static constexpr const char* kCellFrame = "shangchengbeibao_43.png";
    static constexpr const char* kAmountDigits = "particle/bag_shuzi.png";
    static constexpr const char* kShineAnimation = "tongyong_daojuzouguang";
    static constexpr const char* kShineMovement = "Animation1";
    static constexpr int kColumns = 3;
    static constexpr int kPropPopupZOrder = 2;
    static constexpr int kTipBoxZOrder = 1;

    // Null when initialisation fails. The opener adds the bag and then sets its close callback.
    static BagLayer* create();
    bool init() override;
    // Builds the screen, tidies the storage and draws the grid.
    void loadFinishCallBack() override;

    void setCloseCallback(CloseCallback callback) { closeCallback = std::move(callback); }

    // Tidies the storage: merges stacks of the same goods up to their stack limit, in the order
    // in which each goods first shows up, and drops holes and empty stacks.
    static void doSort();
    // Rebuilds the grid from the storage.
    void refreshBag();

    void closeClickEvent(engine::Ref* sender);
    // The sender's tag is the slot; opens the item pop-up unless the slot is a hole.
    void propClickEvent(engine::Ref* sender);
    // Shows a message box on the bag with the text and its OK callback.
    void showTipBox(const char* text, TipBoxCloseCallback callback);
    void doClose();

    engine::Node* getLayout() const { return layoutRoot; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }

private:
    BagLayer() = default;
    void addCell(int slot, const engine::Vec2& centre);

    engine::Node* layoutRoot = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    CloseCallback closeCallback;
};
