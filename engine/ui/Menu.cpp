/*
 * Groups menu items and drives them from one touch at a time. A touch that begins on an item
 * selects it, moves shift the selection to whatever item lies under the finger, and the end
 * activates the item still selected. _tracking marks that a touch is in progress and _selectedItem
 * holds the highlighted item, which may be null while the finger is off every item. The listener
 * feeding these handlers is set up in initWithArray() and checked again in onEnter().
 */
#include "engine/ui/Menu.h"

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = new Menu();
    if (m->initWithArray(items)) {
        // Autoreleased after a successful init; a failed menu is deleted directly, so it must not
        // be in the pool by then.
        m->autorelease();
        return m;
    }
    delete m;
    return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Director* d = Director::getInstance();
    Size visible = d->getVisibleSize();
    // With the anchor ignored, the position places the menu's origin, so an item at (0, 0) appears
    // in the middle of the visible area.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(visible);
    setPosition(d->getVisibleOrigin() + Vec2{visible.width * 0.5f, visible.height * 0.5f});
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    registerListener();
    return true;
}

void Menu::registerListener() {
    EventDispatcher* ed = Director::getInstance()->getEventDispatcher();
    if (!ed) return;
    // The listener is built once and reused; later calls register it again if it is no longer
    // registered.
    if (!_listener) {
        EventListenerTouchOneByOne* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _listener.reset(l);
    }
    if (!_listener->isRegistered())
        ed->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Menu::onEnter() {
    registerListener();
    Layer::onEnter();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the one surplus gap. Two items 40 high with padding 10 make 90,
    // so they land at y = 25 and y = -25, centred on the origin.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Goes from last child to first, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        AffineTransform t = item->getNodeToWorldTransform();
        // A zero determinant has no inverse, so the touch could not be brought into the item's own
        // space.
        if (t.a * t.d - t.b * t.c == 0.f) continue;  // scaled to nothing
        Vec2 local = t.inverse().apply(location);
        const Size& s = item->getContentSize();
        if (Rect(0.f, 0.f, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked; returning false leaves that touch
    // unclaimed.
    if (_tracking || !_enabled || !isVisibleInTree()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    _selectedItem.reset(item);
    item->selected();
    _tracking = true;
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    MenuItem* item = getItemForTouch(touch);
    // Also covers staying off every item, when both are null.
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    // Activation may run code that releases this menu, so it is held until the handler returns.
    RefPtr<Menu> keep(this);
    _tracking = false;
    RefPtr<MenuItem> item = _selectedItem;
    // The state is cleared before activate(), so code run from there finds the menu ready for a
    // new touch.
    _selectedItem.reset();
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    // Ends like a normal touch but without activating the item.
    _tracking = false;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
}

}  // namespace engine
