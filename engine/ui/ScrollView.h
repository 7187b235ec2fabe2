// A clipping view over a larger inner container that the finger drags along the view's
// direction. Children added to the view go into the inner container; the lookups and removals
// below, ui::seek and ui::find look there too.
//
// Sizes and positions: the inner container is anchored at its bottom-left corner and placed in
// the view's own space; it is never smaller than the view on either side, and setting its size
// shows its top-left corner. Its position stays between (view - inner) and 0 on each axis,
// except while a drag pulls a bouncing view past an edge (by up to kBounceOverscrollFactor of
// the view's size); on release it comes back to the edge over kBounceBackSeconds. There is no
// inertia: a released drag stays where it is.
//
// Drags that start on a child widget: the child keeps the touch until the finger has moved
// more than kChildFocusCancelOffset points; then the view takes over the drag, the child loses
// its highlight (its release reports CANCELED), and the view reports the drag to its own
// touch-event listener (BEGAN at the press, MOVED once it took over, then ENDED or CANCELED),
// with the view as sender.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    static constexpr float kChildFocusCancelOffset = 5.f;
    static constexpr float kBounceOverscrollFactor = 0.5f;
    static constexpr float kBounceBackSeconds = 0.2f;

    static ScrollView* create();
    bool init() override;

    // VERTICAL unless set.
    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // Off unless set.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    // Kept for callers; drags never coast.
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    Layout* getInnerContainer() const { return _inner; }
    // At least the view's size on each side; shows the container's top-left corner.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    // Linear moves to an edge over `seconds` (0 jumps); `attenuated` is accepted and ignored.
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isDragging() const { return _dragging; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The inner container's children by name (no paths).
    Node* getContentByName(std::string_view name) const;
    // Called on a scroll view, these act on the inner container's children, as code that fills
    // and empties a scroll view expects (they hide, not override, Node's: through a Node*
    // they see the view's own children, which hold the inner container).
    const std::vector<Node*>& getChildren() const { return _inner->getChildren(); }
    size_t getChildrenCount() const { return _inner->getChildrenCount(); }
    Node* getChildByName(std::string_view name) const { return _inner->getChildByName(name); }
    template <class T>
    T getChildByName(std::string_view name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    Node* getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
    template <class T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    void removeChildByName(std::string_view name, bool cleanup = true) {
        if (Node* c = getChildByName(name)) removeChild(c, cleanup);
    }
    void removeChildByTag(int tag, bool cleanup = true) {
        if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
    }

    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void update(float dt) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;

    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Called once an auto-scroll reached its target.
    virtual void onAutoScrollEnded() {}

    Vec2 minInnerPosition() const;
    Vec2 maxInnerPosition() const { return Vec2::ZERO; }
    // `p` kept inside the bounds widened by `slack` on each side.
    Vec2 clampInner(const Vec2& p, const Vec2& slack) const;
    bool canScrollX() const;
    bool canScrollY() const;
    void startAutoScroll(const Vec2& target, float seconds);
    // Moves the target of a running auto-scroll.
    void retargetAutoScroll(const Vec2& target) { _autoTarget = target; }
    void addToInner(Node* child, int z, const std::string* name, const int* tag);

    Layout* _inner = nullptr;  // a child of this view
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;

    bool _dragging = false;
    bool _interceptTookOver = false;
    Vec2 _pressLocal;  // where the drag started, in the view's space
    Vec2 _lastLocal;   // where the drag was at its last handled move

    bool _autoScrolling = false;
    Vec2 _autoStart, _autoTarget;
    float _autoElapsed = 0.f;
    float _autoDuration = 0.f;
};

}  // namespace engine::ui
