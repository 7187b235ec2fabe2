/*
 * Keeps an ordered item list beside the inner container's children and places the items one after
 * another. Additions go through insertItem(), which lists the widget, gives it to the inner
 * container and calls doLayout(). Removal by other routes is noticed late: prune() drops widgets
 * whose parent is no longer the inner container, and it runs before the list is read, so indexes
 * refer to present items. doLayout() first sizes the inner container and then positions the items
 * inside it.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() { return makeAutoreleased<ListView>(); }

bool ListView::init() { return ScrollView::init(); }

void ListView::prune() const {
    // The list's own reference keeps a removed widget alive until here, so asking for its parent
    // is valid. The list is mutable because const getters prune too.
    std::erase_if(_items, [this](const RefPtr<Widget>& w) { return w->getParent() != _inner; });
}

void ListView::insertItem(Widget* item, ptrdiff_t index, int z, const std::string* name,
                          const int* tag) {
    if (!item || item->getParent()) return;
    prune();
    auto count = static_cast<ptrdiff_t>(_items.size());
    // With three items, index 9 becomes 3 and appends, while -2 becomes 0.
    index = std::clamp<ptrdiff_t>(index, 0, count);
    // Nothing may call prune() between this line and addToInner(): the item's parent is not yet
    // the inner container, so it would be dropped again.
    _items.insert(_items.begin() + index, RefPtr<Widget>(item));
    addToInner(item, z, name, tag);
    doLayout();
}

void ListView::pushBackDefaultItem() {
    if (_model) pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(ptrdiff_t index) {
    if (_model) insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) {
    // The z order is read before insertItem() can refuse a null item, hence the test here.
    insertItem(item, static_cast<ptrdiff_t>(getItemCount()), item ? item->getLocalZOrder() : 0,
               nullptr, nullptr);
}

void ListView::insertCustomItem(Widget* item, ptrdiff_t index) {
    insertItem(item, index, item ? item->getLocalZOrder() : 0, nullptr, nullptr);
}

void ListView::removeItem(ptrdiff_t index) {
    // getItem() prunes first, so the index is still right for the erase below.
    Widget* item = getItem(index);
    if (!item) return;
    // Holds the item while both the list and the container let go of it.
    RefPtr<Widget> keep(item);
    _items.erase(_items.begin() + index);
    _inner->removeChild(item, true);
    doLayout();
}

// On an empty list the index is -1, which removeItem() ignores.
void ListView::removeLastItem() { removeItem(static_cast<ptrdiff_t>(getItemCount()) - 1); }

void ListView::removeAllItems() {
    prune();
    std::vector<RefPtr<Widget>> items;
    // The member list is emptied before the children go, so code that runs during a removal finds
    // no items; the local list holds them until the end.
    items.swap(_items);
    for (auto& item : items) _inner->removeChild(item.get(), true);
    doLayout();
}

Widget* ListView::getItem(ptrdiff_t index) const {
    prune();
    if (index < 0 || index >= static_cast<ptrdiff_t>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(index)].get();
}

std::vector<Widget*> ListView::getItems() const {
    prune();
    std::vector<Widget*> out;
    out.reserve(_items.size());
    for (auto& item : _items) out.push_back(item.get());
    return out;
}

size_t ListView::getItemCount() const {
    prune();
    return _items.size();
}

ptrdiff_t ListView::getIndex(Widget* item) const {
    prune();
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return static_cast<ptrdiff_t>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::doLayout() {
    // A setter such as setContentSize() may be called before the inner container exists; there is
    // nothing to place then.
    if (!_inner) return;
    prune();
    const bool h = horizontal();
    float total = 0.f;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Size& s = _items[i]->getContentSize();
        // The margin is added before every item but the first, so unscaled heights 30, 40 and 50
        // with margin 10 make 140.
        total += (h ? s.width : s.height) + (i > 0 ? _itemsMargin : 0.f);
    }
    if (h)
        setInnerContainerSize({total, _contentSize.height});
    else
        setInnerContainerSize({_contentSize.width, total});
    // Read back after the resize, so the placement uses the size the container really has.
    const Size& inner = _inner->getContentSize();
    // The y axis points up, so a vertical list starts at the top edge and moves down.
    float cursor = h ? 0.f : inner.height;
    for (auto& ref : _items) {
        Widget* item = ref.get();
        Size s{item->getContentSize().width * item->getScaleX(),
               item->getContentSize().height * item->getScaleY()};
        const Vec2& a = item->getAnchorPoint();
        if (h) {
            float y = s.height * a.y;  // CENTER_VERTICAL unless told otherwise
            if (_gravity == Gravity::TOP)
                y = inner.height - s.height * (1.f - a.y);
            else if (_gravity != Gravity::BOTTOM)
                y = (inner.height - s.height) * 0.5f + s.height * a.y;
            item->setPosition(cursor + s.width * a.x, y);
            cursor += s.width + _itemsMargin;
        } else {
            float x = s.width * a.x;  // LEFT unless told otherwise
            if (_gravity == Gravity::RIGHT)
                x = inner.width - s.width * (1.f - a.x);
            else if (_gravity == Gravity::CENTER_HORIZONTAL)
                x = (inner.width - s.width) * 0.5f + s.width * a.x;
            // With the cursor at 100, height 20 and anchor 0.5, y is 90 and the item spans 80 to
            // 100; a margin of 10 then moves the cursor to 70.
            item->setPosition(x, cursor - s.height * (1.f - a.y));
            cursor -= s.height + _itemsMargin;
        }
    }
}

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ListView::addChild(Node* child, int localZOrder) {
    // Widgets join the item list at its end; other nodes go to the scroll view and are not lined
    // up.
    if (auto* w = dynamic_cast<Widget*>(child))
        insertItem(w, static_cast<ptrdiff_t>(getItemCount()), localZOrder, nullptr, nullptr);
    else
        ScrollView::addChild(child, localZOrder);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    if (auto* w = dynamic_cast<Widget*>(child))
        insertItem(w, static_cast<ptrdiff_t>(getItemCount()), localZOrder, nullptr, &tag);
    else
        ScrollView::addChild(child, localZOrder, tag);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (auto* w = dynamic_cast<Widget*>(child))
        insertItem(w, static_cast<ptrdiff_t>(getItemCount()), localZOrder, &name, nullptr);
    else
        ScrollView::addChild(child, localZOrder, name);
}

void ListView::removeChild(Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    // The item list is not edited here: the prune() inside doLayout() drops the removed widget
    // before placing the rest.
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const ListView*>(model)) {
        _itemsMargin = m->_itemsMargin;
        _gravity = m->_gravity;
        // The clone shares the same model widget; default items are clones of it, so adding them
        // does not use it up.
        _model = m->_model;
    }
}

}  // namespace engine::ui
