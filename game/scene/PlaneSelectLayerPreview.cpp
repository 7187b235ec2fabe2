// The hub's preview: the selected fighter and its wing planes firing in place, the weapon-level
// loop, the power panel and the glow on the task button.
#include <string>

#include "common/FrameLoop.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/action/Animate.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/TextAtlas.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/WingPlane.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/PlaneSelectLayer.h"

namespace {

// Both are orders within root: the planes at 1 are drawn over their own fire at 0.
constexpr int kPreviewZOrder = 1;
constexpr int kFireZOrder = 0;
constexpr bool kInBattle = false;
const engine::Vec2 kLeftShootOffset{-120.f, -70.f};
const engine::Vec2 kRightShootOffset{120.f, -70.f};
constexpr const char* kPreviewTimerKey = "PlaneSelectLayer.bltChangeUpdate";

// Level-up tags of the wing planes follow the four fighters.
constexpr int kWingTagBase = 4;
constexpr const char* kPowerBackdrop = "xuanguanjiemian_0000_3";
constexpr float kBackdropY = 5.f;
constexpr float kPanelScale = 1.5f;
constexpr float kPowerLabelY = -8.f;
const engine::Vec2 kPanelPosition{-170.f, 265.f};
constexpr const char* kPowerIcon1 = "NewUI/power1.png";
constexpr const char* kPowerIcon2 = "NewUI/power2.png";
constexpr float kIconScale = 0.6f;
const engine::Vec2 kIcon1Position{0.f, 10.f};
const engine::Vec2 kIcon2Position{0.f, -15.f};
constexpr const char* kDigitsFile = "particle/libao_shenmi_daojishishuzi.png";
// Each digit takes one 10 by 14 cell of the image, starting with '0', so '3' is read from 30 units
// in.
constexpr int kDigitWidth = 10;
constexpr int kDigitHeight = 14;
constexpr float kPowerNumberY = -15.f;

constexpr const char* kGlowFirstFrame = "tongyong_kefualeianniu1.png";
constexpr const char* kGlowFramePattern = "tongyong_kefualeianniu%d.png";
constexpr int kGlowFirst = 1;
constexpr int kGlowLast = 6;
constexpr float kGlowFrameSeconds = 0.2f;
constexpr float kGlowPauseSeconds = 1.f;
constexpr float kGlowRotation = 180.f;

// A tag without a row counts as 0, so the sum still works when one of the two has no level data.
int powerOfTag(PlaneLevelUpLogicManager* levels, int tag) {
    const PlaneLevelUpLogicManager::Row* row = levels->getCurPlaneObj(tag);
    return row != nullptr ? row->power : 0;
}

}  // namespace

// The fighter and its wings become the current instances before they join root, which owns them
// from then on. previewPlane is a plain pointer into that tree; it stays null when no fighter
// could be made, and then the wings are left out and bltChangeUpdate() does nothing.
void PlaneSelectLayer::buildPreview() {
    Plane* plane = Plane::create();
    if (plane == nullptr) return;
    plane->setPlanePosition(engine::Vec2::ZERO);
    Plane::setCurInstance(plane);
    plane->setDefaultPlaneScale(kInBattle);
    root->addChild(plane, kPreviewZOrder);
    previewPlane = plane;

    // Without a pair the preview shows the fighter alone.
    WingPlane* wings = WingPlane::create();
    if (wings == nullptr) return;
    WingPlane::setCurInstance(wings);
    wings->setDefaultWingScale(kInBattle);
    wings->setLeftShootOffset(kLeftShootOffset);
    wings->setRightShootOffset(kRightShootOffset);
    // Called after the scale and both shoot offsets are set, so that the positions are worked out
    // from the final values.
    wings->refreshPos();
    root->addChild(wings, kPreviewZOrder);
}

void PlaneSelectLayer::buildPowerPanel() {
    UserInfo* user = UserInfo::getInstance();
    PlaneLevelUpLogicManager* levels = Singleton<PlaneLevelUpLogicManager>::Ptr();
    // Fighters and wings share one tag range, with the wings shifted by 4: wing type 1 is looked
    // up as tag 5. Rows with 1200 and 300 would give 1500.
    const int power = powerOfTag(levels, user->curPlaneType) + powerOfTag(levels, user->curWingType + kWingTagBase);

    engine::Node* panel = engine::ui::seek<engine::Node>(root, kPowerPanel);
    if (panel != nullptr) {
        auto* label = engine::ui::seek<engine::ui::TextAtlas>(panel, kPowerLabel);
        // The layout's own label is emptied, because the number is drawn by a separate label added
        // below.
        if (label != nullptr) label->setString("");
        if (engine::Node* backdrop = engine::ui::seek<engine::Node>(panel, kPowerBackdrop))
            backdrop->setPositionY(kBackdropY);
        // The scale applies to the children too: an icon at 0.6 ends up at 0.9 of its size, and
        // the number's offset of -15 becomes -22.5 on the screen.
        panel->setScale(kPanelScale);
        if (label != nullptr) label->setPositionY(kPowerLabelY);
        panel->setPosition(kPanelPosition);

        // The icons come from the texture cache; a missing one is left out.
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        const struct {
            const char* file;
            engine::Vec2 position;
        } icons[] = {{kPowerIcon1, kIcon1Position}, {kPowerIcon2, kIcon2Position}};
        for (const auto& icon : icons) {
            engine::Texture2D* texture = textures->getTextureForKey(icon.file);
            if (texture == nullptr) continue;
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            sprite->setScale(kIconScale);
            sprite->setPosition(icon.position);
            panel->addChild(sprite);
        }

        engine::LabelAtlas* number =
            engine::LabelAtlas::create(std::to_string(power), kDigitsFile, kDigitWidth, kDigitHeight, '0');
        number->setName(kPowerNumberName);
        number->setPositionY(kPowerNumberY);
        panel->addChild(number);
    }
    // The stored record only rises: with 1500 stored, a power of 1400 leaves it alone. This stands
    // outside the panel block, so the record is kept even when the layout has no panel.
    if (user->getIntegerKeyInfo(userkey::kPowerHighest) < power)
        user->setIntegerUserInfo(userkey::kPowerHighest, power);
}

// The level loop is scheduled even when no bullet layer could be made. The timer starts at 0, so
// the first level lasts its full time.
void PlaneSelectLayer::startPreviewFire() {
    PlaneBullet* fire = PlaneBullet::create();
    if (fire != nullptr) {
        root->addChild(fire, kFireZOrder);
        fire->StartFireBullet(true, true, false);
    }
    previewTimer = 0.f;
    schedule([this](float dt) { bltChangeUpdate(dt); }, kPreviewTimerKey);
}

// Steps the fighter through its weapon levels and starts over. The current level is read from the
// plane on each call, so the hub keeps only the elapsed time. Levels below kRageLevel last 1.2 s
// each, kRageLevel itself 5 s.
void PlaneSelectLayer::bltChangeUpdate(float dt) {
    if (previewPlane == nullptr) return;
    previewTimer += dt;
    int level = previewPlane->getIntensifyCount();
    const float stepSeconds = level == Plane::kRageLevel ? kRageStepSeconds : kLevelStepSeconds;
    if (previewTimer < stepSeconds) return;
    ++level;
    // Past the rage level, the rage state is removed first and the plane then goes back to level
    // 0, so the new round does not begin with rage still running.
    if (level > Plane::kRageLevel) {
        previewPlane->removeBaozouRightNow();
        level = 0;
    }
    // The 100 s passed here is far longer than the 5 s the loop stays at the rage level, so the
    // loop decides when rage ends.
    previewPlane->setIntensifyCount(level, kPreviewRageSeconds, true, true);
    // Reset to 0 instead of subtracting the step: with frames of 0.5 s a 1.2 s level changes at
    // 1.5 s, and the extra 0.3 s is dropped. One call moves at most one level, even after a long
    // frame.
    previewTimer = 0.f;
}

// The glow is a child of the task button, so it moves and hides with it; on a button of 80 by 60
// it sits at (40, 30). Without the button or the first frame there is simply no glow.
void PlaneSelectLayer::addTaskGlow() {
    auto* tasks = engine::ui::seek<engine::Node>(root, kTaskButton);
    if (tasks == nullptr) return;
    engine::Sprite* glow = layout::frameSprite(kGlowFirstFrame);
    if (glow == nullptr) return;
    glow->setName(kTaskGlowName);
    const engine::Size size = tasks->getContentSize();
    glow->setPosition(size.width / 2.f, size.height / 2.f);
    glow->setRotation(kGlowRotation);
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    tasks->addChild(glow);
    engine::Animation* frames = makeFrameAnimation(kGlowFramePattern, kGlowFirst, kGlowLast, kGlowFrameSeconds, false);
    // Each round ends with the sprite hidden, so it has to begin with Show. Six frames of 0.2 s
    // run for 1.2 s, then the glow is gone for 1 s: one round takes 2.2 s.
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Show::create(), engine::Animate::create(frames), engine::Hide::create(),
                                 engine::DelayTime::create(kGlowPauseSeconds))));
}
