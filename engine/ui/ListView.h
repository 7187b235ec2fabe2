// A scroll view that lines its items up, top to bottom (vertical, the default) or left to
// right (horizontal), with a margin between them; the inner container grows to hold them all.
// Widgets added as children become items; items removed from the list any other way (say,
// removeFromParent) simply drop out of it. The layout is redone at once on every change;
// doLayout() redoes it after items changed size.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    // Where items sit across the list: LEFT / RIGHT / CENTER_HORIZONTAL for vertical lists,
    // TOP / BOTTOM / CENTER_VERTICAL for horizontal ones; other values mean LEFT or
    // CENTER_VERTICAL respectively.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    // A copy of the model is what pushBackDefaultItem / insertDefaultItem add.
    void setItemModel(Widget* model) { _model.reset(model); }
    void pushBackDefaultItem();
    void insertDefaultItem(ptrdiff_t index);
    // A null item, or one that already has a parent, is refused.
    void pushBackCustomItem(Widget* item);
    // Indexes past the end append; negative ones insert at the front.
    void insertCustomItem(Widget* item, ptrdiff_t index);
    // Indexes out of range are ignored.
    void removeItem(ptrdiff_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ptrdiff_t index) const;
    std::vector<Widget*> getItems() const;
    size_t getItemCount() const;
    // -1 when the widget is not an item.
    ptrdiff_t getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setDirection(Direction direction) override;

    virtual void doLayout();

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // Forgets items that left the inner container.
    void prune() const;
    void insertItem(Widget* item, ptrdiff_t index, int z, const std::string* name, const int* tag);
    bool horizontal() const { return _direction == Direction::HORIZONTAL; }

    mutable std::vector<RefPtr<Widget>> _items;
    RefPtr<Widget> _model;
    float _itemsMargin = 0.f;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
};

}  // namespace engine::ui
