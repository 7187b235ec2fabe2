// The laser fighter's (type 2) weapons: the beams of evolve stages 0 and 1 by weapon level, the
// whips of stage 2 below the rage level and its rage beam, kept in step with the level; and the
// controller's part in their lives (removal on stop and on leaving the screen).
#include <span>

#include "bullet/WeaponBulletManager.h"
#include "bullet/WeaponWhipBullet.h"
#include "common/AudioManager.h"
#include "common/UserInfo.h"
#include "plane/Plane.h"
#include "plane/PlaneBullet.h"
#include "plane/PlaneLaser.h"

namespace {

constexpr const char* kShot3 = "audio/shot3.ogg";
constexpr int kLaserZOrder = 99;
// A whip's tag is this value plus the weapon level, so both whips of level 2 carry tag 22.
constexpr int kFirstWhipTag = 20;
constexpr int kLastWhipTag = 23;
constexpr int kRageBeamTag = 24;
constexpr int kLastStage0Tag = 7;
constexpr int kFirstStage1Tag = 8;
constexpr int kLastStage1Tag = 19;
constexpr int kWhipStage = 2;
constexpr int kFramesPerSecond = 60;  // whip damage: the attack per second, dealt per frame
constexpr int kLevels = Plane::kRageLevel + 1;

struct Beam {
    // The tag identifies the beam among the controller's children; kind and slot are passed on to
    // PlaneLaser::create.
    int tag;
    int kind;
    int slot;
};

// One weapon level: the tags removed (in this order), the beam count that divides the damage,
// and the beams present afterwards.
struct BeamLevel {
    std::span<const int> removed;
    // Equals the length of `beams` in each row of both tables. It is written separately, so change
    // the two together.
    int laserCount;
    std::span<const Beam> beams;
};

// --- evolve stage 0 ------------------------------------------------------------------------------
constexpr int kE0Remove0[] = {7, 6, 5, 4, 3, 2};
// Each removal list of this stage holds exactly the tags from 0 to 7 that its level does not show:
// level 1 shows 0 to 3 and removes 7 to 4. A tag missing from both would survive a level change.
constexpr int kE0Remove1[] = {7, 6, 5, 4};
constexpr int kE0Remove2[] = {7, 6};
constexpr int kE0Remove3[] = {7};
constexpr int kE0Remove4[] = {6, 5, 4, 3, 2, 1, 0};
// Levels 0 to 3 take the first 2, 4, 6 and 7 entries, so the order of this list decides which
// beams come with which level.
constexpr Beam kE0Beams[] = {{0, 0, 3}, {1, 0, 4}, {2, 0, 1}, {3, 0, 2}, {4, 1, 1}, {5, 1, 2}, {6, 2, 0}};
constexpr Beam kE0Rage[] = {{7, 3, 0}};
constexpr BeamLevel kStage0Levels[kLevels] = {
    {kE0Remove0, 2, std::span(kE0Beams).first(2)}, {kE0Remove1, 4, std::span(kE0Beams).first(4)},
    {kE0Remove2, 6, std::span(kE0Beams).first(6)}, {kE0Remove3, 7, std::span(kE0Beams).first(7)},
    {kE0Remove4, 1, kE0Rage},
};

// --- evolve stage 1 ------------------------------------------------------------------------------
constexpr int kE1Remove0[] = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10};
constexpr int kE1Remove1[] = {19, 18, 17, 16, 15, 14, 13, 12};
constexpr int kE1Remove2[] = {19, 18, 17, 16, 15};
// Tag 14 belongs to level 2 alone among the levels, and 19 to rage; everything else below 15 stays
// when the level rises from 2 to 3.
constexpr int kE1Remove3[] = {19, 14};
constexpr int kE1Remove4[] = {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8};
constexpr Beam kE1Beams2[] = {{8, 0, 7}, {9, 0, 8}, {10, 0, 5}, {11, 0, 6}, {12, 0, 5}, {13, 0, 6}, {14, 4, 0}};
// Tags 12 and 13 doubling tags 10 and 11 at level 2 stay on slots 5 and 6 into level 3.
constexpr Beam kE1Beams3[] = {{8, 0, 7},  {9, 0, 8},  {10, 0, 5}, {11, 0, 6}, {12, 0, 3},
                              {13, 0, 4}, {15, 0, 1}, {16, 0, 2}, {17, 4, 3}, {18, 4, 4}};
constexpr Beam kE1Rage[] = {{19, 5, 0}};
constexpr BeamLevel kStage1Levels[kLevels] = {
    {kE1Remove0, 2, std::span(kE1Beams2).first(2)}, {kE1Remove1, 4, std::span(kE1Beams2).first(4)},
    {kE1Remove2, 7, kE1Beams2}, {kE1Remove3, 10, kE1Beams3}, {kE1Remove4, 1, kE1Rage},
};

// A level outside the tables: only the first two aiming beams of stage 0, when neither is there.
constexpr Beam kOffTableBeams[] = {{0, 0, 3}, {1, 0, 4}};

// --- evolve stage 2: the whips of a level ----------------------------------------------------------
struct WhipRow {
    // Number of offsets in use; rows with one whip leave the second offset at its default.
    int count;
    engine::Vec2 offsets[2];
};
constexpr WhipRow kWhipRows[Plane::kRageLevel] = {
    {1, {{0, 0}}}, {1, {{0, 0}}}, {2, {{-20, 5}, {20, 5}}}, {2, {{-20, 5}, {20, 5}}},
};

bool isWhipTag(int tag) { return tag >= kFirstWhipTag && tag <= kLastWhipTag; }

void addBeams(PlaneBullet* controller, std::span<const Beam> beams) {
    for (const Beam& beam : beams) {
        // A tag already present is left as it is, even if the row names another slot: going from
        // level 3 back to 2 keeps tag 12 on slot 3, although kE1Beams2 puts it on slot 5.
        if (controller->getChildByTag(beam.tag) != nullptr) continue;
        if (PlaneLaser* laser = PlaneLaser::create(beam.kind, beam.slot)) controller->addChild(laser, 0, beam.tag);
    }
}

}  // namespace

void PlaneBullet::playShot(const char* sound) const {
    if (IsAudio) AudioManager::getInstance()->playEffect(sound, false, 1.f, 0.f, 1.f);
}

void PlaneBullet::removeWhip(engine::Node* child) {
    auto* whip = dynamic_cast<WeaponWhipBullet*>(child);
    if (whip == nullptr) {
        removeChild(child, true);
        return;
    }
    // Whips come from the manager and go back to it, so they are detached without cleanup, while
    // any other node under a whip tag is removed for good.
    WeaponBulletManager::Ptr()->releaseObj(whip);
    whip->reset();
    removeChild(whip, false);
}

void PlaneBullet::removeLaserChildren(int tag) {
    // Loops because getChildByTag returns one child at a time and the two whips of a level share a
    // tag.
    while (engine::Node* child = getChildByTag(tag)) {
        if (isWhipTag(tag))
            removeWhip(child);
        else
            removeChild(child, true);
    }
}

void PlaneBullet::onExit() {
    // Only the whips are handed back here; the beams stay children of the controller.
    // keepWhipsForLevel looks for the child and not for a level change, so it creates the whips
    // again on its next call.
    for (int tag = kFirstWhipTag; tag <= kLastWhipTag; ++tag) removeLaserChildren(tag);
    Node::onExit();
}

bool PlaneBullet::takeLevelChange(int level) {
    // A change is reported once: the first call with a new level returns true, the next with the
    // same level returns false. A `levelChanged` that is already set also gives true, even if the
    // level is the same.
    if (CurrentBulletLevel != level) {
        levelChanged = true;
        CurrentBulletLevel = level;
    }
    if (!levelChanged) return false;
    levelChanged = false;
    return true;
}

void PlaneBullet::bulletFireOfPlane2_Evolve0() {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    playShot(kShot3);
    if (!takeLevelChange(level)) return;
    clearOrAddLaserByLevelChange();
    // Clears whips and the rage beam of stage 2, whose tags the stage 0 table does not cover.
    for (int tag = kFirstWhipTag; tag <= kRageBeamTag; ++tag) removeLaserChildren(tag);
}

void PlaneBullet::bulletFireOfPlane2_Evolve1() {
    Plane* plane = Plane::getCurInstance();
    if (plane == nullptr) return;
    const int level = plane->getIntensifyCount();
    playShot(kShot3);
    // Stage 2 returns before takeLevelChange, so it neither uses up a pending change nor updates
    // CurrentBulletLevel. It compares the children with the level on each call instead.
    if (UserInfo::getInstance()->curPlaneEvolve == kWhipStage) {
        keepWhipsForLevel(level, plane->getQuant().attack);
        return;
    }
    if (!takeLevelChange(level)) return;
    clearOrAddLaserByLevelChange_Evo();
}

void PlaneBullet::keepWhipsForLevel(int level, float attack) {
    // At the rage level this has to come out as kRageBeamTag; otherwise the loop below would
    // remove the beam on each call and it would be built anew.
    const int keep = level + kFirstWhipTag;
    // Starts at 0 so that beams left from stages 0 and 1 go too, not just the whips of other
    // levels.
    for (int tag = 0; tag <= kRageBeamTag; ++tag)
        if (tag != keep) removeLaserChildren(tag);
    // Whips that are already there end the call, so their damage stays as computed at creation
    // even if `attack` changes while the level does not.
    if (level < 0 || level > Plane::kRageLevel || getChildByTag(keep) != nullptr) return;
    if (level == Plane::kRageLevel) {
        if (PlaneLaser* laser = PlaneLaser::create(PlaneLaser::kRageBeamKind, 0)) {
            addChild(laser, kLaserZOrder);
            laser->setTag(kRageBeamTag);
        }
        return;
    }
    const WhipRow& row = kWhipRows[level];
    // Single-precision divisions, truncated towards zero.
    const float perSecond = attack / static_cast<float>(kFramesPerSecond);
    // An attack of 300 gives 5 per frame for a single whip; shared by two whips it is 2.5 each,
    // which becomes 2. Below 60 a single whip gets 0.
    const int damage = static_cast<int>(row.count == 1 ? perSecond : perSecond / static_cast<float>(row.count));
    for (int i = 0; i < row.count; ++i) {
        WeaponWhipBullet* whip = WeaponBulletManager::Ptr()->getWeaponBullet(row.offsets[i], damage);
        if (whip == nullptr) continue;
        whip->startRun(0.f);
        addChild(whip, kLaserZOrder, keep);
    }
}

namespace {

void applyBeamLevel(PlaneBullet* controller, const BeamLevel* levels, int level) {
    // Outside the table nothing is removed and the laser count stays; either one of tags 0 and 1
    // is enough to prevent adding beams.
    if (level < 0 || level > Plane::kRageLevel) {
        if (controller->getChildByTag(0) == nullptr && controller->getChildByTag(1) == nullptr)
            addBeams(controller, kOffTableBeams);
        return;
    }
    // Going from level 0 to 1 in stage 0 leaves tags 0 and 1 untouched, sets the count to 4 and
    // creates only tags 2 and 3.
    const BeamLevel& row = levels[level];
    for (int tag : row.removed)
        while (engine::Node* child = controller->getChildByTag(tag)) controller->removeChild(child, true);
    controller->setLaserNum(row.laserCount);
    addBeams(controller, row.beams);
}

}  // namespace

void PlaneBullet::clearOrAddLaserByLevelChange() { applyBeamLevel(this, kStage0Levels, CurrentBulletLevel); }

void PlaneBullet::clearOrAddLaserByLevelChange_Evo() { applyBeamLevel(this, kStage1Levels, CurrentBulletLevel); }

void PlaneBullet::removeAllLaser() {
    // The current evolve stage picks the tag range, 0 to 7 or 8 to 19; the tags of stage 2 are
    // cleared in either case.
    const bool evolved = UserInfo::getInstance()->curPlaneEvolve != 0;
    const int first = evolved ? kFirstStage1Tag : 0;
    const int last = evolved ? kLastStage1Tag : kLastStage0Tag;
    for (int tag = last; tag >= first; --tag) removeLaserChildren(tag);
    for (int tag = kFirstWhipTag; tag <= kRageBeamTag; ++tag) removeLaserChildren(tag);
    // No table level equals -1, so the next shot at any of them sees a level change and builds its
    // beams again.
    CurrentBulletLevel = -1;
}
