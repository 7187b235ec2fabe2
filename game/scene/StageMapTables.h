// The stage map's catalogue of boss stages: the animation file each boss stage loads before its
// pop-up opens (and unloads when it closes) and the preview of the boss shown in the pop-up.
#pragma once

#include "engine/base/Types.h"

namespace stagemap {

struct BossPreview {
    int stage;              // stage index
    const char* file;       // animation file, loaded by the map, unloaded on close
    const char* armature;   // armature name in that file
    engine::Vec2 position;  // in the boss panel
    const char* movement;
    bool switchesMovement;  // movement events go to the map's boss7AnimationEvent
};

inline constexpr BossPreview kBossPreviews[] = {
    {1, "boss/boss_2.ExportJson", "boss_2", {90.f, 150.f}, "fly", false},
    {4, "boss/boss_8.ExportJson", "boss_8", {80.f, 150.f}, "fly_1", false},
    {7, "boss/boss_3.ExportJson", "boss_3", {100.f, 170.f}, "fly_1", false},
    {9, "boss/boss_5.ExportJson", "boss_5", {100.f, 170.f}, "fly_1", false},
    {12, "boss/boss_7.ExportJson", "boss_7", {100.f, 170.f}, "Deformation_1", true},
    {15, "boss/boss1.ExportJson", "boss1", {100.f, 170.f}, "fly_2", true},
    {17, "boss/boss_9.ExportJson", "boss_9", {100.f, 170.f}, "fly2_2", true},
    {20, "boss/boss10.ExportJson", "boss10", {100.f, 170.f}, "fly_2", true},
    {23, "boss/boss_5.ExportJson", "boss_5", {100.f, 170.f}, "fly_1", false},
    {25, "boss/boss_9.ExportJson", "boss_9", {100.f, 170.f}, "fly2_2", true},
    {28, "boss/boss_9.ExportJson", "boss_9", {100.f, 170.f}, "fly2_2", true},
    {31, "boss/boss_9.ExportJson", "boss_9", {100.f, 170.f}, "fly2_2", true},
};

// The row of a boss stage; null for any other index.
inline const BossPreview* bossPreview(int stage) {
    for (const BossPreview& row : kBossPreviews)
        if (row.stage == stage) return &row;
    return nullptr;
}

inline const char* bossAnimationFile(int stage) {
    const BossPreview* row = bossPreview(stage);
    return row ? row->file : nullptr;
}

}  // namespace stagemap
