// The runner of the built-in formations. The rows (EnemyFormations1To160.cpp,
// EnemyFormations161To370.cpp) are gathered once into an index by id; a launch then
//  1. creates the members in row order, each after the row's delay plus its own offset,
//  2. puts the laser obstacles at their start points, group by group as their form says,
//  3. hands the row's drops to the members by the form's drop rule.
#include "enemyPlane/EnemyFormations.h"

#include <array>
#include <span>

#include "common/UserInfo.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyFormationTable.h"
#include "enemyPlane/FormationDrops.h"
#include "engine/base/Log.h"

namespace {

using formations::Drops;
using formations::Form;
using formations::Member;
using formations::Placing;

constexpr int kFirstId = 1;
constexpr int kLastId = 370;
// The largest formation: four laser gates of three members.
constexpr size_t kMaxMembers = 12;
constexpr size_t kGateMembers = 3;   // beam, left post, right post
constexpr size_t kRotorMembers = 4;  // hub, three arms
// A rotor arm's beam sits this far from the hub, in the arm's own frame.
const engine::Vec2 kArmBodyOffset{-95.f, 0.f};
constexpr int kLaserStageMode = 2;
constexpr int kLaserLevelOne = 1;

struct Entry {
    std::span<const Member> members;
    Form form{0, 0, Drops::Standard};
};

using Index = std::array<Entry, kLastId + 1>;

void addPart(Index& index, const formations::Part& part) {
    size_t begin = 0;
    while (begin < part.members.size()) {
        const int id = part.members[begin].id;
        size_t end = begin;
        while (end < part.members.size() && part.members[end].id == id) ++end;
        const bool fits = id >= kFirstId && id <= kLastId && end - begin <= kMaxMembers;
        ENGINE_ASSERT(fits && index[static_cast<size_t>(id)].members.empty(), "formation rows out of order");
        if (fits) index[static_cast<size_t>(id)].members = part.members.subspan(begin, end - begin);
        begin = end;
    }
    for (const Form& form : part.forms)
        for (int id = form.first; id <= form.last; ++id)
            if (id >= kFirstId && id <= kLastId) index[static_cast<size_t>(id)].form = form;
    for (const formations::SameAs& same : part.same)
        if (same.id >= kFirstId && same.id <= kLastId && same.as >= kFirstId && same.as <= kLastId)
            index[static_cast<size_t>(same.id)] = index[static_cast<size_t>(same.as)];
}

const Index& formationIndex() {
    static const Index index = [] {
        Index built{};
        addPart(built, formations::formationsUpTo160());
        addPart(built, formations::formationsFrom161());
        return built;
    }();
    return index;
}

size_t placingGroup(Placing placing, size_t count) {
    switch (placing) {
        case Placing::AfterAll: return count;
        case Placing::EachGate: return kGateMembers;
        case Placing::EachRotor: return kRotorMembers;
        case Placing::Nothing: break;
    }
    return 0;
}

// Start points first, then the arms' beam offsets, then the arms' turns.
void place(std::span<const Member> rows, std::span<Enemy* const> made, float x) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (made[i] != nullptr) made[i]->setPosition(x != 0.f ? x : rows[i].x, rows[i].y);
    for (size_t i = 0; i < rows.size(); ++i)
        if (made[i] != nullptr && rows[i].arm) made[i]->setBodyOffset(kArmBodyOffset);
    for (size_t i = 0; i < rows.size(); ++i)
        if (made[i] != nullptr && rows[i].rotation != 0.f) made[i]->setRotation(rows[i].rotation);
}

float placedX(const Form& form) {
    if (form.laserLevelOneX == 0.f) return 0.f;
    const UserInfo* user = UserInfo::getInstance();
    const bool levelOne = user->getGameMode() == kLaserStageMode && user->laserTrapLevel == kLaserLevelOne;
    return levelOne ? form.laserLevelOneX : 0.f;
}

void giveDrops(Drops drops, std::span<Enemy* const> made, const _LevelInfo& row) {
    const int count = static_cast<int>(made.size());
    switch (drops) {
        case Drops::Standard: applyFormationDrops(made.data(), count, row); break;
        case Drops::Direct: applyDirectFormationDrops(made.data(), count, row); break;
        case Drops::Single: applySingleMemberDrop(made.front(), row); break;
        case Drops::None: break;
    }
}

}  // namespace

bool runCodedFormation(int groupId, const _LevelInfo& row, FormationSink& sink) {
    if (groupId < kFirstId || groupId > kLastId) return false;
    const Entry& entry = formationIndex()[static_cast<size_t>(groupId)];
    if (entry.members.empty()) return false;
    const size_t count = entry.members.size();
    const size_t group = placingGroup(entry.form.placing, count);
    std::array<Enemy*, kMaxMembers> made{};
    size_t placedUpTo = 0;
    for (size_t i = 0; i < count; ++i) {
        const Member& member = entry.members[i];
        made[i] = sink.addEnemy(member.kind, member.path, row.delay + member.offset, row.memberFlag, 0.f);
        if (group != 0 && (i + 1) % group == 0) {
            place(entry.members.subspan(placedUpTo, i + 1 - placedUpTo),
                  std::span<Enemy* const>(made).subspan(placedUpTo, i + 1 - placedUpTo), placedX(entry.form));
            placedUpTo = i + 1;
        }
    }
    giveDrops(entry.form.drops, std::span<Enemy* const>(made).first(count), row);
    return true;
}
