// The root of a tree built from a layout file (and of every nested layout in it). A layout
// whose file was missing or unreadable is lenient: looking up a child it lacks creates one of
// the asked type (see ui::seek in Seek.h); a tree read from a file is strict.
#pragma once

#include <string>
#include <string_view>

#include "engine/2d/Node.h"

namespace engine {

class LayoutNode : public Node {
public:
    // Lenient trees place each node that a lookup creates on its own spot, kLenientSlotSpacing
    // apart in rows of kLenientSlotColumns (in the outermost lenient root's space), so that
    // widgets nobody placed do not cover each other's centres.
    static constexpr float kLenientSlotSpacing = 100.f;
    static constexpr int kLenientSlotColumns = 8;

    // Lenient unless told otherwise (a layout made in code, or by a lenient lookup).
    static LayoutNode* create(bool lenient = true);
    bool init() override { return true; }

    bool isLenient() const { return _lenient; }
    void setLenient(bool lenient) { _lenient = lenient; }
    // The layout file name it was built from (as asked, e.g. "ui/Hub.csb").
    const std::string& getLayoutFile() const { return _layoutFile; }
    void setLayoutFile(const std::string& file) { _layoutFile = file; }

    // ui::seek<T>(this, path).
    template <class T>
    T* getWidget(std::string_view path);

    // The position (in this node's space) of the next spot for a node a lookup creates.
    Vec2 takeLenientSlot();

private:
    bool _lenient = false;
    std::string _layoutFile;
    int _slotsTaken = 0;
};

}  // namespace engine

#include "engine/layout/Seek.h"

template <class T>
T* engine::LayoutNode::getWidget(std::string_view path) {
    return ui::seek<T>(this, path);
}
