// The goods panel that the goods information pop-up and the bag item pop-up share: a dimmed
// screen, the layout "daojumiaoshu_wanzheng.csb" with the goods' name, two descriptions and
// icon, and a swallowing touch listener on the pop-up whose touch end closes it.
#pragma once

#include <functional>

#include "common/File/JsonSaveRecords.h"
#include "common/LayoutLookup.h"

namespace engine {
class Node;
class Layer;
}  // namespace engine

namespace goodspanel {

inline constexpr const char* kLayoutFile = "daojumiaoshu_wanzheng.csb";
inline constexpr const char* kPanel = "ProjectNode_2";
inline constexpr const char* kNameText = "Text_1";
inline constexpr const char* kDescriptionText = "Text_2";
inline constexpr const char* kDescription2Text = "Text_3";
inline constexpr const char* kFirstButton = "Button_1";
inline constexpr const char* kSecondButton = "Button_2";
inline constexpr const char* kCloseButton = "Button_3";
inline constexpr const char* kPlaceholderIcon = "paihangjiangli_0000_8";

// Builds the panel for the goods on `popup` and returns the layout's root. The first two
// buttons are hidden, without handlers; the caller binds the close button. A touch that
// reaches the pop-up and ends runs `onTouchEnded`; nothing below receives touches.
engine::Node* build(engine::Layer* popup, const _GoodsInfo& goods, std::function<void()> onTouchEnded);
// The panel's node named `name` (inside "ProjectNode_2"); null when the layout lacks it.
template <class T>
T* find(engine::Node* root, const char* name);

template <class T>
T* find(engine::Node* root, const char* name) {
    return layout::find<T>(layout::find<engine::Node>(root, kPanel), name);
}

}  // namespace goodspanel
