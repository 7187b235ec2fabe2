#include "scene/StageSelectLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/AudioManager.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/TextAtlas.h"
#include "scene/LayerJiaoXue.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"
#include "scene/StageMapHelpers.h"
#include "scene/StageMapTables.h"
#include "scene/StateGiftLogicManager.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::seek;

namespace {

constexpr int kPageViewZOrder = 1;
constexpr int kPageButtonZOrder = 2;
constexpr int kHeaderZOrder = 2;
constexpr int kContainerZOrder = 1;
constexpr int kPanelZOrder = 3;
constexpr int kBottomHostZOrder = 11;
constexpr int kTutorialPageViewZOrder = 28;
constexpr int kTutorialPageZOrder = 30;
constexpr uint8_t kContainerOpacity = 230;
constexpr float kCoverButtonScale = 30.f;
constexpr float kBottomHostSide = 40.f;
constexpr Vec2 kBottomHostOffset{10.f, 10.f};
constexpr float kBottomToggleDx = 0.f;
constexpr float kBottomToggleDy = -10.f;
constexpr const char* kBottomAreaName = "ProjectNode_24";
constexpr const char* kBottomAnchorName = "tiaozhanpaihangjiemian_5";
constexpr float kScrollThresholdShare = 0.1f;
constexpr float kBackgroundMoveSeconds = 0.2f;
constexpr float kPageRestoreDelay = 0.2f;
constexpr float kDotSpacing = 35.f;
constexpr float kDotEndMargin = 25.f;
constexpr float kRadToDeg = 57.29578f;
constexpr engine::Color3B kLockedBossTint{100, 100, 100};

// The tutorial steps: the back key exists from this step on; the map's own steps.
constexpr int kBackKeyFromStep = -27;

constexpr const char* kBackgroundMusic = "audio/bg_ui.mp3";
constexpr const char* kPageSound = "audio/eft_change2.ogg";
constexpr const char* kBackSound = "audio/eft_ui_back.ogg";
constexpr const char* kNormalTimeline = "xuanguanjiemian_jiedian2.csb";
constexpr const char* kBossTimeline = "xuanguanjiemian_jiedian2_1.csb";
constexpr const char* kHeaderFile = "common_tongyongshangkuang.csb";
constexpr const char* kCoverFrame = "tongyonganjian_kong.png";
constexpr const char* kPowerIconTop = "NewUI/power1.png";
constexpr const char* kPowerIconBottom = "NewUI/power2.png";
constexpr const char* kPowerDigits = "particle/libao_shenmi_daojishishuzi.png";
constexpr int kPowerDigitWidth = 10;
constexpr int kPowerDigitHeight = 14;
constexpr float kPowerLabelY = -8.f;
constexpr float kPowerFrameY = 5.f;
constexpr float kPowerScale = 1.5f;
constexpr Vec2 kPowerPosition{66.f, 680.f};
constexpr float kPowerIconScale = 0.6f;
constexpr Vec2 kPowerIconTopPosition{3.f, 10.f};
constexpr Vec2 kPowerIconBottomPosition{3.f, -15.f};
constexpr float kPowerDigitsY = -12.f;
constexpr Vec2 kHangarButtonPosition{0.f, 17.3f};
constexpr Vec2 kBackButtonPosition{-160.f, -8.4f};
constexpr Vec2 kBonusButtonPosition{160.f, -8.4f};

// The four inner highlights of a normal stage's current look.
constexpr const char* kCurrentHighlights[] = {"ProjectNode_1", "xuanguanjiemian_0007_17",
                                              "xuanguanjiemian_0006_18", "xuanguanjiemian_0008_16"};

int highestStage() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kHighestLevel); }

std::string numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

void showIf(Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// Runs the layout file's timeline on the node, from frame 0.
void playTimeline(Node* node, const char* file, bool loop) {
    if (node == nullptr) return;
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
}

}  // namespace

engine::Scene* StageSelectLayer::scene() { return sceneHolding(StageSelectLayer::create()); }

StageSelectLayer::~StageSelectLayer() { *alive = false; }

bool StageSelectLayer::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

bool StageSelectLayer::onTouchBegan() { return true; }

bool StageSelectLayer::checkIsBossLevel(int index) {
    if (index < 0 || index >= kStageCount) return false;
    const int place = index % kStagesPerPage;
    return place == 1 || place == 4 || place == 7;
}

Button* StageSelectLayer::getStageButton(int index) const {
    return index >= 0 && index < static_cast<int>(stageButtons.size()) ? stageButtons[index] : nullptr;
}

Node* StageSelectLayer::getStageNode(int index) const {
    return index >= 0 && index < static_cast<int>(stageNodes.size()) ? stageNodes[index] : nullptr;
}

void StageSelectLayer::setShowTouchEvent(int index) {
    showTouchEvent = index;
    // The scene manager hands the stage over once the screen is built: open it now.
    if (built && index != kNone) turnAndShowPop(index);
}

void StageSelectLayer::loadFinishCallBack() {
    buildBackKey();
    root = engine::LayoutReader::createNode(kLayoutFile);
    addChild(root);
    playTimeline(root, kLayoutFile, false);
    buildPageView();
    schedule([this](float dt) { bgAutoMoveCheckTimer(dt); }, "StageSelectLayer_background");
    buildStages();
    buildPowerDisplay();
    background = seek<Node>(root, "xuanguanjiemian_beijing");
    backgroundStep = kBackgroundStep;
    if (background != nullptr) backgroundStart = background->getPosition();
    buildButtons();
    buildHeaderAndBar();
    buildPopupContainer();
    openOnCurrentPage();
    for (int i = 0; i < kStageCount; ++i) initLevelState(i);
    barActions.intensifyOrderCDTimer(0.f);
    refreshPageBtnShow();
    AudioManager::getInstance()->playBackgroundMusic(kBackgroundMusic, true);
    if (showTouchEvent != kNone) turnAndShowPop(showTouchEvent);
    const int step = UserInfo::getInstance()->getJiaoxueJindu();
    if (step == kFirstStageStep || step == kSecondStageStep) buildTutorial();
    built = true;
}

void StageSelectLayer::buildBackKey() {
    if (UserInfo::getInstance()->getJiaoxueJindu() < kBackKeyFromStep) return;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        UserInfo* user = UserInfo::getInstance();
        // A pop-up above has taken this key: only catch up with its count.
        if (user->getKeyEventCount() != user->getKeyEventLastNum()) {
            user->setKeyEventLastNum(user->getKeyEventCount());
            return;
        }
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK ||
            code == engine::EventKeyboard::KeyCode::KEY_BACKSPACE)
            onBackKey();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void StageSelectLayer::onBackKey() {
    if (normalPanel != nullptr && normalPanel->isVisible())
        popupBoxCloseTouchEvent(nullptr);
    else
        backTouchEvent(nullptr);
}

void StageSelectLayer::buildPageView() {
    pageView = seek<engine::ui::PageView>(root, kPageViewName);
    ENGINE_ASSERT(pageView != nullptr, "The stage map's layout has no page view");
    if (pageView == nullptr) return;
    pageView->setLocalZOrder(kPageViewZOrder);
    pageView->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
        pageTurningEventCallback(sender, type);
    });
    pageView->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        levelViewTouchEventListener(sender, type);
    });
    pageView->setUsingCustomScrollThreshold(true);
    pageView->setCustomScrollThreshold(pageView->getContentSize().width * kScrollThresholdShare);
    shownPageIndex = static_cast<int>(pageView->getCurrentPageIndex());
}

void StageSelectLayer::buildStages() {
    stageButtons.clear();
    stageNodes.clear();
    if (pageView == nullptr) return;
    const std::vector<engine::ui::Widget*> pages = pageView->getPages();
    for (size_t p = 0; p < pages.size() && p < static_cast<size_t>(kPageCount); ++p) {
        engine::ui::Widget* page = pages[p];
        page->setTouchEnabled(false);
        for (int s = 0; s < kStagesPerPage; ++s) {
            const int index = static_cast<int>(p) * kStagesPerPage + s;
            const int number = index + 1;
            Node* stage = seek<Node>(page, numbered("xuanguan_", number));
            Button* button = seek<Button>(page, numbered("xuanguan_Button_", number));
            ENGINE_ASSERT(stage != nullptr && button != nullptr,
                          "The stage map's page lacks a stage node or button");
            stageNodes.push_back(stage);
            if (stage != nullptr && !checkIsBossLevel(index)) {
                Node* look = seek<Node>(stage, "Node_1/ProjectNode_2");
                playTimeline(look, kNormalTimeline, true);
                if (auto* label = seek<engine::ui::TextAtlas>(look, "AtlasLabel_1"))
                    label->setString(std::to_string(number));
                if (auto* label = seek<engine::ui::TextAtlas>(stage, "Node_2/AtlasLabel_11"))
                    label->setString(std::to_string(number));
            } else if (stage != nullptr) {
                Node* look = seek<Node>(stage, "Node_1/ProjectNode_1");
                playTimeline(look, kBossTimeline, true);
                // Boss stages show no number.
                if (Node* label = look != nullptr ? look->getChildByName("AtlasLabel_1") : nullptr)
                    label->removeFromParentAndCleanup(true);
            }
            if (button != nullptr) {
                button->addClickEventListener([this](engine::Ref* sender) { LevelBtnTouchEvent(sender); });
                button->setTag(index);
            }
            stageButtons.push_back(button);
        }
    }
    ENGINE_ASSERT(stageButtons.size() == static_cast<size_t>(kStageCount),
                  "The stage map's page view does not hold 32 stages");
}

int StageSelectLayer::selectedPower() const {
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    const UserInfo* user = UserInfo::getInstance();
    constexpr int kFirstWingTag = 4;
    const JsonReader::planeLevelUpData* fighter = levels->getCurPlaneObj(user->curPlaneType);
    const JsonReader::planeLevelUpData* wing = levels->getCurPlaneObj(user->curWingType + kFirstWingTag);
    return (fighter ? fighter->power : 0) + (wing ? wing->power : 0);
}

void StageSelectLayer::buildPowerDisplay() {
    Node* display = seek<Node>(root, "ProjectNode_35");
    if (display == nullptr) return;
    const std::string power = std::to_string(selectedPower());
    if (auto* label = seek<engine::ui::TextAtlas>(display, "AtlasLabel_1")) {
        label->setString(power);
        label->setPositionY(kPowerLabelY);
    }
    if (Node* frame = seek<Node>(display, "xuanguanjiemian_0000_3")) frame->setPositionY(kPowerFrameY);
    display->setScale(kPowerScale);
    display->setPosition(kPowerPosition);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    const std::pair<const char*, Vec2> icons[] = {{kPowerIconTop, kPowerIconTopPosition},
                                                  {kPowerIconBottom, kPowerIconBottomPosition}};
    for (const auto& [file, position] : icons) {
        engine::Texture2D* texture = textures->getTextureForKey(file);
        engine::Sprite* icon = texture ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
        icon->setScale(kPowerIconScale);
        icon->setPosition(position);
        display->addChild(icon);
    }
    engine::LabelAtlas* digits =
        engine::LabelAtlas::create(power, kPowerDigits, kPowerDigitWidth, kPowerDigitHeight, '0');
    digits->setPositionY(kPowerDigitsY);
    display->addChild(digits);
}

void StageSelectLayer::buildButtons() {
    Node* bar = seek<Node>(root, "ProjectNode_13");
    struct BottomButton {
        const char* name;
        void (StageSelectLayer::*handler)(engine::Ref*);
        Vec2 position;
        bool turnTouchOn;
    };
    const BottomButton bottom[] = {
        {"Button_1", &StageSelectLayer::qianghuaTouchEvent, kHangarButtonPosition, false},
        {"Button_15", &StageSelectLayer::backTouchEvent, kBackButtonPosition, false},
        {"Button_2", &StageSelectLayer::jiangliBtnTouchEvent, kBonusButtonPosition, true},
    };
    for (const BottomButton& b : bottom) {
        Button* button = seek<Button>(bar, b.name);
        if (button == nullptr) continue;
        button->addClickEventListener([this, handler = b.handler](engine::Ref* sender) { (this->*handler)(sender); });
        button->setPosition(b.position);
        if (b.turnTouchOn) button->setTouchEnabled(true);
    }
    leftPageButton = seek<Button>(root, "Button_215");
    rightPageButton = seek<Button>(root, "Button_215_Copy");
    if (leftPageButton != nullptr) {
        leftPageButton->addClickEventListener([this](engine::Ref* sender) { leftPageTouchEvent(sender); });
        leftPageButton->setLocalZOrder(kPageButtonZOrder);
    }
    if (rightPageButton != nullptr) {
        rightPageButton->addClickEventListener([this](engine::Ref* sender) { rightPageTouchEvent(sender); });
        rightPageButton->setLocalZOrder(kPageButtonZOrder);
    }
    leftArrow = seek<Node>(root, "ProjectNode_71");
    rightArrow = seek<Node>(root, "ProjectNode_70");
}

void StageSelectLayer::buildHeaderAndBar() {
    Node* header = seek<Node>(root, "ProjectNode_1");
    if (header != nullptr) {
        header->setLocalZOrder(kHeaderZOrder);
        header->stopAllActions();
        playTimeline(header, kHeaderFile, false);
        showIf(seek<Button>(header, "Button_1"), false);
    }
    // The fold-out bottom bar goes into a small host node beside the bottom-bar area, whose
    // button the bar's toggle replaces.
    Node* area = seek<Node>(root, kBottomAreaName);
    Node* host = Node::create();
    host->setContentSize(engine::Size{kBottomHostSide, kBottomHostSide});
    host->setPosition((area ? area->getPosition() : Vec2{}) + kBottomHostOffset);
    root->addChild(host, kBottomHostZOrder);
    Node* anchor = area ? seek<Node>(area, kBottomAnchorName) : nullptr;
    barActions.installBar(header, host, anchor, kBottomToggleDx, kBottomToggleDy);
}

void StageSelectLayer::buildPopupContainer() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    popupContainer = engine::LayerColor::create(engine::Color4B{0, 0, 0, kContainerOpacity},
                                                visible.width, visible.height);
    popupContainer->setPosition(0.f, 0.f);
    Button* cover = Button::create(kCoverFrame, kCoverFrame, kCoverFrame, engine::ui::TextureResType::PLIST);
    cover->setScale(kCoverButtonScale);
    cover->setPosition(visible.width / 2.f, visible.height / 2.f);
    popupContainer->addChild(cover);
    addChild(popupContainer, kContainerZOrder);
    popupContainer->setVisible(false);
    const std::pair<const char*, int> panels[] = {{kNormalPanelFile, kNormalPanelTag},
                                                  {kBossPanelFile, kBossPanelTag}};
    for (const auto& [file, tag] : panels) {
        Node* panel = engine::LayoutReader::createNode(file);
        panel->setPosition(visible.width / 2.f, visible.height / 2.f);
        popupContainer->addChild(panel, kPanelZOrder, tag);
        panel->setVisible(false);
        playTimeline(panel, file, false);
        (tag == kNormalPanelTag ? normalPanel : bossPanel) = panel;
    }
}

void StageSelectLayer::openOnCurrentPage() {
    if (pageView == nullptr) return;
    int current = UserInfo::getInstance()->curLevel;
    ENGINE_ASSERT(current >= 0 && current < kStageCount, "The current stage is not a campaign stage");
    current = std::clamp(current, 0, kStageCount - 1);
    const int page = current / kStagesPerPage;
    if (page <= 0) return;
    keptPages.clear();
    for (engine::ui::Widget* kept : pageView->getPages()) keptPages.emplace_back(kept);
    for (ptrdiff_t i = static_cast<ptrdiff_t>(pageView->getPageCount()) - 1; i > page; --i)
        pageView->removePageAtIndex(i);
    pageView->scrollToPage(page);
    runAction(engine::Sequence::create(engine::DelayTime::create(kPageRestoreDelay),
                                       engine::CallFunc::create([this] { restoreKeptPages(); })));
    shownPageIndex = page;
    if (background != nullptr)
        background->setPosition(backgroundStart.x - backgroundStep * page, background->getPosition().y);
}

void StageSelectLayer::restoreKeptPages() {
    if (pageView == nullptr) return;
    const std::vector<engine::ui::Widget*> present = pageView->getPages();
    for (const auto& page : keptPages)
        if (std::find(present.begin(), present.end(), page.get()) == present.end()) pageView->addPage(page.get());
    keptPages.clear();
}

void StageSelectLayer::initLevelState(int index) {
    Node* stage = getStageNode(index);
    if (stage == nullptr) return;
    if (index != 0) {
        showChest(index);
        if (index % kStagesPerPage != 0) drawPath(index);
    }
    const int highest = highestStage();
    const int current = UserInfo::getInstance()->curLevel;
    Node* current1 = seek<Node>(stage, "Node_1");
    Node* locked = seek<Node>(stage, "Node_2");
    if (checkIsBossLevel(index)) {
        Node* icon = seek<Node>(stage, "Node_5");
        if (index > highest) {
            showIf(current1, false);
            showIf(locked, false);
            showIf(icon, true);
            if (icon != nullptr) icon->setColor(kLockedBossTint);
        } else if (index == current) {
            showIf(current1, true);
            showIf(locked, false);
            showIf(icon, false);
        } else {
            showIf(current1, false);
            showIf(locked, false);
            showIf(icon, true);
        }
        return;
    }
    Node* cleared = seek<Node>(stage, "Node_3");
    if (index > highest) {
        showIf(current1, false);
        showIf(locked, true);
        showIf(cleared, false);
    } else if (index == current || index == highest) {
        Node* look = seek<Node>(stage, "Node_1/ProjectNode_2");
        for (const char* name : kCurrentHighlights) showIf(seek<Node>(look, name), index == current);
        showIf(locked, false);
        showIf(cleared, false);
    } else {
        showIf(current1, false);
        showIf(locked, false);
        showIf(cleared, true);
    }
}

void StageSelectLayer::showChest(int index) {
    const int number = index + 1;
    StateGiftLogicManager* chests = Singleton<StateGiftLogicManager>::Ptr();
    StateGiftLogicManager::stateGiftStruct* record = chests->getData(number);
    Button* stageButton = getStageButton(index);
    if (record == nullptr || stageButton == nullptr || stageButton->getParent() == nullptr) return;
    Node* page = stageButton->getParent();
    auto* button = engine::ui::find<Button>(page, numbered("baoxiang_Button_", number));
    Node* chest = engine::ui::find<Node>(page, numbered("baoxiang_", number));
    if (button == nullptr || chest == nullptr) return;
    const bool claimable = chests->isGetGift(number);
    button->setVisible(claimable);
    chest->setVisible(claimable);
    if (claimable) {
        button->setUserData(record);
        button->addClickEventListener([this, number](engine::Ref* sender) {
            openChest(dynamic_cast<Button*>(sender), number);
        });
    }
    if (highestStage() < number) showIf(seek<Node>(chest, "Node_1"), false);
}

void StageSelectLayer::drawPath(int index) {
    Button* before = getStageButton(index - 1);
    Button* here = getStageButton(index);
    if (before == nullptr || here == nullptr) return;
    // Equal x: the stage itself is the left end.
    const bool hereIsLeft = here->getPosition().x <= before->getPosition().x;
    const Vec2 left = hereIsLeft ? here->getPosition() : before->getPosition();
    const Vec2 right = hereIsLeft ? before->getPosition() : here->getPosition();
    Node* leftNode = getStageNode(hereIsLeft ? index : index - 1);
    if (leftNode == nullptr) return;
    const Vec2 span = right - left;
    const float distance = std::sqrt(span.x * span.x + span.y * span.y);
    for (int k = 1; kDotSpacing * k <= distance - kDotEndMargin; ++k) {
        const Vec2 offset = span * (kDotSpacing * k / distance);
        engine::Sprite* dot = layout::frameSprite(kDotFrame);
        dot->setPosition(offset);
        dot->setRotation(std::atan(offset.x / offset.y) * kRadToDeg - 90.f);
        leftNode->addChild(dot);
    }
}

void StageSelectLayer::LevelBtnTouchEvent(engine::Ref* sender) {
    if (!stageTapsArmed || !checkBtnEnable()) return;
    doOperationDelay();
    auto* button = dynamic_cast<Button*>(sender);
    if (button == nullptr) return;
    openStage(button->getTag());
}

void StageSelectLayer::openStage(int index) {
    if (highestStage() < index) {
        showTipBox(kLockedTip, {});
        return;
    }
    if (stageRow(index) == nullptr) return;  // reported; no pop-up without its row
    if (checkIsBossLevel(index)) {
        makeCurrent(index);
        const char* file = stagemap::bossAnimationFile(index);
        if (file != nullptr)
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
                file, [this, screenAlive = alive](float percent) {
                    if (*screenAlive) exportJsonAsyncCallback(percent);
                });
        return;
    }
    if (index == highestStage()) {
        makeCurrent(index);
        if (!levelInformationShow(UserInfo::getInstance()->curLevel, false)) return;
        popupBoxShow(false);
    }
}

void StageSelectLayer::makeCurrent(int index) {
    UserInfo* user = UserInfo::getInstance();
    const int old = user->curLevel;
    user->curLevel = index;
    initLevelState(old);
    initLevelState(index);
}

void StageSelectLayer::exportJsonAsyncCallback(float) {
    if (!levelInformationShow(UserInfo::getInstance()->curLevel, true)) return;
    popupBoxShow(true);
}

void StageSelectLayer::turnAndShowPop(int index) {
    if (index < 0 || index >= kStageCount) {
        ENGINE_ASSERT(false, "The stage map was asked to open a stage that does not exist");
        return;
    }
    const int page = std::clamp(index / kStagesPerPage, 0, kPageCount - 1);
    restoreKeptPages();
    if (pageView != nullptr) pageView->scrollToPage(page);
    shownPageIndex = page;
    refreshPageBtnShow();
    openStage(index);
}

void StageSelectLayer::levelViewTouchEventListener(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!checkBtnEnable() || sender != pageView || pageView == nullptr) return;
    switch (type) {
        case engine::ui::TouchEventType::BEGAN:
            touchStartPoint = pageView->getTouchBeganPosition();
            break;
        case engine::ui::TouchEventType::MOVED:
            touchStartPoint = pageView->getTouchMovePosition();
            stageTapsArmed = false;
            break;
        case engine::ui::TouchEventType::ENDED:
            stagemap::playEffect(kPageSound);
            pageView->setTouchEnabled(false);
            break;
        case engine::ui::TouchEventType::CANCELED:
            break;
    }
}

void StageSelectLayer::pageTurningEventCallback(engine::Ref* sender, engine::ui::PageView::EventType type) {
    if (type != engine::ui::PageView::EventType::TURNING || sender != pageView) return;
    stageTapsArmed = true;
    pageView->setTouchEnabled(true);
    refreshPageBtnShow();
}

void StageSelectLayer::leftPageTouchEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    stagemap::playEffect(kPageSound);
    if (pageView != nullptr && pageView->getCurrentPageIndex() > 0)
        pageView->scrollToPage(pageView->getCurrentPageIndex() - 1);
}

void StageSelectLayer::rightPageTouchEvent(engine::Ref*) {
    if (!checkBtnEnable()) return;
    doOperationDelay();
    stagemap::playEffect(kPageSound);
    if (pageView != nullptr &&
        pageView->getCurrentPageIndex() + 1 < static_cast<ptrdiff_t>(pageView->getPageCount()))
        pageView->scrollToPage(pageView->getCurrentPageIndex() + 1);
}

void StageSelectLayer::refreshPageBtnShow() {
    const bool left = shownPageIndex >= 1;
    const bool right = shownPageIndex < kPageCount - 1;
    showIf(leftPageButton, left);
    showIf(leftArrow, left);
    showIf(rightPageButton, right);
    showIf(rightArrow, right);
}

void StageSelectLayer::bgAutoMoveCheckTimer(float) {
    if (pageView == nullptr) return;
    const int page = static_cast<int>(pageView->getCurrentPageIndex());
    if (page == shownPageIndex) return;
    shownPageIndex = page;
    if (background == nullptr) return;
    background->stopActionByTag(kBackgroundMoveTag);
    engine::Action* move = engine::MoveTo::create(
        kBackgroundMoveSeconds, Vec2{backgroundStart.x - backgroundStep * page, background->getPosition().y});
    move->setTag(kBackgroundMoveTag);
    background->runAction(move);
}

void StageSelectLayer::backTouchEvent(engine::Ref*) {
    if (leaving) return;
    leaving = true;
    stagemap::playEffect(kBackSound);
    SceneManager::shareSceneManager()->runScene(SCENE_PLANE_SELECT, kNone);
}

void StageSelectLayer::qianghuaTouchEvent(engine::Ref*) {
    if (leaving) return;
    leaving = true;
    goToHangarFromDialog();
}

void StageSelectLayer::jiangliBtnTouchEvent(engine::Ref*) {
    if (leaving) return;
    leaving = true;
    SceneManager::shareSceneManager()->runScene(SCENE_JIANGLI_GUAN, kNone);
}

void StageSelectLayer::boss7AnimationEvent(engine::Armature* armature, engine::MovementEventType type,
                                           const std::string& movementName) {
    if (armature == nullptr || movementName != "Deformation_1") return;
    if (type == engine::MovementEventType::COMPLETE || type == engine::MovementEventType::LOOP_COMPLETE)
        armature->getAnimation()->play("fly_1");
}

void StageSelectLayer::buildTutorial() {
    if (pageView == nullptr || pageView->getPageCount() == 0) return;
    engine::ui::Widget* firstPage = pageView->getPage(0);
    LayerJiaoXue* overlay = LayerJiaoXue::create();
    if (overlay == nullptr) return;
    firstPage->addChild(overlay);
    pageView->setLocalZOrder(kTutorialPageViewZOrder);
    overlay->setPosition(pageView->convertToNodeSpace(Vec2{0.f, 0.f}));
    firstPage->setLocalZOrder(kTutorialPageZOrder);
    const int stage = UserInfo::getInstance()->getJiaoxueJindu() == kFirstStageStep ? 0 : 1;
    if (Button* button = getStageButton(stage)) {
        overlay->addNeedShowBtn(button);
        if (stage == 0) button->setSwallowTouches(true);
    }
    if (Node* node = getStageNode(stage)) overlay->addNeedShowNode(node);
    overlay->showNeedShowBtn();
    // Only the first page is left for the rest of the screen's life.
    keptPages.clear();
    for (ptrdiff_t i = kPageCount - 1; i >= 1; --i) pageView->removePageAtIndex(i);
}

