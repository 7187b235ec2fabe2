/*
 * Advances one step at most per call and never goes back, queueing no more than one touch event
 * each time.
 */
#include "MenuWalk.h"

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "scene/LogoLayer.h"
#include "scene/SceneManager.h"

namespace host {

namespace {

constexpr int kTouchId = 0;

// Half the visible size, with no origin added: 480 by 800 gives (240, 400).
engine::Vec2 screenCentre(const engine::Director* director) {
    const engine::Size size = director->getVisibleSize();
    return engine::Vec2{size.width / 2.f, size.height / 2.f};
}

}  // namespace

void MenuWalk::afterFrame(engine::Director* director) {
    switch (_step) {
        case Step::WaitForTitle: {
            const LogoLayer* title = LogoLayer::getCurInstance();
            // The step stays put, so the next frame asks again; there is no time limit here.
            if (title == nullptr || !title->isLoadingDone()) return;
            director->getEventDispatcher()->queueTouchBegan(kTouchId, screenCentre(director));
            _step = Step::LiftFinger;
            return;
        }
        case Step::LiftFinger:
            // Uses the id the touch began with, so both events belong to one finger.
            director->getEventDispatcher()->queueTouchEnded(kTouchId, screenCentre(director));
            _step = Step::WaitForHub;
            return;
        case Step::WaitForHub: {
            const engine::Scene* running = director->getRunningScene();
            if (running != nullptr && running->getTag() == SCENE_PLANE_SELECT) _step = Step::Done;
            return;
        }
        // Final: reachedHub() stays true even if another scene runs later.
        case Step::Done:
            return;
    }
}

}  // namespace host
