/*
 * Gives menu items their behaviour: the enabled and selected flags decide the look and whether a
 * tap does anything, and a stored callback does the work. The factories make an item, store the
 * callback, then hand the nodes to the setters, which add them as children and size the item.
 * Sprite and image items keep up to three such children at once and switch between them by
 * visibility.
 */
#include "engine/ui/MenuItem.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"

namespace engine {

MenuItem* MenuItem::create() { return makeAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    if (item) item->_callback = std::move(callback);
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may take this item out of its menu, so a reference is held until it returns.
    // The callback is copied for a similar reason: calling setCallback() from inside it would
    // replace the function while it runs.
    RefPtr<MenuItem> keep(this);
    Callback callback = _callback;
    callback(this);
}

bool MenuItem::isClickable() const {
    // Only the direct parent counts: an item nested in another node inside a menu is not
    // clickable.
    auto* menu = dynamic_cast<Menu*>(getParent());
    return menu && menu->isEnabled() && isRunning() && isVisibleInTree() && _enabled;
}

// --- label ----------------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = makeAutoreleased<MenuItemLabel>();
    if (!item) return nullptr;
    item->_callback = std::move(callback);
    item->setLabel(label);
    return item;
}

void MenuItemLabel::setLabel(Node* label) {
    if (_label) removeChild(_label, true);
    _label = label;
    if (!label) {
        setContentSize(Size::ZERO);
        return;
    }
    // With its bottom-left corner at the item's origin, the label fills the rectangle that the
    // item's size describes.
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    // A label that is some other node, or no label at all, fails the cast and nothing changes. The
    // size is taken again because new text can change it.
    if (auto* l = dynamic_cast<Label*>(_label)) {
        l->setString(text);
        setContentSize(l->getContentSize());
    }
}

// --- sprites --------------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    MenuItemSprite* item = makeAutoreleased<MenuItemSprite>();
    if (!item) return nullptr;
    item->_callback = std::move(callback);
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the node already in the slot must stop here, or the code below would remove the very
    // node it is about to add.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    refreshLook();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // Only the normal image sets the item's size; a larger selected or disabled image does not
    // widen the tap area.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image); }

// Disabled wins over selected, and a state without its own image falls back to the normal one. For
// example, an item that is selected but disabled, with no disabled image, shows the normal image.
void MenuItemSprite::refreshLook() {
    Node* shown = _normal;
    if (!_enabled && _disabled)
        shown = _disabled;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    for (Node* n : {_normal, _selectedImage, _disabled})
        if (n) n->setVisible(n == shown);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = makeAutoreleased<MenuItemImage>();
    if (!item) return nullptr;
    item->_callback = std::move(callback);
    auto make = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::create(name);
    };
    item->setNormalImage(make(normal));
    item->setSelectedImage(make(selected));
    item->setDisabledImage(make(disabled));
    return item;
}

}  // namespace engine
