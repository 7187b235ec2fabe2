// Steering by dragging anywhere: the fighter moves by the first touch's displacement, not to
// the finger; and the back key, which asks for the pause overlay.
#include "common/UserInfo.h"
#include "engine/input/Touch.h"
#include "plane/Plane.h"
#include "scene/LayerJiaoXue.h"
#include "scene/MainGameLayer.h"

namespace {

// Tutorial steps: the steering lesson, and the step during which dragging does nothing.
constexpr int kSteeringLessonStep = -48;
constexpr int kFrozenStep = -47;
constexpr int kBackKey = 6;
constexpr int kEraseKey = 7;

}  // namespace

void MainGameLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !canMovePlane || isTouching) return;
    lastTouchPos = touches.front()->getLocation();
    isTouching = true;
}

void MainGameLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !canMovePlane) return;
    const engine::Vec2 at = touches.front()->getLocation();
    if (!isTouching) {
        lastTouchPos = at;
        isTouching = true;
        return;
    }
    const int step = UserInfo::getInstance()->getJiaoxueJindu();
    if (step == kSteeringLessonStep) {
        if (auto* lesson = dynamic_cast<LayerJiaoXue*>(getChildByTag(kJiaoxueTag))) {
            lesson->hideTheJiaoxue();
            lesson->addNeedShowNode(plane);
        }
        curState = STATE_READY;
    } else if (step == kFrozenStep) {
        return;
    }
    const engine::Vec2 delta = at - lastTouchPos;
    if (plane != nullptr) plane->movePlane(delta.x, delta.y);
    lastTouchPos = at;
}

void MainGameLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) { isTouching = false; }

void MainGameLayer::onBackKeyReleased(int keyCode) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getKeyEventCount() != user->getKeyEventLastNum()) {
        user->setKeyEventLastNum(user->getKeyEventCount());
        return;
    }
    if (keyCode == kBackKey || keyCode == kEraseKey) needShowPause = true;
}
