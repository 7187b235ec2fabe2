#include "scene/HitCombo.h"

namespace {
constexpr const char* kTimeOutKey = "HitCombo::progressTimer";
}

HitCombo* HitCombo::create(int count) {
    auto* node = new HitCombo();
    if (node->init(count)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool HitCombo::init(int value) {
    if (!engine::Node::init()) return false;
    count = value;
    restartTimeOut();
    return true;
}

void HitCombo::reshowComboAction(int value, bool) {
    count = value;
    restartTimeOut();
}

void HitCombo::restartTimeOut() {
    unschedule(kTimeOutKey);
    scheduleOnce([this](float dt) { progressTimer(dt); }, kTimeOutSeconds, kTimeOutKey);
}

void HitCombo::progressTimer(float) {
    if (timeOutCallback) timeOutCallback();
}

HitComboExtraScore* HitComboExtraScore::create(HitComboExtraScoreType type, int bonus) {
    auto* node = new HitComboExtraScore();
    if (node->init(type, bonus)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool HitComboExtraScore::init(HitComboExtraScoreType value, int amount) {
    if (!engine::Node::init()) return false;
    type = value;
    bonus = amount;
    return true;
}
