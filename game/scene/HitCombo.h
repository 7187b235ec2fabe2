// The combo counter of the battle HUD and the rating pop-up of a combo milestone. So far they
// hold what the battle's combo rules need: the count, the five-second time-out that ends the
// combo, and the pop-up's type and bonus.
#pragma once

#include <functional>

#include "engine/2d/Node.h"

class HitCombo : public engine::Node {
public:
    static constexpr float kTimeOutSeconds = 5.f;

    static HitCombo* create(int count);
    virtual bool init(int count);
    // A new count; the time-out starts again.
    void reshowComboAction(int count, bool withCaption);
    void setTimeOutCallback(const std::function<void()>& callback) { timeOutCallback = callback; }
    // The time-out: calls the callback; the node stays.
    void progressTimer(float dt);
    int getCount() const { return count; }

private:
    void restartTimeOut();

    int count = 0;
    std::function<void()> timeOutCallback;
};

enum HitComboExtraScoreType : int { COMBO_COOL = 0, COMBO_GOOD = 1, COMBO_NICE = 2, COMBO_GREAT = 3, COMBO_PERFECT = 4 };

class HitComboExtraScore : public engine::Node {
public:
    static HitComboExtraScore* create(HitComboExtraScoreType type, int bonus);
    virtual bool init(HitComboExtraScoreType type, int bonus);
    HitComboExtraScoreType getType() const { return type; }
    int getBonus() const { return bonus; }

private:
    HitComboExtraScoreType type = COMBO_COOL;
    int bonus = 0;
};
