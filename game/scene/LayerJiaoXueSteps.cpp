// The tutorial overlay's step machine: what ends each step (hideTheJiaoxue) and the assistant's
// prompt of each step (resumeDuihua).
#include "common/UserInfo.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "plane/Plane.h"
#include "plane/WingPlane.h"
#include "scene/LayerJiaoXue.h"
#include "scene/MainGameLayer.h"
#include "scene/SceneManager.h"

namespace {

using engine::Vec2;

constexpr float kSteeringOutDelay = 2.f;
// Equal to kWingFlyInSeconds, so startFollowPlane comes as the 1 s flight to the plane ends.
// Change one of the two without the other and the wing planes start to follow too early or hang
// about too long.
constexpr float kWingFollowDelay = 1.f;
constexpr float kWinDelay = 1.f;
constexpr float kHitPointTextRaise = 20.f;
constexpr int kWingZOrder = 9;
constexpr float kWingFlyInSeconds = 1.f;
const Vec2 kWingLeftFrom{-250.f, 0.f};
const Vec2 kWingRightFrom{250.f, 0.f};
// The glowing hit point adds the plane's colour where the screen is already drawn.
const engine::BlendFunc kCollideBlend{engine::blend::DST_ALPHA, engine::blend::ONE};
constexpr int kArgumentNone = -1;

// What a prompt's slide in arms once the dialog is in.
enum PromptAfter : int {
    AFTER_NOTHING = 0,
    AFTER_WAIT_TOUCH = 1,  // a touch ends the prompt; the next hint shows
    AFTER_POINT = 2,       // a touch ends it; the arrow points at the registered buttons
    AFTER_WINGMEN = 3,     // as AFTER_WAIT_TOUCH, and the fighter glides to the centre
};
struct Prompt {
    int step;
    const char* text;
    bool bringBack;
    PromptAfter after;
};
// The order of the rows is free, but the lookup in resumeDuihua stops at the first match, so a
// second row for a step would never show. Steps with their own case there don't reach this table;
// a step with neither gets no prompt.
const Prompt kPrompts[] = {
    {JIAOXUE_WINGMEN,
     "Wingman is ready now ,start now \n and then the fighter will \n enter Full Firepower mode.", true,
     AFTER_WINGMEN},
    {JIAOXUE_BATTLE_END,
     "You are a talented fighter pilot！You will help \n the alliance defeat Fallen Star Legion", true,
     AFTER_WAIT_TOUCH},
    {JIAOXUE_WING_UPGRADE_INFO, "Upgrading wingman will increase your power.", true, AFTER_WAIT_TOUCH},
    {JIAOXUE_TO_STAGES, "Hangar upgraded, let's challenge the stages now.", true, AFTER_WAIT_TOUCH},
    {JIAOXUE_UNFINISHED_QUEST,
     "Complete the quest and then you can \nmove on, check out the quests that you \nhaven't completed.", false,
     AFTER_WAIT_TOUCH},
    {JIAOXUE_EVOLUTION,
     "Advancing will dramatically increase \nfighter's and wingman's power and \nwill increase max level", true,
     AFTER_WAIT_TOUCH},
    {JIAOXUE_MATERIAL,
     "Advance Material is required in advancing,\n there are three ways to get them.Tap the icon to get more "
     "details.",
     true, AFTER_WAIT_TOUCH},
    {JIAOXUE_ADVANCE, "Let's advance the fighter now.", true, AFTER_POINT},
    {JIAOXUE_WELL_DONE, "Well done! You advanced the fighter.", true, AFTER_WAIT_TOUCH},
};
constexpr const char* kHitPointText =
    "Fighters will be destroyed, when the bullet \n hits the flash point on the fighter.";

void switchScene(SceneType type) { SceneManager::shareSceneManager()->runScene(type, kArgumentNone); }

}  // namespace

// `step` is a copy taken on entry, so setStep inside a case does not change which case runs. Cases
// that lead to another prompt set the new step before resumeDuihua is called, because that method
// reads the step again to choose its text.
void LayerJiaoXue::hideTheJiaoxue() {
    const int step = UserInfo::getInstance()->getJiaoxueJindu();
    // Steering is left out because its case must still see HIDE_OR_SHOW_WAITING; with the state
    // overwritten here, that test would fail and the step could not end.
    if (step != JIAOXUE_STEERING) _state = HIDE_OR_SHOW_ENDING;
    // Serves only the call made at once. The callbacks ask battleLayer() again when they run, as
    // the layer found here may be gone by the end of a slide.
    MainGameLayer* battle = battleLayer();
    switch (step) {
        case JIAOXUE_STEERING: {
            // Lets the steering step end once: the first call moves the state on, so further calls
            // during the 2 s wait and the slide stop here and queue no second slide-out.
            if (_state != HIDE_OR_SHOW_WAITING) break;
            _state = HIDE_OR_SHOW_ENDING;
            if (engine::Node* swipe = getChildByTag(kSwipeHintTag)) {
                swipe->stopAllActions();
                removeChild(swipe);
            }
            // Runs when the dialog is out. The step has to change before resumeDuihua, which would
            // otherwise still read the steering step. The text goes to (0, 0) because the
            // hit-point prompt adds 20 to the current y, giving y = 20.
            auto after = [this] {
                track("guide_2");
                setStep(JIAOXUE_HIT_POINT);
                for (int tag : {kMoveTextTag, kRedTextTag1, kRedTextTag2}) _dialog->removeChildByTag(tag);
                _text->setPosition(Vec2::ZERO);
                resumeDuihua();
                if (MainGameLayer* layer = battleLayer()) layer->setPlaneMoveState(false);
            };
            _dialog->runAction(engine::Sequence::create(engine::DelayTime::create(kSteeringOutDelay),
                                                        engine::MoveBy::create(kSlideSeconds, Vec2{kSlideX, 0.f}),
                                                        engine::CallFunc::create(after), nullptr));
            break;
        }
        case JIAOXUE_HIT_POINT:
            setStep(JIAOXUE_WINGMEN);
            // The hit-point prompt's armed touch ends here: left armed, the next steering touch
            // at -46 would bring the wing planes in before their prompt (and again later).
            _waitTouch = false;
            if (_button2 != nullptr) {
                _button2->setVisible(false);
                _button2->setEnabled(false);
            }
            // Movement, fire and background start again only after the slide. The mask and the
            // glowing copy are hidden, not removed; the copy is found by the name that
            // resumeDuihua gave it.
            slideOut([this] {
                MainGameLayer* layer = battleLayer();
                if (layer != nullptr) layer->setPlaneMoveState(true);
                _mask->setVisible(false);
                if (layer != nullptr) {
                    layer->startPlaneFire();
                    layer->getEnemyManager()->startUpdate();
                }
                if (engine::Node* collide = getChildByName(kCollideName)) collide->setVisible(false);
                if (layer != nullptr) layer->setBgStopped(false);
            });
            if (battle != nullptr) battle->getEnemyManager()->startUpdate();
            break;
        // The step is not changed in this case: spawnWingPlanes sets JIAOXUE_BATTLE_END a second
        // after adding the wing planes, and until then the current step still reads
        // JIAOXUE_WINGMEN.
        case JIAOXUE_WINGMEN:
            stopNextHint();
            slideOut([this] { spawnWingPlanes(); });
            break;
        case JIAOXUE_BATTLE_END:
            setStep(JIAOXUE_HANGAR_BUTTON);
            stopNextHint();
            slideOut([this] {
                if (MainGameLayer* layer = battleLayer()) layer->showWinAfterDelay(kWinDelay);
            });
            break;
        case JIAOXUE_HANGAR:
            setStep(JIAOXUE_UPGRADE);
            slideOut([this] {
                _dialog->setVisible(false);
                showNeedShowBtn();
            });
            break;
        // Needs no slideOut: ending JIAOXUE_HANGAR has already sent the dialog out and hidden it,
        // and resumeDuihua makes it visible again for the next prompt.
        case JIAOXUE_UPGRADE:
            setStep(JIAOXUE_WING_UPGRADE_INFO);
            track("guide_4");
            stopArrow();
            setButtonZOrder(0, kLoweredZOrder);
            resumeDuihua();
            break;
        case JIAOXUE_WING_UPGRADE_INFO:
            setStep(JIAOXUE_VIEW_CHANGE);
            track("guide_5");
            slideOut([this] {
                _dialog->setVisible(false);
                showNeedShowBtn();
            });
            break;
        case JIAOXUE_WING_UPGRADE:
            setStep(JIAOXUE_TO_STAGES);
            setButtonZOrder(0, kLoweredZOrder);
            stopArrow();
            resumeDuihua();
            break;
        case JIAOXUE_TO_STAGES:
            setStep(JIAOXUE_SECOND_STAGE);
            track("guide_6");
            slideOut([] {
                storeStep(JIAOXUE_SECOND_STAGE);
                switchScene(SCENE_STAGE_SELECT);
            });
            break;
        case JIAOXUE_QUEST:
            setStep(JIAOXUE_CLAIM_FIRST);
            switchScene(SCENE_PLANE_SELECT);
            break;
        // The first claim leads to JIAOXUE_CLAIM_SECOND with guide_8, the second to
        // JIAOXUE_UNFINISHED_QUEST with guide_9. Neither starts the next prompt here; that takes a
        // separate call of resumeDuihua.
        case JIAOXUE_CLAIM_FIRST:
        case JIAOXUE_CLAIM_SECOND: {
            const bool first = step == JIAOXUE_CLAIM_FIRST;
            const int next = first ? JIAOXUE_CLAIM_SECOND : JIAOXUE_UNFINISHED_QUEST;
            setStep(next);
            _needShowBtns.clear();
            _needShowNodes.clear();
            stopArrow();
            storeStep(next);
            track(first ? "guide_8" : "guide_9");
            break;
        }
        case JIAOXUE_UNFINISHED_QUEST:
            setStep(JIAOXUE_GO_BUTTON);
            slideOut([this] { resumeDuihua(); });
            break;
        case JIAOXUE_GO_BUTTON:
            setStep(JIAOXUE_LONG_PRESS);
            storeStep(JIAOXUE_LONG_PRESS);
            slideOut([] { switchScene(SCENE_INTENSIFY); });
            break;
        case JIAOXUE_LONG_PRESS:
            setStep(JIAOXUE_EVOLUTION);
            storeStep(JIAOXUE_EVOLUTION);
            track("guide_10");
            setAllZOrders(kLoweredZOrder, kLoweredZOrder, true, false);
            stopArrow();
            slideOut([this] { resumeDuihua(); });
            break;
        case JIAOXUE_EVOLUTION:
        case JIAOXUE_MATERIAL:
            // Relies on the numbering: JIAOXUE_MATERIAL must be JIAOXUE_EVOLUTION + 1, and the
            // advance step one more. A step inserted between them would be entered here by
            // mistake.
            setStep(step + 1);
            if (step == JIAOXUE_MATERIAL) track("guide_11");
            stopNextHint();
            setButtonZOrder(0, kLoweredZOrder);
            slideOut([this] { resumeDuihua(); });
            break;
        case JIAOXUE_ADVANCE:
            setStep(JIAOXUE_WELL_DONE);
            storeStep(JIAOXUE_WELL_DONE);
            setAllZOrders(kLoweredZOrder, kLoweredZOrder, false, true);
            stopArrow();
            setButtonZOrder(0, kLoweredZOrder);
            slideOut([this] { resumeDuihua(); });
            break;
        case JIAOXUE_WELL_DONE:
        case JIAOXUE_CLOSED:
            // The step stays -26 for this run; the next launch loads the stored -25.
            setStep(JIAOXUE_CLOSED);
            storeStep(JIAOXUE_DONE);
            stopNextHint();
            setButtonZOrder(0, kLoweredZOrder);
            slideOut([this] { removeFromParent(); });
            break;
        default:
            break;
    }
    // Reached from each case, the default and an ignored steering call included, so the hint goes
    // away whatever the step was.
    _nextHint->setVisible(false);
}

void LayerJiaoXue::spawnWingPlanes() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    WingPlane* wings = WingPlane::create();
    if (wings == nullptr) return;
    WingPlane::setCurInstance(wings);
    wings->setDefaultWingScale(true);
    battle->addChild(wings, kWingZOrder);
    wings->moveFollowATrace(kWingFlyInSeconds, kWingLeftFrom, Vec2::ZERO, kWingRightFrom, Vec2::ZERO);
    // The reference keeps the wing planes alive until the delayed call. They may have been taken
    // off the battle by then, so the parent is tested before they are told to follow.
    engine::RefPtr<WingPlane> held(wings);
    runAction(engine::Sequence::create(engine::DelayTime::create(kWingFollowDelay), engine::CallFunc::create([this, held] {
                                           if (held->getParent() != nullptr) held->startFollowPlane();
                                           if (MainGameLayer* layer = battleLayer()) {
                                               layer->setPlaneMoveState(true);
                                               layer->getEnemyManager()->setUpdateSwitch(true);
                                               layer->setBgStopped(false);
                                           }
                                           setStep(JIAOXUE_BATTLE_END);
                                       }),
                                       nullptr));
}

void LayerJiaoXue::resumeDuihua() {
    const int step = UserInfo::getInstance()->getJiaoxueJindu();
    switch (step) {
        case JIAOXUE_HIT_POINT: {
            _text->setString(kHitPointText);
            _text->setPositionY(_text->getPositionY() + kHitPointTextRaise);
            _mask->setVisible(true);
            bringBack();
            slideIn(nullptr);
            // Armed at once and not in a slide callback as for the table prompts, so the step can
            // be ended by touch even when no glowing copy is made below.
            _waitTouch = true;
            // The first registered node should be the player's plane. An empty list or a node of
            // another type gives null, and the prompt then runs without the glowing copy.
            auto* plane = _needShowNodes.empty() ? nullptr : dynamic_cast<Plane*>(_needShowNodes.front().get());
            if (plane != nullptr && plane->getHurtSprite() != nullptr) {
                // The hit point's copy; none when the hit sprite has no frame (a missing asset).
                engine::Sprite* collide = engine::Sprite::createWithSpriteFrame(plane->getHurtSprite()->getSpriteFrame());
                if (collide == nullptr) break;
                collide->setName(kCollideName);
                addChild(collide);
                addNeedShowNode(collide);
                // The copy is a child of this layer, so the plane's position is converted to the
                // layer's coordinates. It is taken once and not updated; the steering callback
                // locks the plane's movement right after this method returns.
                collide->setPosition(convertToNodeSpace(plane->getPlanePosition(true)));
                collide->setBlendFunc(kCollideBlend);
            }
            break;
        }
        case JIAOXUE_CLAIM_SECOND:
        case JIAOXUE_GO_BUTTON: showNeedShowBtn(); break;
        case JIAOXUE_CLOSED: _waitTouch = true; break;
        default:
            for (const Prompt& row : kPrompts) {
                if (row.step != step) continue;
                _text->setString(row.text);
                if (step == JIAOXUE_WINGMEN) {
                    // Held for the length of the prompt; spawnWingPlanes lets the background run
                    // again once the wing planes follow.
                    if (MainGameLayer* battle = battleLayer()) battle->setBgStopped(true);
                }
                if (row.bringBack) bringBack();
                _dialog->setVisible(true);
                const PromptAfter after = row.after;
                // Runs once the dialog is in, so a touch in mid-slide does not end a prompt that
                // can't be read yet. A pointing prompt returns early and shows the registered
                // buttons in place of the next hint; the wingmen prompt goes on to centre and lock
                // the plane.
                slideIn([this, after] {
                    _waitTouch = true;
                    if (after == AFTER_POINT) {
                        showNeedShowBtn();
                        return;
                    }
                    showNextHint();
                    if (after != AFTER_WINGMEN) return;
                    MainGameLayer* battle = battleLayer();
                    if (battle == nullptr) return;
                    engine::Director* director = engine::Director::getInstance();
                    const engine::Size visible = director->getVisibleSize();
                    // Half the visible size is added to the visible origin, which need not be
                    // zero: origin (0, 0) and size 640 x 960 give (320, 480).
                    const Vec2 centre = director->getVisibleOrigin() + Vec2{visible.width / 2.f, visible.height / 2.f};
                    if (Plane* plane = Plane::getCurInstance()) plane->moveToAPoint(centre);
                    battle->setPlaneMoveState(false);
                });
                break;
            }
            break;
    }
    // Hides a hint left by the previous prompt while the new one slides in; the slide's callback
    // shows it again afterwards.
    _nextHint->setVisible(false);
}
