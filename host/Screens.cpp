/*
 * Finds widgets by walking the node tree and answers with queued touches, so a press has no effect
 * yet when the call returns. One test, reachableNow, decides for both isShown and the presses
 * whether a widget counts. Scenes with a tag of 0 or more are named by the scene manager; those
 * with a negative tag are told apart by the layers they hold.
 */
#include "Screens.h"

#include <functional>

#include "Braid/DuoBaoLayer.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetClick.h"
#include "offers/PushScene.h"
#include "scene/LayerJiaoXue.h"
#include "scene/Pause.h"
#include "scene/Revive.h"
#include "scene/SceneManager.h"

namespace host {

namespace {

// The finger the autopilot's taps use (its steering finger is another one).
constexpr int kTapTouchId = engine::ui::kClickTouchId;

// Depth-first over the tree; stops when the visitor returns true.
bool anyBelow(engine::Node* root, const std::function<bool(engine::Node*)>& visit) {
    // The node itself comes before its children, and a true answer unwinds the whole recursion.
    // Visitors must not add or remove nodes, as the child lists are being iterated.
    if (visit(root)) return true;
    for (engine::Node* child : root->getChildren())
        if (anyBelow(child, visit)) return true;
    return false;
}

template <class T>
bool holds(engine::Node* root) {
    // Types derived from T count too.
    return anyBelow(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; });
}

// Only the centre is tested against the clipping containers, as that is where the tap lands: a 200
// by 80 button is tested at its local (100, 40). One scrolled half out with its centre hidden is
// therefore not reachable.
bool reachableNow(const engine::ui::Widget* widget) {
    if (widget == nullptr || !widget->isClickable()) return false;
    const engine::Size& size = widget->getContentSize();
    return widget->isClippingParentContainsPoint(
        widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}

// The widget at the path below `root` that a touch would reach now, else null.
engine::ui::Widget* reachable(engine::Node* root, std::string_view pathOrName) {
    engine::ui::Widget* found = nullptr;
    anyBelow(root, [&](engine::Node* n) {
        // The path is tried from every node in turn, so it may begin anywhere below the root. A
        // match that is no widget, or cannot be reached now, does not end the search; a later one
        // of the same name can still be found.
        auto* widget = dynamic_cast<engine::ui::Widget*>(engine::ui::detail::findPath(n, pathOrName));
        if (!reachableNow(widget)) return false;
        found = widget;
        return true;
    });
    return found;
}

// Names of the overlays pushed over a battle, by what they hold, first match wins.
struct OverlayKind {
    const char* name;
    bool (*matches)(engine::Node* scene);
};
// The order matters: the last two rows go by the child count or accept everything, so a new kind
// has to stand above them to be seen.
const OverlayKind kOverlays[] = {
    {"Revive", [](engine::Node* s) { return holds<Revive::ReviveLayer>(s); }},
    {"Pause", [](engine::Node* s) { return holds<Pause::PauseLayer>(s); }},
    {"ChargesOffer", [](engine::Node* s) { return holds<PushScene::DaojuLayer>(s); }},
    {"PhoenixOffer", [](engine::Node* s) { return holds<PushScene::TuhaoLayer>(s); }},
    {"StrikeIntroduction", [](engine::Node* s) { return holds<LayerJiaoXue>(s); }},
    // The frozen battle picture with the help box of a first pickup, or without it.
    {"HelpBox", [](engine::Node* s) { return s->getChildrenCount() > 1; }},
    {"Freeze", [](engine::Node*) { return true; }},
};

}  // namespace

int runningType(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    return scene != nullptr ? scene->getTag() : -1;
}

const char* sceneName(const engine::Scene* scene) {
    if (scene == nullptr) return "none";
    if (scene->getTag() >= 0) return SceneManager::getSceneTypeName(scene->getTag());
    // The matchers take a mutable node but only look at it.
    auto* root = const_cast<engine::Scene*>(scene);
    for (const OverlayKind& kind : kOverlays)
        if (kind.matches(root)) return kind.name;
    return "overlay";
}

bool pressShown(engine::Node* root, std::string_view pathOrName) {
    // Nothing found arrives as null, which pressWidget turns into false.
    return root != nullptr && pressWidget(reachable(root, pathOrName));
}

bool pressWidget(engine::ui::Widget* widget) {
    if (!reachableNow(widget)) return false;
    const engine::Size& size = widget->getContentSize();
    // The same point reachableNow has just checked.
    tapAt(widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    return true;
}

bool isShown(engine::Node* root, std::string_view pathOrName) {
    return root != nullptr && reachable(root, pathOrName) != nullptr;
}

void tapAt(const engine::Vec2& point) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // Both halves carry the same touch id, which is what joins them into one tap, and the down
    // must be queued first.
    input->queueTouchBegan(kTapTouchId, point);
    input->queueTouchEnded(kTapTouchId, point);
}

void tapCentre() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    tapAt({size.width / 2.f, size.height / 2.f});
}

}  // namespace host
