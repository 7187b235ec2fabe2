/*
 * Runs a touch-catching overlay whose dialog, mask, hint and arrow follow the step number held by
 * UserInfo; the handlers read that step afresh rather than keep a copy. init builds the widgets
 * and starts the current step's slide, whose end runs moveCallBack to arm the touch, the button or
 * the battle. pushChufa reuses the same dialog for a feature introduction recorded in _chufaKind,
 * and chufaBtnCallBack closes it, stores its flag and removes the overlay. The slides are relative
 * moves, so the dialog's position carries state from one slide to the next.
 */
#include "scene/LayerJiaoXue.h"

#include <array>
#include <string>

#include "bridge/AttributionKit.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Sprite.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/MainGameLayer.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Text;

// Where the dialog stands after sliding in. It is built 480 further left, at (-240, 500), so one
// slide ends exactly here.
const Vec2 kDialogRest{240.f, 500.f};
const Vec2 kNextHintPlace{0.f, -1000.f};
const Vec2 kSteeringTextPlace{0.f, 30.f};
const Vec2 kMoveTextPlace{0.f, -11.f};
const Vec2 kRedText1Place{-124.f, -11.f};
const Vec2 kRedText2Place{-23.f, -11.f};
const Vec2 kSwipeHintPlace{240.f, 290.f};
const engine::Color4B kRed{255, 0, 0, 255};
const Vec2 kCaptionPlace{72.33f, 43.f};
constexpr float kChufaTextY = 15.f;
constexpr int kQuestCaption = 5;
constexpr int kChufaCaption = 2;

constexpr const char* kWelcomeText =
    "Welcome to Skarvellion, I am your \n assistant Zire, I'll guide you to complete \n your first test flight!";
constexpr const char* kSteeringText = "This is the first actual combat training";
constexpr const char* kMoveText = "Touch screen to move your fighter.";
constexpr const char* kHangarText = "Upgrade the hangar to increase your power.";
constexpr const char* kQuestText = "Complete the beginner's quest to \n claim rich rewards, go to claim them!";
constexpr const char* kLongPressText = "Press upgrade button for a while to \ncheck what will happen.";

// Arrow places by step, in the overlay's coordinates; steps not listed point at (0, 0).
struct ArrowPlace {
    int step;
    Vec2 at;
    Vec2 resumed;  // where it points on the hub (resume flag set)
};
// The two places differ only for JIAOXUE_HANGAR_BUTTON and JIAOXUE_SECOND_STAGE. Another row with
// a different resumed place has no effect unless readsResumeFlag also names its step.
const ArrowPlace kArrowPlaces[] = {
    {JIAOXUE_WELCOME, {420.f, 130.f}, {420.f, 130.f}},
    {JIAOXUE_FIRST_STAGE, {110.f, 260.f}, {110.f, 260.f}},
    {JIAOXUE_HANGAR_BUTTON, {420.f, 130.f}, {240.f, 150.f}},
    {JIAOXUE_UPGRADE, {240.f, 150.f}, {240.f, 150.f}},
    {JIAOXUE_VIEW_CHANGE, {420.f, 130.f}, {420.f, 130.f}},
    {JIAOXUE_WING_UPGRADE, {240.f, 150.f}, {240.f, 150.f}},
    {JIAOXUE_SECOND_STAGE, {270.f, 300.f}, {420.f, 130.f}},
    {JIAOXUE_CLAIM_FIRST, {382.78f, 750.f}, {382.78f, 750.f}},
    {JIAOXUE_CLAIM_SECOND, {382.78f, 750.f}, {382.78f, 750.f}},
    {JIAOXUE_GO_BUTTON, {382.78f, 750.f}, {382.78f, 750.f}},
    {JIAOXUE_UNFINISHED_QUEST, {420.f, 200.f}, {420.f, 200.f}},
    {JIAOXUE_LONG_PRESS, {240.f, 150.f}, {240.f, 150.f}},
    {JIAOXUE_EVOLUTION, {240.f, 150.f}, {240.f, 150.f}},
    {JIAOXUE_ADVANCE, {240.f, 150.f}, {240.f, 150.f}},
    {JIAOXUE_WELL_DONE, {240.f, 150.f}, {240.f, 150.f}},
};
// The two steps whose arrow reads (and clears) the resume flag.
bool readsResumeFlag(int step) { return step == JIAOXUE_HANGAR_BUTTON || step == JIAOXUE_SECOND_STAGE; }
const Vec2 kBombArrowPlace{45.f, 180.f};

// The feature introductions: stored flag and text by kind (kind 5 shows nothing).
struct Introduction {
    Chufa_kind kind;
    const char* key;
    const char* text;
};
// The row for CHUFA_DAOJU has no text, which keeps pushChufa from opening the dialog, but its key
// is still needed when the introduction is closed.
const Introduction kIntroductions[] = {
    {CHUFA_JIANGLI, userkey::kChufaJiangli,
     "Plentiful gold and energy can be btained \noin bonus stage and also advance \nmaterials challenge it every day."},
    {CHUFA_WUJIN, userkey::kChufaWujin,
     "想和千万在线的玩家PK？那就快来挑\n战吧~每周排行榜都会更新，系统也会\n根据你的排名给予相应的丰厚奖励哦~"},
    {CHUFA_HUANJING, userkey::kChufaHuanjing,
     "Destroying enemy multiple fighters in stage 200 will activate mirage \ndiamonds can be earned here. Try you "
     "best to \n defeat the mirage!"},
    {CHUFA_DAOJU, userkey::kChufaDaoju, nullptr},
    {CHUFA_BOMB, userkey::kChufaBomb,
     "Using Big Bomb or Eliminate Light will \nmake game easier, if quantity is 0, you \ncan buy it by clicking the "
     "icon!"},
};
// Gives null for a kind without a row, such as CHUFA_NONE; callers must check.
const Introduction* introductionOf(Chufa_kind kind) {
    for (const Introduction& row : kIntroductions) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}
// Kinds 2-4 are closed by the dialog's button (kind 2 also by any touch).
bool closedByButton(Chufa_kind kind) { return kind >= CHUFA_JIANGLI && kind <= CHUFA_HUANJING; }

constexpr const char* kPickupEvent = "guide_3";
constexpr const char* kEventValue = "1";

int currentStep() { return UserInfo::getInstance()->getJiaoxueJindu(); }

}  // namespace

LayerJiaoXue::~LayerJiaoXue() = default;

bool LayerJiaoXue::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    afterInitDo();
    return true;
}

void LayerJiaoXue::afterInitDo() {
    _state = HIDE_OR_SHOW_WAITING;
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    // Swallowing applies only to touches that onTouchBegan claims by returning true; when it
    // returns false, the touch goes on to the listeners below.
    _touchListener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Added before the dialog and the arrow at the same z-order, so both are drawn over the dim.
    _mask = engine::LayerColor::create(engine::Color4B{0, 0, 0, kMaskOpacity}, visible.width, visible.height);
    addChild(_mask);

    _dialog = engine::LayoutReader::createNode(kDialogFile);
    addChild(_dialog);
    _dialog->setPosition(kDialogRest - Vec2{kSlideX, 0.f});
    _text = Text::create("", "", kTextFontSize);
    _dialog->addChild(_text);
    _button1 = layout::find<Button>(_dialog, "Button_1");
    _button2 = layout::find<Button>(_dialog, "Button_2");
    _button3 = layout::find<Button>(_dialog, "Button_3");
    _nextHint = engine::LayoutReader::createNode(kNextHintFile);
    _nextHint->setPosition(kNextHintPlace);
    _dialog->addChild(_nextHint);
    _arrow = engine::LayoutReader::createNode(kArrowFile);
    addChild(_arrow);

    _text->setFontSize(kTextFontSize);
    // A button the layout lacks stays null, hence the checks here and wherever a button is used.
    // The others start hidden and disabled until a step or an introduction needs them.
    for (Button* button : {_button1, _button2, _button3}) {
        if (button == nullptr) continue;
        button->setVisible(false);
        button->setEnabled(false);
    }
    _nextHint->setVisible(false);
    _arrow->setVisible(false);
    // Z-order counts among siblings, so a registered widget raised to 30 or 31 appears above this
    // overlay at 28 only if both have the same parent.
    setLocalZOrder(kZOrder);

    UserInfo* user = UserInfo::getInstance();
    // In introduction mode no step dialog is built here; the dialog waits off the left edge for
    // pushChufa.
    if (user->getJiaoxueMode() == JIAOXUE_MODE_GUIDED) {
        switch (user->getJiaoxueJindu()) {
            case JIAOXUE_WELCOME:
                slideIn([this] { moveCallBack(); });
                _text->setString(kWelcomeText);
                _waitTouch = true;
                break;
            case JIAOXUE_STEERING: {
                // The step counts as ending while the dialog slides in; moveCallBack sets it back
                // to waiting once the player may steer.
                _state = HIDE_OR_SHOW_ENDING;
                slideIn([this] { moveCallBack(); });
                _text->setString(kSteeringText);
                _text->setPosition(kSteeringTextPlace);
                // The two later texts start empty and can be filled through their tags.
                // kMoveTextTag has the same value as kSwipeHintTag, 300, without a clash because
                // one tags a child of the dialog and the other a child of the overlay.
                const std::array<std::pair<const char*, std::pair<Vec2, int>>, 3> red = {{
                    {kMoveText, {kMoveTextPlace, kMoveTextTag}},
                    {"", {kRedText1Place, kRedTextTag1}},
                    {"", {kRedText2Place, kRedTextTag2}},
                }};
                for (const auto& [words, place] : red) {
                    Text* text = Text::create(words, "", kTextFontSize);
                    text->setTextColor(kRed);
                    text->setPosition(place.first);
                    _dialog->addChild(text, 0, place.second);
                }
                break;
            }
            case JIAOXUE_HANGAR:
                slideIn([this] { moveCallBack(); });
                _text->setString(kHangarText);
                // Stays false until moveCallBack, so a touch during the slide does not end the
                // step.
                _waitTouch = false;
                _mask->setVisible(true);
                break;
            case JIAOXUE_QUEST:
                slideIn([this] { moveCallBack(); });
                _text->setString(kQuestText);
                if (_button2 != nullptr) {
                    // Visible during the slide but still disabled; moveCallBack enables it when
                    // the dialog has arrived.
                    _button2->setVisible(true);
                    setBtnWord(_button2, kQuestCaption);
                    _button2->addClickEventListener([this](engine::Ref* sender) { jieduan1Duihua(sender); });
                }
                break;
            case JIAOXUE_LONG_PRESS:
                // With the resume flag set, the dialog is skipped and the arrow comes at once.
                // Clearing the flag makes the next build of this step show the dialog again.
                if (user->getJiaoxueResume()) {
                    showNeedShowBtn();
                    user->setJiaoxueResume(false);
                } else {
                    slideIn([this] { moveCallBack(); });
                    _text->setString(kLongPressText);
                }
                break;
            case JIAOXUE_EVOLUTION:
            case JIAOXUE_WELL_DONE:
                // Off the right edge, so that the screen's resumeDuihua brings it in from the left.
                _dialog->setPosition(_dialog->getPosition() + Vec2{2.f * kSlideX, 0.f});
                break;
            default:
                break;
        }
    }
    _nextHint->setVisible(false);
}

Button* LayerJiaoXue::getButton(int n) const {
    switch (n) {
        case 1: return _button1;
        case 2: return _button2;
        case 3: return _button3;
        default: return nullptr;
    }
}

// Null is dropped, so setAllZOrders can use each entry unchecked. A dropped button takes no index:
// the next one registered gets its place.
void LayerJiaoXue::addNeedShowBtn(Button* button) {
    if (button != nullptr) _needShowBtns.emplace_back(button);
}

void LayerJiaoXue::addNeedShowNode(engine::Node* node) {
    if (node != nullptr) _needShowNodes.emplace_back(node);
}

// An index past the end gives null, so lifting a button the screen did not register does nothing.
Button* LayerJiaoXue::registeredButton(size_t index) const {
    return index < _needShowBtns.size() ? _needShowBtns[index].get() : nullptr;
}

void LayerJiaoXue::setButtonZOrder(size_t index, int z) const {
    if (Button* button = registeredButton(index)) button->setLocalZOrder(z);
}

void LayerJiaoXue::setAllZOrders(int buttonZ, int nodeZ, bool buttons, bool nodes) const {
    if (buttons) {
        for (const auto& button : _needShowBtns) button->setLocalZOrder(buttonZ);
    }
    if (nodes) {
        for (const auto& node : _needShowNodes) node->setLocalZOrder(nodeZ);
    }
}

// Buttons are picked by registration order, so a screen must register them in the order used here:
// button 0 is lifted for the upgrade steps and button 1 for the view change.
void LayerJiaoXue::showNeedShowBtn() {
    UserInfo* user = UserInfo::getInstance();
    const int step = user->getJiaoxueJindu();
    switch (step) {
        case JIAOXUE_UPGRADE: setButtonZOrder(0, kLiftedZOrder); break;
        case JIAOXUE_VIEW_CHANGE: setButtonZOrder(1, kLiftedZOrder); break;
        case JIAOXUE_WING_UPGRADE:
            // Puts the button lifted for the view-change step back under the mask, so that only
            // the upgrade button stays reachable.
            setButtonZOrder(1, kLoweredZOrder);
            setButtonZOrder(0, kLiftedZOrder);
            break;
        case JIAOXUE_CLAIM_FIRST:
        case JIAOXUE_CLAIM_SECOND: setButtonZOrder(0, kLiftedZOrder); break;
        // Buttons go to 31 and nodes to 30, so a button is drawn above a node registered beside it
        // under the same parent.
        case JIAOXUE_GO_BUTTON: setAllZOrders(kLiftedTopZOrder, kLiftedZOrder, true, true); break;
        default: setAllZOrders(kLiftedZOrder, kLiftedZOrder, true, true); break;
    }

    Vec2 at = Vec2::ZERO;
    for (const ArrowPlace& row : kArrowPlaces) {
        if (row.step != step) continue;
        at = row.at;
        // The flag is cleared only by a step that uses it. For JIAOXUE_HANGAR_BUTTON it moves the
        // arrow from (420, 130) to (240, 150) one time.
        if (readsResumeFlag(step) && user->getJiaoxueResume()) {
            at = row.resumed;
            user->setJiaoxueResume(false);
        }
        break;
    }
    // Comes after the table lookup because the stored tutorial step is still set during an
    // introduction and may have given a place of its own.
    if (user->getJiaoxueMode() == JIAOXUE_MODE_INTRODUCTION && _chufaKind == CHUFA_BOMB) at = kBombArrowPlace;

    // The previous loop is stopped first; otherwise each further call would add another timeline
    // to the same arrow.
    _arrow->stopAllActions();
    _arrow->setVisible(true);
    _arrow->setPosition(at);
    playLooped(_arrow, kArrowFile);
    _nextHint->setVisible(false);
}

// The result decides who gets the touch: true keeps it from everything below the overlay, false
// lets it through. The tests run by step first, then by _waitTouch, then by introduction.
bool LayerJiaoXue::onTouchBegan(engine::Touch*, engine::Event*) {
    const int step = currentStep();
    if (step == JIAOXUE_WELCOME || step == JIAOXUE_HIT_POINT) {
        jieduan1Duihua(nullptr);
        return true;
    }
    // Covers -48 to -45, of which -47 was already handled above. For the wing planes and the
    // battle end, an armed touch ends the prompt and still reaches the battle.
    if (step >= JIAOXUE_STEERING && step <= JIAOXUE_BATTLE_END) {
        if (_waitTouch && (step == JIAOXUE_WINGMEN || step == JIAOXUE_BATTLE_END)) {
            hideTheJiaoxue();
            _waitTouch = false;
        }
        // Not claimed: the battle layer below steers the fighter with it.
        return false;
    }
    // The steps whose prompt a touch may end. At a step not listed, _waitTouch stays set and the
    // touch is merely claimed.
    static constexpr int kTouchEnded[] = {JIAOXUE_HANGAR,   JIAOXUE_WING_UPGRADE_INFO, JIAOXUE_TO_STAGES,
                                          JIAOXUE_UNFINISHED_QUEST, JIAOXUE_EVOLUTION, JIAOXUE_MATERIAL,
                                          JIAOXUE_WELL_DONE, JIAOXUE_CLOSED};
    if (_waitTouch) {
        for (int ending : kTouchEnded) {
            if (ending != step) continue;
            hideTheJiaoxue();
            _waitTouch = false;
            break;
        }
    }
    // This introduction's button is never made visible, so any touch that gets this far closes it.
    if (_chufaKind == CHUFA_JIANGLI) chufaBtnCallBack(nullptr);
    _nextHint->setVisible(false);
    return true;
}

// Reached from a touch with a null sender as well as from the quest button. The hit-point and
// quest steps end here, whereas the welcome step only swaps its dialog for the arrow and keeps its
// step number.
void LayerJiaoXue::jieduan1Duihua(engine::Ref*) {
    const int step = currentStep();
    if (step == JIAOXUE_HIT_POINT || step == JIAOXUE_QUEST) {
        hideTheJiaoxue();
    } else if (step == JIAOXUE_WELCOME) {
        slideOut([this] { showNeedShowBtn(); });
    }
    _nextHint->setVisible(false);
}

// Branches on the step as it is when the slide ends, so the step must not change while the dialog
// is moving.
void LayerJiaoXue::moveCallBack() {
    switch (currentStep()) {
        case JIAOXUE_STEERING: {
            // Steering is handed over only now, with the dialog in place; the swipe hint is tagged
            // on the overlay so that it can be found again.
            _state = HIDE_OR_SHOW_WAITING;
            if (MainGameLayer* battle = battleLayer()) battle->setPlaneMoveState(true);
            engine::Node* swipe = engine::LayoutReader::createNode(kSwipeHintFile);
            playLooped(swipe, kSwipeHintFile);
            swipe->setPosition(kSwipeHintPlace);
            addChild(swipe, 0, kSwipeHintTag);
            break;
        }
        // From here on a touch ends the hangar prompt in onTouchBegan.
        case JIAOXUE_HANGAR: _waitTouch = true; break;
        case JIAOXUE_QUEST:
            if (_button2 != nullptr) _button2->setEnabled(true);
            break;
        case JIAOXUE_LONG_PRESS: showNeedShowBtn(); break;
        default: break;
    }
    _nextHint->setVisible(false);
}

// The kind is recorded even when nothing is shown, because showNeedShowBtn, onTouchBegan and
// chufaBtnCallBack all depend on it. CHUFA_BOMB shows its text but gets no button.
void LayerJiaoXue::pushChufa(Chufa_kind kind) {
    _chufaKind = kind;
    const Introduction* row = introductionOf(kind);
    if (row != nullptr && row->text != nullptr) {
        _dialog->setVisible(true);
        slideIn([this] { chufaMoveCallBack(); });
        _text->setString(row->text);
        if (closedByButton(kind) && _button2 != nullptr) {
            // The bonus-stage text is set at height 15 and its button stays hidden; the other two
            // kinds show the button, still disabled until the slide ends.
            if (kind == CHUFA_JIANGLI) {
                _text->setPositionY(kChufaTextY);
            } else {
                _button2->setVisible(true);
            }
            setBtnWord(_button2, kChufaCaption);
            _button2->addClickEventListener([this](engine::Ref* sender) { chufaBtnCallBack(sender); });
        }
    }
    _nextHint->setVisible(false);
}

void LayerJiaoXue::chufaMoveCallBack() {
    if (closedByButton(_chufaKind) && _button2 != nullptr) _button2->setEnabled(true);
    _nextHint->setVisible(false);
}

// Stores that the introduction was seen and returns to guided mode, so that the next overlay built
// serves the tutorial step again.
void LayerJiaoXue::closeIntroduction(const char* key) {
    UserInfo* user = UserInfo::getInstance();
    user->setBoolUserInfo(key, true);
    user->setJiaoxueMode(JIAOXUE_MODE_GUIDED);
}

void LayerJiaoXue::chufaBtnCallBack(engine::Ref*) {
    const Introduction* row = introductionOf(_chufaKind);
    if (row == nullptr) return;
    if (closedByButton(_chufaKind)) {
        // Disabled before the slide, so a second click cannot start another slide and close the
        // introduction twice.
        if (_button2 != nullptr) _button2->setEnabled(false);
        const Chufa_kind kind = _chufaKind;
        const char* key = row->key;
        // The flag is stored only when the dialog is out. Removal comes last: battleLayer looks at
        // the parent, which is gone afterwards, and the overlay itself may be freed.
        slideOut([this, kind, key] {
            closeIntroduction(key);
            // Enemy updates start again for this kind only, and only if the overlay sits on the
            // battle layer.
            if (kind == CHUFA_HUANJING) {
                if (MainGameLayer* battle = battleLayer()) battle->getEnemyManager()->startUpdate();
            }
            removeFromParent();
        });
        _nextHint->setVisible(false);
        return;
    }
    if (_chufaKind == CHUFA_DAOJU) {
        // The battle is released before the removal because battleLayer finds it through the
        // parent.
        if (MainGameLayer* battle = battleLayer()) {
            battle->getEnemyManager()->setUpdateSwitch(true);
            battle->setPlaneMoveState(true);
        }
        // Kept alive to the end: the flag and event follow the removal.
        engine::RefPtr<LayerJiaoXue> self(this);
        removeFromParent();
        closeIntroduction(row->key);
        track(kPickupEvent);
    }
}

void LayerJiaoXue::setBtnWord(Button* button, int n) {
    if (button != nullptr) {
        // Drops the earlier caption, so that setting a new one does not stack pictures. Number 5
        // gives common_xinshouyindao_0005.png.
        button->removeAllChildren();
        engine::Sprite* caption = layout::frameSprite("common_xinshouyindao_000" + std::to_string(n) + ".png");
        caption->setPosition(kCaptionPlace);
        button->addChild(caption);
    }
    _nextHint->setVisible(false);
}

// Moves by +480 from wherever the dialog is, so the caller must have it 480 left of its goal. Two
// slides running at once would add up to 960.
void LayerJiaoXue::slideIn(std::function<void()> then) {
    // Without a callback the move runs alone, so no CallFunc is built around an empty function.
    if (!then) {
        _dialog->runAction(engine::MoveBy::create(kSlideSeconds, Vec2{kSlideX, 0.f}));
        return;
    }
    // The callback runs in the same sequence after the move, so it is never called if the dialog's
    // actions are stopped first. The closing nullptr ends the argument list.
    _dialog->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, Vec2{kSlideX, 0.f}),
                                                engine::CallFunc::create(std::move(then)), nullptr));
}

// The same rightward move serves both ways: from the rest place at x 240 it carries the dialog to
// 720, off the right edge.
void LayerJiaoXue::slideOut(std::function<void()> then) { slideIn(std::move(then)); }

// Undoes a slide in and a slide out together: from x 720 back to -240, from where the next slide
// ends at 240 again.
void LayerJiaoXue::bringBack() { _dialog->setPosition(_dialog->getPosition() - Vec2{2.f * kSlideX, 0.f}); }

// Stops the old loop before starting a new one, so repeated calls do not pile up timelines.
void LayerJiaoXue::showNextHint() {
    _nextHint->stopAllActions();
    _nextHint->setVisible(true);
    playLooped(_nextHint, kNextHintFile);
}

void LayerJiaoXue::stopNextHint() {
    _nextHint->stopAllActions();
    _nextHint->setVisible(false);
}

void LayerJiaoXue::stopArrow() {
    _arrow->stopAllActions();
    _arrow->setVisible(false);
}

// Creates a new timeline on each call and adds it to the node, without stopping one already
// running; callers that repeat must stop the node's actions first.
void LayerJiaoXue::playLooped(engine::Node* node, const char* file) {
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

void LayerJiaoXue::setStep(int step) const { UserInfo::getInstance()->setJiaoxueJindu(step); }

void LayerJiaoXue::storeStep(int step) { UserInfo::getInstance()->setIntegerUserInfo(userkey::kTutorialStep, step); }

void LayerJiaoXue::track(const char* event) { AttributionKit::trackEvent(event, kEventValue); }

// Null when the overlay has no parent or sits on another screen such as the hub, so each caller
// tests the result before driving the battle.
MainGameLayer* LayerJiaoXue::battleLayer() const { return dynamic_cast<MainGameLayer*>(getParent()); }
