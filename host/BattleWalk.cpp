/*
 * Plays a battle by queueing at most one touch event per frame, and works out from the running
 * scene when the battle is over. afterFrame is a small state machine: it waits until a battle is
 * first seen, steers while the battle layer is there, and once it is gone either waits, presses an
 * overlay's button or marks the end. printEnd reads the state this leaves behind, so it belongs
 * after the last frame.
 */
#include "BattleWalk.h"

#include <cstdio>

#include "common/quantitative/LevelData.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetClick.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"
#include "scene/WinLayer.h"

namespace host {

namespace {

constexpr int kFramesPerStroke = 60;
constexpr float kFingerY = 200.f;
constexpr float kSweepMargin = 60.f;
constexpr int kOverlayTries = 5;
constexpr const char* kOverlayButton = "Button_1";

// Presses the first shown button of that name below `root` (depth-first); false when none.
bool pressShownButton(engine::Node* root, const char* name) {
    for (engine::Node* child : root->getChildren()) {
        // A hidden node hides its whole subtree, so buttons below it are not considered either.
        if (!child->isVisible()) continue;
        if (child->getName() == name && dynamic_cast<engine::ui::Button*>(child) != nullptr)
            return engine::ui::clickWidgetByName(root, name);
        if (pressShownButton(child, name)) return true;
    }
    return false;
}

// Null when no scene runs, when the scene has another tag, or when the battle layer is not in it.
MainGameLayer* runningBattle(const engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || scene->getTag() != SCENE_MAIN_GAME) return nullptr;
    return dynamic_cast<MainGameLayer*>(scene->getChildByTag(MainGameLayer::kLayerTag));
}

}  // namespace

void BattleWalk::afterFrame(engine::Director* director) {
    if (!_active || _ended) return;
    MainGameLayer* battle = runningBattle(director);
    if (battle == nullptr) {
        if (!_seen) return;
        // The battle has gone: to a result, the map, or an overlay pushed over it.
        engine::Scene* scene = director->getRunningScene();
        const int type = scene != nullptr ? scene->getTag() : -1;
        // The battle scene is up but its layer was not found: keep waiting rather than count it as
        // an end.
        if (type == SCENE_MAIN_GAME) return;
        // An introduction pushed over the battle: its shown first button is pressed once a
        // second, a few times, before the walk counts the battle as left.
        if (type == -1 && scene != nullptr && _overlayTries < kOverlayTries) {
            // Presses fall on counts 60, 120 and so on. After the fifth, the next frame without a
            // battle falls through to the end test below.
            if (++_overlayFrames % kFramesPerStroke == 0) {
                ++_overlayTries;
                // The try was counted before the press, so an overlay without such a button also
                // runs out of tries.
                pressShownButton(scene, kOverlayButton);
            }
            return;
        }
        // Only these scenes end the walk; under any other tag it goes on waiting, and the battle
        // may come back.
        if (type == -1 || type == SCENE_WIN || type == SCENE_CHALLENGE_WIN || type == SCENE_JIANGLI_WIN ||
            type == SCENE_PLANE_SELECT || type == SCENE_STAGE_SELECT) {
            _ended = true;
            _endScene = type;
        }
        return;
    }
    // Back in the battle, so a later overlay gets its full five tries again.
    _overlayTries = 0;
    if (!_seen) {
        _seen = true;
        _x = director->getVisibleSize().width / 2.f;
    }
    const int state = battle->getCurState();
    if (state != _lastState) {
        std::printf("battle state=%d at %.2f s\n", state, director->getTotalTime());
        _lastState = state;
    }
    engine::EventDispatcher* input = director->getEventDispatcher();
    const float width = director->getVisibleSize().width;
    // The count must rise on every steered frame, so the increment comes before the _down test. A
    // stroke is one touch down, 58 moves and one lift on the 60th frame; the next frame puts the
    // finger down at the same x.
    if (++_frames % kFramesPerStroke == 0 && _down) {
        input->queueTouchEnded(0, {_x, kFingerY});
        _down = false;
        return;
    }
    if (!_down) {
        input->queueTouchBegan(0, {_x, kFingerY});
        _down = true;
        return;
    }
    _x += _dx;
    // The turn comes one step past the margin, and the next step leads back. With a width of 640
    // the finger goes from 320 up to 584, which is over 580, and then to 580 again.
    if (_x < kSweepMargin || _x > width - kSweepMargin) _dx = -_dx;
    input->queueTouchMoved(0, {_x, kFingerY});
}

void BattleWalk::printEnd(const engine::Director* director) const {
    if (!_active || !_seen) return;
    const int score = LevelData::getInstance()->getScoreTotal();
    if (!_ended) {
        std::printf("battle: running at the time limit (%.1f s), state=%d score=%d\n", director->getTotalTime(),
                    _lastState, score);
        return;
    }
    const char* outcome = "left";
    if (_endScene == SCENE_WIN) {
        const engine::Scene* scene = director->getRunningScene();
        const auto* result = scene != nullptr ? dynamic_cast<const WinLayer*>(scene->getChildAt(1)) : nullptr;
        // Only a WinLayer with a result type other than kWon reads as lost; a win scene without
        // that layer at index 1 counts as won. The other end scenes keep the word left.
        outcome = result == nullptr || result->getResultType() == WinLayer::kWon ? "won" : "lost";
    }
    std::printf("battle: %s score=%d\n", outcome, score);
}

}  // namespace host
