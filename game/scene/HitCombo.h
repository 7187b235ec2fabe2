// The running combo count of the battle HUD: the count with its caption and a bar that empties
// over five seconds; five seconds without a new hit run the time-out callback (the battle then
// ends the combo and removes this node).
#pragma once

#include <functional>

#include "engine/2d/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
namespace ui {
class TextAtlas;
}
}  // namespace engine

class HitCombo : public engine::Node {
public:
    static constexpr float kWindowSeconds = 5.f;
    // Tag of the pop and bar actions; a new hit stops the running ones.
    static constexpr int kPopTag = 112;
    static constexpr float kPopScale = 1.7f;

    // Null when the base set-up fails.
    static HitCombo* create(int count);
    virtual bool init(int count);
    using engine::Node::init;
    // Shows the count (and pops the caption too when asked), refills the bar and restarts the
    // five-second window.
    void reshowComboAction(int count, bool withCaption);
    void setTimeOutCallback(const std::function<void()>& callback) { timeOutCallback = callback; }
    // The one-shot time-out: runs the callback when one is set; the node stays.
    void progressTimer(float dt);

    engine::ui::TextAtlas* getCountLabel() const { return countLabel; }
    engine::Sprite* getCaption() const { return captionSprite; }
    engine::ProgressTimer* getTimeBar() const { return timeBar; }

private:
    engine::ui::TextAtlas* countLabel = nullptr;
    engine::Sprite* captionSprite = nullptr;
    engine::ProgressTimer* timeBar = nullptr;
    std::function<void()> timeOutCallback;
};

// The rating picture at combo milestones (0 cool, 1 good, 2 nice, 3 great, 4 perfect): it flies
// in from the left edge, flashes two stars, pauses and flies out to the right, 1.6 s in all,
// then removes itself. The bonus amount is not shown.
enum HitComboExtraScoreType : int {
    HIT_COMBO_COOL = 0,
    HIT_COMBO_GOOD = 1,
    HIT_COMBO_NICE = 2,
    HIT_COMBO_GREAT = 3,
    HIT_COMBO_PERFECT = 4,
};

class HitComboExtraScore : public engine::Node {
public:
    // Null when the base set-up fails.
    static HitComboExtraScore* create(HitComboExtraScoreType type, int bonus);
    virtual bool init(HitComboExtraScoreType type, int bonus);
    using engine::Node::init;
    // The sprite frame of a rating.
    static const char* letterFrame(HitComboExtraScoreType type);
    void doAction();
    void showStar();
    void scaleLetter();

    engine::Sprite* getLetter() const { return letter; }
    engine::Sprite* getLeftStar() const { return leftStar; }
    engine::Sprite* getRightStar() const { return rightStar; }

private:
    engine::Sprite* letter = nullptr;
    engine::Sprite* leftStar = nullptr;
    engine::Sprite* rightStar = nullptr;
};
