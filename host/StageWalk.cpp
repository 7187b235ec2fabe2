#include "StageWalk.h"

#include <cstdio>
#include <functional>

#include "HostOptions.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/ui/Button.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "scene/SceneManager.h"
#include "scene/StageSelectLayer.h"
#include "scene/TipsLayer.h"

namespace host {

namespace {

StageSelectLayer* runningMap(const engine::Director* director) {
    engine::Scene* running = director->getRunningScene();
    if (running == nullptr || running->getTag() != SCENE_STAGE_SELECT) return nullptr;
    return dynamic_cast<StageSelectLayer*>(running->getChildAt(1));
}

// Presses happen inside a frame, as touches do, so that the scene switch they ask for takes
// effect at the end of that frame and not under the press.
void duringNextFrame(engine::Node* screen, std::function<void()> press) {
    screen->scheduleOnce([press = std::move(press)](float) { press(); }, 0.f, "host_StageWalk_press");
}

TipsLayer* dialogOn(StageSelectLayer* map) {
    for (engine::Node* child : map->getChildren())
        if (auto* dialog = dynamic_cast<TipsLayer*>(child)) return dialog;
    return nullptr;
}

}  // namespace

void StageWalk::afterFrame(engine::Director* director) {
    switch (_step) {
        case Step::WaitForHub: {
            const engine::Scene* running = director->getRunningScene();
            if (running == nullptr || running->getTag() != SCENE_PLANE_SELECT) return;
            if (!_stage) {
                _step = Step::Done;
                return;
            }
            // The asked stage must be open: progress is raised to it when it is still locked.
            const int index = *_stage - kFirstStage;
            UserInfo* user = UserInfo::getInstance();
            if (user->getIntegerKeyInfo(userkey::kHighestLevel) < index) {
                std::printf("stage %d opened in the saved progress\n", *_stage);
                user->setIntegerUserInfo(userkey::kHighestLevel, index);
            }
            SceneManager::shareSceneManager()->runScene(SCENE_STAGE_SELECT, index);
            _step = Step::WaitForPopup;
            return;
        }
        case Step::WaitForPopup: {
            StageSelectLayer* map = runningMap(director);
            if (map == nullptr) {
                _step = Step::Done;  // the start switched to loading
                return;
            }
            if (TipsLayer* dialog = dialogOn(map)) {
                // The stamina message has one button; the power dialog a second one.
                auto shows = [dialog](const char* name) {
                    const engine::Node* button = dialog->getButton(name);
                    return button != nullptr && button->isVisible();
                };
                if (!shows(TipsLayer::kCancelButton) && !shows(TipsLayer::kChallengeButton)) {
                    std::printf("stage %d: not enough stamina\n", *_stage);
                    _step = Step::Done;
                    return;
                }
                // Under-powered: start anyway.
                duringNextFrame(map, [dialog] { dialog->OkClickEvent(nullptr); });
                _step = Step::Done;
                return;
            }
            // A boss stage's pop-up opens once its boss file has loaded.
            if (map->getPopupContainer()->isVisible() && map->checkBtnEnable())
                duringNextFrame(map, [map] { map->starTouchEvent(nullptr); });
            return;
        }
        case Step::Done:
            return;
    }
}

}  // namespace host
