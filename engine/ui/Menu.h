// A menu: a layer holding menu items that takes touches with a swallowing one-by-one listener
// (scene-graph priority). A touch that goes down on an enabled, visible item selects it; the
// selection follows the finger from item to item; lifting the finger on an item activates it.
// A new menu covers the visible area and is placed at its centre with its anchor ignored, so
// items placed at (0, 0) show at the centre of the screen until the menu is moved.
#pragma once

#include <vector>

#include "engine/2d/Layer.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Touch;
class Event;

class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5.f;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    // Null arguments are skipped, so a trailing nullptr is allowed.
    template <class... Rest>
    static Menu* create(MenuItem* first, Rest... rest) {
        return createWithArray({first, static_cast<MenuItem*>(rest)...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Lines the items up through the menu's origin, first item at the top / left.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void onEnter() override;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

protected:
    MenuItem* getItemForTouch(Touch* touch) const;
    void registerListener();

    bool _enabled = true;
    bool _tracking = false;
    RefPtr<MenuItem> _selectedItem;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace engine
