/*
 * Marks members of a formation as carriers of a wave row's drops. The two forms for whole
 * formations share giveDrops and differ only in the pick function, which decides what an
 * out-of-range index means.
 */
#include "enemyPlane/FormationDrops.h"

#include "enemyPlane/Enemy.h"

namespace {

// With count 5, index 2 picks members[2], while 7 or -1 picks members[4]; count must be above 0,
// which giveDrops checks first.
Enemy* memberOrLast(Enemy* const* members, int count, int index) {
    return members[(index < 0 || index >= count) ? count - 1 : index];
}

Enemy* memberOrNone(Enemy* const* members, int count, int index) {
    return (index < 0 || index >= count) ? nullptr : members[index];
}

// A null pick, whether from the index or a null entry, skips that drop only.
template <class Pick>
void giveDrops(Enemy* const* members, int count, const _LevelInfo& row, Pick pick) {
    if (members == nullptr || count <= 0) return;
    if (row.mustDrop)
        if (Enemy* enemy = pick(members, count, row.mustDropMember)) enemy->setDropMustInfo(true, row.mustDropItem);
    if (row.randomDrop)
        if (Enemy* enemy = pick(members, count, row.randomDropMember))
            enemy->setDropRandomInfo(true, row.randomDropItem, row.randomDropChance);
}

}  // namespace

void applyFormationDrops(Enemy* const* members, int count, const _LevelInfo& row) {
    giveDrops(members, count, row, memberOrLast);
}

void applyDirectFormationDrops(Enemy* const* members, int count, const _LevelInfo& row) {
    giveDrops(members, count, row, memberOrNone);
}

void applySingleMemberDrop(Enemy* member, const _LevelInfo& row) {
    if (member != nullptr && row.mustDrop && row.mustDropMember == 0) member->setDropMustInfo(true, row.mustDropItem);
}
