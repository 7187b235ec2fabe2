// The bar actions every menu screen with the shared bar carries: the tip box, the seven button
// handlers handed to the bar, and the 0.2 s re-click lock that also guards the screen's own
// buttons. A screen owns one as a member, built with itself (the pop-ups' parent) and its
// leaving flag.
//
// The lock: a guarded action is taken only while the lock is open and the screen is not
// leaving; taking it closes the lock, which reopens 0.2 s after the last guarded action.
#pragma once

#include <functional>

namespace engine {
class Node;
class Ref;
}  // namespace engine

class MenuBarActions {
public:
    static constexpr float kLockSeconds = 0.2f;
    static constexpr int kPopupZOrder = 1;
    static constexpr int kShopZOrder = 0;
    static constexpr const char* kClickSound = "audio/eft_click.ogg";
    static constexpr const char* kFriendTip = "Not available yet";
    static constexpr const char* kStaminaTip =
        "You do not have enough stamina,\n\nplease wait for recovery !";

    // `screen` holds the pop-ups and the lock's timer; `leaving` is the screen's leaving flag.
    // Both outlive this object (it is a member of the screen).
    MenuBarActions(engine::Node* screen, const bool& leaving) : screen(screen), leaving(leaving) {}

    // Installs a new shared bar on the screen: deletes the old bar, makes a new one current and
    // adds it to the screen, binds the header, fits the bottom bar into `host` beside `anchor`,
    // and hands the bar these handlers.
    void installBar(engine::Node* header, engine::Node* host, engine::Node* anchor, float dx,
                    float dy);

    // The screen is not leaving and the lock is open.
    bool checkBtnEnable() const;
    // Closes the lock and (re)starts its 0.2 s.
    void doOperationDelay();
    void intensifyOrderCDTimer(float dt);
    bool isOperationOpen() const { return operationOpen; }
    // Where the shop goes among the screen's children (kShopZOrder unless set).
    void setShopZOrder(int zOrder) { shopZOrder = zOrder; }
    // The name the task screen gets before it is added (none unless set).
    void setTaskScreenName(const char* name) { taskScreenName = name; }

    // A one-button box with the text on the screen; not guarded.
    void showTipBox(const char* text, std::function<void()> callback);

    // Guarded handlers (each takes the lock and plays the click).
    void doSettingClick(engine::Ref* sender);
    // Opens the task screen as the current one; closing it refreshes the hub's task mark.
    void doTaskClick(engine::Ref* sender);
    // Opens the bag; closing it refreshes the bar's numbers.
    void doBagClick(engine::Ref* sender);
    void doFriendClick(engine::Ref* sender);
    void doShopClick(engine::Ref* sender);
    void doShopShowPropClick(engine::Ref* sender);
    void doTiliClick(engine::Ref* sender);

private:
    // checkBtnEnable, then the lock and the click; false when the action is not taken.
    bool takeGuardedAction();
    void openShop(bool propsPage);

    engine::Node* screen;
    const bool& leaving;
    bool operationOpen = true;
    int shopZOrder = kShopZOrder;
    const char* taskScreenName = nullptr;
};
