// Menu items: nodes that call back when a menu they belong to is tapped on them. A label item
// wraps any node (usually a Label); a sprite item shows a normal, selected and disabled node;
// an image item builds those from picture files. Anchored at their centre; their size is the
// label's or the normal image's. Engine namespace, as the menu.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    bool init() override;

    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected() {
        _selected = true;
        refreshLook();
    }
    virtual void unselected() {
        _selected = false;
        refreshLook();
    }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) {
        _enabled = enabled;
        refreshLook();
    }
    bool isEnabled() const { return _enabled; }
    void setCallback(Callback callback) { _callback = std::move(callback); }
    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a tap on it would reach it now: running, visible with every ancestor, enabled,
    // in an enabled menu.
    bool isClickable() const;

protected:
    virtual void refreshLook() {}

    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

class MenuItemLabel : public MenuItem {
public:
    static constexpr Color3B kDefaultDisabledColor{126, 126, 126};

    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    // Sets the text when the label is a Label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    const Color3B& getDisabledColor() const { return _disabledColor; }

protected:
    Node* _label = nullptr;  // a child
    Color3B _disabledColor = kDefaultDisabledColor;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

protected:
    void replaceImage(Node*& slot, Node* image);
    void refreshLook() override;

    Node* _normal = nullptr;  // children
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Empty names give no image of that kind.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback = nullptr);
};

}  // namespace engine
