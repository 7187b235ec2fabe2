#!/usr/bin/env python3
"""Writes the sample game data under assets/: every configuration table and property list the
game reads. The tables are JSON arrays of rows; row 0 is a header naming the columns and is never
read by the game; the other rows hold cells by position (see assets/README.md).

Run from anywhere: python3 tools/gen_sample_data.py [assets folder]. The output is deterministic
(fixed seed), so regenerating leaves the committed files unchanged unless this script changed.
"""

import json
import os
import random
import sys

import sample_assets
import sample_layouts

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RNG = random.Random(20240604)

STAGES = 32
BOSS_STAGES = {1, 4, 7, 9, 12, 15, 17, 20, 23, 25, 28, 31}  # stage indexes (0-based)
CHALLENGE_TIERS = 4
CHALLENGE_STAGES = 9      # one per challenge boss 1000-1008
BONUS_DIFFICULTIES = 3    # easy, hard, hell
METEOR_BOSS_DIFFICULTIES = {0, 1}  # the meteor bonus stage has a boss only at these difficulties


# ----------------------------------------------------------------------------------------------
# Writing

def dump_table(rel_path, header, rows):
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = [json.dumps(r, ensure_ascii=True, separators=(", ", ": ")) for r in [header] + rows]
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join(lines) + "\n]\n")


def dump_plist(rel_path, entries):
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for key, value in entries:
        out.append("    <key>%s</key>" % key)
        if isinstance(value, int):
            out.append("    <integer>%d</integer>" % value)
        else:
            out.append("    <string>%s</string>" % value)
    out += ["</dict>", "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def bar(values):
    """An int-list or point cell: one int stays an int, several become "a|b|c"."""
    if len(values) == 1:
        return values[0]
    return "|".join(str(v) for v in values)


def r2(x):
    return round(x, 2)


# ----------------------------------------------------------------------------------------------
# Goods: the position of a row is its goods id; 0-2 are the currencies.

GOLD, ENERGY, DIAMOND = 0, 1, 2
ENERGY_PACK, STAMINA_POTION = 3, 4            # usable from the bag
FIGHTER_CHIP, WING_CHIP, EVOLUTION_CRYSTAL = 5, 6, 7  # the goods gift of payment item type 6
ALLOY_PLATE, NANO_CIRCUIT, STAR_CORE = 8, 9, 10

GOODS = [
    # id, kind (0 currency, 1 usable, 2 material), name, icon, description, description 2, text, stack, price
    (GOLD, 0, "Gold", "tongyong_jinbi.png", "Currency for upgrades.", "", "", 1, 0),
    (ENERGY, 0, "Energy", "tongyong_nengliang.png", "Currency for upgrades.", "", "", 1, 0),
    (DIAMOND, 0, "Diamond", "tongyong_zuanshi.png", "Premium currency.", "", "", 1, 0),
    (ENERGY_PACK, 1, "Energy Pack", "daoju_nengliangbao.png", "Use: +5000 energy.", "Found in stages.", "", 99, 100),
    (STAMINA_POTION, 1, "Stamina Potion", "daoju_tili.png", "Use: stamina to full.", "Found in stages.", "", 99, 100),
    (FIGHTER_CHIP, 2, "Fighter Chip", "daoju_zhanjixinpian.png", "Evolves fighters.", "Material.", "", 999, 20),
    (WING_CHIP, 2, "Wing Chip", "daoju_liaojixinpian.png", "Evolves wing planes.", "Material.", "", 999, 20),
    (EVOLUTION_CRYSTAL, 2, "Evolution Crystal", "daoju_jinhuashuijing.png", "Needed for every evolution.", "Material.", "", 99, 200),
    (ALLOY_PLATE, 2, "Alloy Plate", "daoju_hejinban.png", "Levels up fighters.", "Material.", "", 999, 10),
    (NANO_CIRCUIT, 2, "Nano Circuit", "daoju_namidianlu.png", "Levels up wing planes.", "Material.", "", 999, 30),
    (STAR_CORE, 2, "Star Core", "daoju_xinghe.png", "A rare core from bosses.", "Material.", "", 99, 500),
]


def gen_goods():
    rows = [[g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8]] for g in GOODS]
    dump_table("configs/Database_Goods.json",
               ["id", "kind", "name", "icon", "description", "description2", "text", "stackLimit", "price"], rows)


# ----------------------------------------------------------------------------------------------
# Enemies: stats by enemy type (row position = type), score rows, hit points.

def enemy_class(t):
    if t in (0, 1, 2, 3, 4, 5, 6, 7, 8, 37, 38):
        return 0
    if t in (9, 10, 11, 12, 13, 14, 16, 17, 39, 40, 41, 42):
        return 1
    if t in (18, 19, 20, 21, 22, 43, 44):
        return 2
    if t in (23, 24, 25, 26, 35, 45, 46):
        return 3
    if t in (27, 50, 51, 52, 53, 54):
        return 6
    if t in (28, 29, 30, 31, 32, 33, 34, 47, 48, 49):
        return 7
    if t == 36:
        return 8
    return 4  # type 15 builds nothing; a class without behaviour of its own


# Score rows: position = score id. Rows 7-9 are the gems, 17-25 the challenge bosses.
SCORE_ROWS = [0, 100, 150, 300, 400, 600, 1000, 10, 30, 100, 50, 150, 2000, 10000, 8000, 0,
              20000, 12000, 13000, 14000, 16000, 18000, 20000, 22000, 25000, 28000, 500, 800]


def score_id(t):
    c = enemy_class(t)
    if c == 0:
        return 2 if t >= 37 else 1
    if c == 1:
        return 4 if t >= 39 else 3
    if c == 2:
        return 5
    if c == 3:
        return 6
    if c == 6:
        return 11 if t in (53, 54) else 10
    if c == 7:
        return 14 if t == 34 else (16 if t in (47, 48, 49) else 13)
    if c == 8:
        return 12
    return 15


STATS_HP_BY_CLASS = {0: 30, 1: 150, 2: 300, 3: 500, 4: 100, 6: 80, 7: 5000, 8: 1500}


def gen_enemies():
    rows = [[t, enemy_class(t), STATS_HP_BY_CLASS[enemy_class(t)], 0, score_id(t)] for t in range(55)]
    dump_table("configs/config_enemy.json", ["type", "class", "hp", "spare", "scoreId"], rows)
    dump_table("configs/score.json", ["id", "score"], [[i, s] for i, s in enumerate(SCORE_ROWS)])

    # Story and bonus hit points by stage index: base HP times the factor of the enemy class.
    rows = []
    for s in range(STAGES):
        base = int(round(100 * 1.08 ** s))
        rows.append([s, base, 0.3, 1.5, 3.0, 5.0, 2.0, 1.0, 0.5, r2(40 + s * 0.5)])
    dump_table("configs/enemyHp_juqingAngjiangli.json",
               ["id", "baseHp", "small", "medium", "elite", "large", "meteor53_54", "meteor51_52", "meteor27_50", "boss"],
               rows)

    # Challenge hit points: 53 cells per challenge stage, enemy types by cell, bosses in 44-52.
    cell_types = {c: c for c in list(range(0, 15)) + list(range(16, 27))}
    cell_types.update({27: 35, 28: 27})
    cell_types.update({29 + i: 37 + i for i in range(10)})
    cell_types.update({39 + i: 50 + i for i in range(5)})
    class_hp = {0: 30, 1: 160, 2: 320, 3: 550, 4: 100, 6: 90}
    boss_hp = [6000, 6500, 7000, 7500, 8000, 9000, 10000, 11000, 12000]
    tier_factor = [1.0, 1.5, 2.2, 3.2]
    for tier in range(CHALLENGE_TIERS):
        rows = []
        for stage in range(CHALLENGE_STAGES + 1):
            f = tier_factor[tier] * 1.1 ** stage
            row = []
            for cell in range(44):
                t = cell_types.get(cell)
                row.append(int(class_hp[enemy_class(t)] * f) if t is not None else 100)
            row += [int(hp * f) for hp in boss_hp]
            rows.append(row)
        dump_table("configs/challenge_level_hp_%d.json" % tier, ["hp%d" % c for c in range(53)], rows)


# Drop rows: seven (gem type, count) pairs by enemy class 0, 1, 2, 3, (unread), 5, 7 (boss).
def drop_row(strength):
    return [0, 1, 0, 2 + strength // 2, 1, 2 + strength // 3, 1, 3 + strength // 2, 0, 0, 0, 2, 2, 8 + strength]


def gen_drops():
    dump_table("configs/level/Level_drop.json", ["gem0", "n0", "gem1", "n1", "gem2", "n2", "gem3", "n3",
                                                 "gem4", "n4", "gem5", "n5", "gemBoss", "nBoss"],
               [drop_row(s // 4) for s in range(STAGES)])
    for tier in range(CHALLENGE_TIERS):
        dump_table("configs/challenge_drop_%d.json" % tier, ["gem0", "n0", "gem1", "n1", "gem2", "n2", "gem3", "n3",
                                                            "gem4", "n4", "gem5", "n5", "gemBoss", "nBoss"],
                   [drop_row(tier + k // 3) for k in range(CHALLENGE_STAGES + 2)])


# ----------------------------------------------------------------------------------------------
# Speed factors: ids 0-3 challenge tiers, 4-6 laser bonus difficulties, 7-9 meteor bonus
# difficulties, 10-41 campaign stages.

def gen_speed():
    rows = []
    for t in range(CHALLENGE_TIERS):
        rows.append([t, "challenge_%d" % t, 1.0, 1.0, r2(1.0 + 0.1 * t), r2(1.0 + 0.1 * t)])
    for d in range(BONUS_DIFFICULTIES):
        rows.append([4 + d, "laser_%d" % d, 1.0, 1.2, r2(1.0 + 0.15 * d), 1.0])
    for d in range(BONUS_DIFFICULTIES):
        rows.append([7 + d, "meteor_%d" % d, 1.0, 1.2, r2(1.0 + 0.15 * d), r2(1.0 + 0.1 * d)])
    for s in range(STAGES):
        rows.append([10 + s, "stage_%d" % (s + 1), 1.0, 1.0, r2(0.9 + 0.01 * s), r2(0.85 + 0.01 * s)])
    dump_table("configs/gameData_speed.json", ["id", "label", "base", "background", "enemy", "bullet"], rows)


# ----------------------------------------------------------------------------------------------
# Laser fences (formation 2001 + group) and data-driven formations (formation 371 + id).

FENCES = [
    # posts: (start x, start y, end x, end y, swing vx, vy, period, link, off, on, starts shown)
    [(40, 950, 40, -100, 0, 0, 0, 1, 0, 0, 0), (300, 950, 300, -100, 0, 0, 0, -1, 0, 0, 0)],
    [(180, 950, 180, -100, 0, 0, 0, 1, 0, 0, 0), (440, 950, 440, -100, 0, 0, 0, -1, 0, 0, 0)],
    [(40, 950, 40, -100, 0, 0, 0, 1, 1.5, 2.5, 0), (240, 950, 240, -100, 0, 0, 0, 2, 1.5, 2.5, 1),
     (440, 950, 440, -100, 0, 0, 0, -1, 0, 0, 0)],
    [(60, 950, 60, -100, 60, 0, 2, 1, 0, 0, 0), (260, 950, 260, -100, 60, 0, 2, -1, 0, 0, 0)],
    [(40, 900, 40, -150, 0, 0, 0, 1, 0, 0, 0), (280, 1000, 280, -50, 0, 0, 0, -1, 0, 0, 0)],
    [(20, 950, 20, -100, 0, 0, 0, 1, 0, 0, 0), (160, 950, 160, -100, 0, 0, 0, -1, 0, 0, 0),
     (320, 950, 320, -100, 0, 0, 0, 3, 0, 0, 0), (460, 950, 460, -100, 0, 0, 0, -1, 0, 0, 0)],
    [(240, 950, 240, -300, 80, 0, 2.5, 1, 0, 0, 0), (240, 1150, 240, -100, 80, 0, 2.5, -1, 0, 0, 0)],
    [(80, 950, 80, -100, 0, 0, 0, 1, 2, 2, 1), (400, 950, 400, -100, 0, 0, 0, 2, 2, 2, 0),
     (240, 1100, 240, -150, 0, 0, 0, -1, 0, 0, 0)],
]


def gen_fences():
    rows = []
    for group, posts in enumerate(FENCES):
        for p in posts:
            sx, sy, ex, ey, vx, vy, period, link, off, on, shown = p
            rows.append([len(rows), group, 0, sx, sy, ex, ey, vx, vy, period, 0, link, off, on, shown])
    dump_table("configs/EnemyLaser_Data.json",
               ["id", "group", "spare", "startX", "startY", "endX", "endY", "swingX", "swingY", "swingPeriod",
                "spare", "link", "offTime", "onTime", "startsShown"], rows)


TREASURE_PLANE_TYPE = 36
ENEMY_GROUPS = [
    # members (type, path, offset); the formation is 371 + position
    [(9, 47, 0), (9, 48, 0), (9, 49, 0), (0, 1, 1.0), (0, 2, 1.0), (0, 3, 1.0)],
    [(12, 57, 0), (12, 58, 0), (1, 39, 0.5), (1, 39, 0.7), (1, 39, 0.9)],
    [(10, 109, 0), (10, 110, 0.5), (3, 28, 1.0), (3, 29, 1.0), (3, 30, 1.0)],
    [(18, 107, 0), (11, 108, 0.5), (5, 34, 1.5), (5, 35, 1.5), (5, 36, 1.5), (5, 37, 1.5)],
    [(23, 116, 0), (4, 148, 1.0), (4, 149, 1.0)],
    [(13, 105, 0), (14, 106, 0.5), (20, 113, 1.0), (7, 157, 2.0), (7, 158, 2.0), (7, 159, 2.0)],
    [(25, 117, 0), (25, 118, 0.5), (6, 208, 1.5), (6, 209, 1.5), (6, 210, 1.5)],
    [(16, 109, 0), (17, 110, 0.5), (22, 107, 1.0), (8, 165, 2.0), (8, 166, 2.0), (8, 167, 2.0)],
    [(26, 116, 0), (22, 113, 0.5), (22, 114, 0.5)],
    [(39, 105, 0), (40, 106, 0.5), (43, 107, 1.0), (37, 185, 2.0), (37, 186, 2.0), (37, 187, 2.0)],
    [(45, 117, 0), (45, 118, 0.5), (43, 113, 1.0), (43, 114, 1.0)],
    [(41, 109, 0), (42, 110, 0.5), (44, 107, 1.0), (38, 190, 2.0), (38, 191, 2.0), (38, 192, 2.0)],
    [(46, 116, 0), (44, 113, 0.5), (44, 114, 0.5), (46, 117, 1.5)],
    [(35, 70, 0), (35, 68, 0), (26, 69, 1.0)],
    [(TREASURE_PLANE_TYPE, 104, 0), (0, 31, 0.5), (0, 32, 0.5), (0, 33, 0.5)],
]
TREASURE_FORMATION = 371 + len(ENEMY_GROUPS) - 1


def gen_enemy_groups():
    rows = []
    for i, members in enumerate(ENEMY_GROUPS):
        row = [i, len(members)]
        for k in range(6):
            if k < len(members):
                t, p, o = members[k]
                row += [t, p, float(o), 0.0]
            else:
                row += [-1, 0, 0.0, 0.0]
        rows.append(row)
    header = ["id", "count"]
    for k in range(6):
        header += ["type%d" % k, "path%d" % k, "delay%d" % k, "spare%d" % k]
    dump_table("configs/enemyGroup_Data.json", header, rows)


# ----------------------------------------------------------------------------------------------
# Wave files.

WAVE_HEADER = ["formation", "multi", "multiCount", "delay", "mustDrop", "mustIndex", "mustProp", "aim", "stageMark",
               "randomDrop", "randomIndex", "randomProp", "randomPercent"]

SMALL_POOLS = [
    list(range(1, 17)) + list(range(19, 24)) + [61, 62, 63, 64],  # kinds 0 and 1
    list(range(65, 93)) + list(range(94, 101)),                    # kinds 3, 5, 0
    list(range(101, 114)) + list(range(125, 137)) + list(range(139, 143)) + list(range(144, 161)),  # 4, 7, 6, 8
    list(range(199, 214)),                                         # kind 37
    list(range(238, 252)),                                         # kind 38
]
HEAVY_POOLS = [
    [24, 25, 26, 30, 32, 35, 36, 38, 39, 54, 55, 57],             # medium planes
    [27, 28, 29, 31, 33, 34, 37, 40, 41, 52, 53, 56, 58, 59, 60, 93] + list(range(114, 125)),  # elite, large
    list(range(161, 178)),                                         # kinds 13, 14, 20, 25
    list(range(178, 199)),                                         # kinds 16, 17, 22, 26, 35
    list(range(214, 238)),                                         # kinds 39, 40, 43, 45
    list(range(252, 273)),                                         # kinds 41, 42, 44, 46
]
METEORS = list(range(42, 52)) + list(range(273, 339))
GATES = list(range(339, 360))
ROTORS = list(range(360, 370))

# Pickup types carried by wave rows (1 weapon upgrade, 3 armour, 5 molotov, 8, 9, 10, 11 random).
PROP_WEAPON = 1
RANDOM_PROPS = [3, 5, 8, 9, 10, 11]


def wave_row(formation, delay=0.0, must=None, rand=None, aim=False, multi=0, mark=False):
    row = [formation, 1 if multi else 0, multi, float(delay), 0, 0, 0, 1 if aim else 0, 1 if mark else 0, 0, 0, 0, 0.0]
    if must is not None:
        row[4], row[5], row[6] = 1, 0, must
    if rand is not None:
        row[9], row[10], row[11], row[12] = 1, 0, rand[0], float(rand[1])
    return row


def boss_row(formation=-1, mark=False):
    return wave_row(formation, mark=mark)


def campaign_pools(s):
    """Small and heavy formation pools of a campaign stage index: newer enemy kinds later."""
    small = SMALL_POOLS[min(s // 6, len(SMALL_POOLS) - 1)]
    if s >= 6:
        small = small + SMALL_POOLS[min(s // 6 - 1, len(SMALL_POOLS) - 1)]
    heavy = HEAVY_POOLS[min(s // 5, len(HEAVY_POOLS) - 1)]
    # Only planes the stage's loading list loads.
    small = sample_assets.loaded_by_stage(s, small, ENEMY_GROUPS)
    heavy = sample_assets.loaded_by_stage(s, heavy, ENEMY_GROUPS) or small
    return small, heavy


def campaign_waves(s):
    """Rows of a campaign stage. Rows are built as units (a multi row and the row it takes along
    form one unit) so that the rows put in afterwards never split a multi pair."""
    small, heavy = campaign_pools(s)
    count = 8 + s // 2
    heavy_every = max(2, 4 - s // 10)
    units = []
    for i in range(count):
        last = i == count - 1
        if s >= 3 and i % heavy_every == heavy_every - 1:
            formation = RNG.choice(heavy)
        else:
            formation = RNG.choice(small)
        # The first stage's first row carries a pickup: a new player's waves wait after that row
        # until the first pickup has been introduced.
        must = PROP_WEAPON if i % 3 == 1 or (s == 0 and i == 0) else None
        rand = (RNG.choice(RANDOM_PROPS), 30 + s) if i % 5 == 3 else None
        aim = s >= 8 and formation in heavy
        # Later stages launch two rows in one tick now and then.
        multi = 1 if (s >= 12 and i % 4 == 2 and not last) else 0
        unit = [wave_row(formation, must=must, rand=rand, aim=aim, multi=multi)]
        if multi:
            unit.append(wave_row(RNG.choice(small), delay=1.0))
        units.append(unit)
    if s >= 10 and s % 3 == 1:
        units.insert(len(units) // 2, [wave_row(2001 + s % len(FENCES))])
    groups = sample_assets.loaded_by_stage(s, [371 + g for g in range(len(ENEMY_GROUPS) - 1)], ENEMY_GROUPS)
    if s >= 6 and s % 4 == 2 and groups:
        units.insert(len(units) // 3, [wave_row(groups[min(s // 3, len(groups) - 1)], must=PROP_WEAPON)])
    if s in (5, 13, 21, 29):
        units.insert(len(units) // 2, [wave_row(TREASURE_FORMATION)])
    if s >= 14 and s % 5 == 0:
        units.insert(2, [wave_row(RNG.choice(METEORS[:10]))])
    if s in BOSS_STAGES:
        units.append([boss_row()])
    return [row for unit in units for row in unit]


def gen_waves():
    for s in range(STAGES):
        dump_table("configs/level/EnemyData_level_%d.json" % (s + 1), WAVE_HEADER, campaign_waves(s))

    for d in range(BONUS_DIFFICULTIES):
        rows = []
        for i in range(10 + 4 * d):
            if i % 4 == 3:
                rows.append(wave_row(2001 + (i + d) % len(FENCES)))
            elif i % 4 == 1:
                rows.append(wave_row(RNG.choice(ROTORS if d else ROTORS[:6])))
            elif i % 4 == 2:
                rows.append(wave_row(RNG.choice(SMALL_POOLS[d]), must=PROP_WEAPON if i % 8 == 2 else None))
            else:
                rows.append(wave_row(RNG.choice(GATES)))
        dump_table("configs/level/EnemyData_laser_%d.json" % (d + 1), WAVE_HEADER, rows)

    for d in range(BONUS_DIFFICULTIES):
        rows = []
        pool = METEORS[: 30 + 18 * d]
        for i in range(12 + 4 * d):
            rows.append(wave_row(RNG.choice(pool), multi=1 if (d and i % 5 == 4 and i < 11 + 4 * d) else 0))
        if d in METEOR_BOSS_DIFFICULTIES:
            rows.append(boss_row())
        dump_table("configs/level/EnemyData_meter_%d.json" % (d + 1), WAVE_HEADER, rows)

    # Challenge: nine challenge stages, each ending with its boss (1000-1008) carrying the stage
    # mark, so that the next challenge stage is announced once the boss is down.
    for tier in range(CHALLENGE_TIERS):
        rows = []
        for k in range(CHALLENGE_STAGES):
            level = min(tier + k // 2, len(HEAVY_POOLS) - 1)
            # Only planes the challenge's loading list loads.
            small = sample_assets.loaded_by_challenge(SMALL_POOLS[min(level, len(SMALL_POOLS) - 1)], ENEMY_GROUPS)
            heavy = sample_assets.loaded_by_challenge(HEAVY_POOLS[level], ENEMY_GROUPS) or small
            for i in range(3 + tier + k // 3):
                if i % 2 == 1:
                    rows.append(wave_row(RNG.choice(heavy), aim=tier >= 2, must=PROP_WEAPON if i == 1 else None))
                elif tier >= 2 and i == 2:
                    rows.append(wave_row(RNG.choice(GATES)))
                else:
                    rows.append(wave_row(RNG.choice(small), rand=(RNG.choice(RANDOM_PROPS), 40)))
            rows.append(boss_row(1000 + k, mark=True))
        dump_table("configs/challenge_enemy_info_%d.json" % tier, WAVE_HEADER, rows)


# ----------------------------------------------------------------------------------------------
# Level-up ladders: eight tags (fighters 0-3, wing planes 4-7), 32 rows each in three evolution
# stages. Levels start at 0; an evolution keeps the level, so each tag's last row (level 29)
# is its maximum level (rows minus evolution stages).

ORDINARY = ""  # an evolution-mark cell that is not an integer
LEVELS_PER_STAGE = 10
STAGES_PER_PLANE = 3
STAR_LEVELS = {6, 12, 18, 24, 29}
# The laser fighter's beams and whips deal attack / 60 every frame, shared among up to 10 beams
# in whole points: its attack is damage per second, 60 times a bullet fighter's per-shot attack.
LASER_FIGHTER_TAG = 2
FRAMES_PER_SECOND = 60


def ladder(tag):
    fighter = tag < 4
    kind = tag % 4
    strength = 1.0 + 0.15 * kind
    rows = []
    for stage in range(STAGES_PER_PLANE):
        steps = []
        if stage > 0:
            steps.append((stage * LEVELS_PER_STAGE, True))
        steps += [(stage * LEVELS_PER_STAGE + i, False) for i in range(LEVELS_PER_STAGE)]
        for level, evolution in steps:
            rows.append((level, evolution, stage))
    out = []
    for i, (level, evolution, stage) in enumerate(rows):
        last = i == len(rows) - 1
        next_is_evolution = not last and rows[i + 1][1]
        if last:
            items, amounts = [GOLD], [0]
        elif evolution:
            items = [GOLD, DIAMOND, FIGHTER_CHIP if fighter else WING_CHIP, EVOLUTION_CRYSTAL]
            amounts = [5000 * stage, 50 * stage, 10 * stage, 2 * stage]
        else:
            items = [GOLD]
            amounts = [200 + 150 * level]
            if level >= 5:
                items.append(ENERGY)
                amounts.append(50 + 30 * level)
            if level >= 12 or next_is_evolution:
                items.append(ALLOY_PLATE if fighter else NANO_CIRCUIT)
                amounts.append(1 + level // 10)
        if fighter:
            power = int((80 + 15 * level + 40 * stage) * strength)
            attack = int((10 + 3 * level + 15 * stage) * strength)
            if tag == LASER_FIGHTER_TAG:
                attack *= FRAMES_PER_SECOND
            interval = r2([0.2, 0.25, 0.1, 0.18][kind] - 0.01 * stage)
            speed = 1200 + 20 * level
        else:
            power = int((40 + 8 * level + 20 * stage) * strength)
            attack = int((5 + 2 * level + 8 * stage) * strength)
            interval = r2(0.3 - 0.02 * stage)
            speed = 900 + 10 * level
        star = 1 if (level in STAR_LEVELS and not evolution) else ORDINARY
        out.append([level, bar(items), bar(amounts), power, 1 if evolution else ORDINARY, tag,
                    0, attack, interval, speed, star])
    return out


def gen_level_up():
    rows = []
    key = 1
    for tag in range(8):
        for r in ladder(tag):
            rows.append([key] + r)
            key += 1
    dump_table("configs/template/PlaneLevelUp_all.json",
               ["key", "level", "costItems", "costAmounts", "power", "evolution", "tag", "stat", "attack",
                "fireInterval", "bulletSpeed", "stars"], rows)

    # Old per-evolution upgrade tables of earlier versions: only their row count is used.
    for plane in range(4):
        for evo in range(2):
            for name in ("plane", "wing"):
                rows = [[lvl, 10 + 3 * lvl + 15 * evo, 200 + 150 * lvl, 80 + 15 * lvl] for lvl in range(10)]
                dump_table("configs/intensify_%s_%d_evo_%d.json" % (name, plane, evo),
                           ["level", "attack", "cost", "power"], rows)

    dump_table("configs/template/Fightdecline_decline.json", ["id", "lower", "upper", "multiplier"],
               [[1, 0, 50, 0.9], [2, 50, 150, 0.75], [3, 150, 300, 0.6], [4, 300, 100000, 0.5]])


# ----------------------------------------------------------------------------------------------
# Campaign stages, missions, rewards, chests and stories.

MISSION_TEXTS = [
    (1, "Survive", "Survive to the end"),
    (2, "Boss", "Defeat the boss"),
    (3, "Score", "Score at least x points"),
    (4, "Gems", "Collect x% of the gems"),
    (5, "Kills", "Destroy x% of the enemies"),
    (6, "Time", "Clear the stage within x"),
    (7, "Combo", "Reach a combo of x"),
]
END_TEXTS = [
    (1, "Survive", "Clear every wave of enemies"),
    (2, "Boss", "Defeat the boss to clear the stage"),
    (3, "Score", "Score x points"),
    (4, "Gems", "Collect x% of the gems"),
    (5, "Kills", "Destroy x% of the enemies"),
    (6, "Time", "Clear within x seconds"),
    (7, "Combo", "Reach a combo of x"),
]
STAGE_NAMES = ["Outpost", "Red Sky", "Iron Coast", "Storm Front", "Blade Ridge", "Ash Field", "Dark Orbit",
               "Night Gate"]


def gen_stages():
    rows = []
    for s in range(STAGES):
        boss = s in BOSS_STAGES
        name = "%s %d-%d" % (STAGE_NAMES[s % 8], s // 8 + 1, s % 8 + 1)
        power = 100 + 25 * s
        stamina = 5 + s // 8 + (2 if boss else 0)
        if boss:
            missions = [(2, 0), (3, 15000 + 1500 * s), (6 if s % 2 else 7, 180 - s if s % 2 else 30 + 2 * s)]
            end = (2, 1)
        else:
            missions = [(1, 0), (5, min(90, 60 + s)), (4, min(80, 50 + s))]
            end = (1, 0)
        row = [s + 1, name, "Waves of enemies over %s." % STAGE_NAMES[s % 8], power, stamina]
        for k, t in missions:
            row += [k, t]
        row += [end[0], end[1], 0, 0]
        rows.append(row)
    dump_table("configs/template/stage_stage.json",
               ["id", "name", "description", "power", "stamina", "mission1", "target1", "mission2", "target2",
                "mission3", "target3", "end", "endValue", "spare", "spare"], rows)
    dump_table("configs/template/stage_mission.json", ["id", "title", "text"], [list(m) for m in MISSION_TEXTS])
    dump_table("configs/template/stage_end.json", ["id", "title", "text"], [list(m) for m in END_TEXTS])

    dump_table("configs/level/Level_fontInfo.json", ["name", "stage", "description", "boss", "isBoss"],
               [[STAGE_NAMES[s % 8], s + 1, "Stage %d" % (s + 1), "Boss" if s in BOSS_STAGES else "", 1 if s in BOSS_STAGES else 0]
                for s in range(STAGES)])

    prop_choices = [ALLOY_PLATE, NANO_CIRCUIT, FIGHTER_CHIP, WING_CHIP, ENERGY_PACK, STAMINA_POTION,
                    EVOLUTION_CRYSTAL, STAR_CORE]
    for s in range(STAGES):
        gold = [GOLD, 300 + 60 * s, 500 + 90 * s]
        energy = [ENERGY, 100 + 20 * s, 200 + 35 * s]
        rows = [gold, energy]
        if s in BOSS_STAGES:
            rows.append([DIAMOND, 5 + s // 4, 10 + s // 3])
        dump_table("configs/level/Output_gold_0_%d.json" % s, ["item", "min", "max"], rows)
        props = []
        for k in range(3):
            item = prop_choices[(s + k * 3) % len(prop_choices)]
            props.append([item, 0, 1, 2 + s // 8, r2(0.5 - 0.1 * k)])
        if s in BOSS_STAGES and all(p[0] != STAR_CORE for p in props):
            props.append([STAR_CORE, 0, 1, 1, 0.3])
        props.append([EVOLUTION_CRYSTAL, 1, 1, 1, 1.0])  # a row that is never rolled (roll mark 1)
        dump_table("configs/level/Output_props_0_%d.json" % s, ["item", "rollMark", "min", "max", "chance"], props)
    for d in range(BONUS_DIFFICULTIES):
        dump_table("configs/level/Output_gold_laser_%d.json" % d, ["item", "min", "max"],
                   [[GOLD, 1000 * (d + 1), 2000 * (d + 1)], [ENERGY, 300 * (d + 1), 600 * (d + 1)]])
        dump_table("configs/level/Output_gold_meter_%d.json" % d, ["item", "min", "max"],
                   [[GOLD, 1200 * (d + 1), 2400 * (d + 1)], [ENERGY, 200 * (d + 1), 500 * (d + 1)],
                    [DIAMOND, 5 * (d + 1), 10 * (d + 1)]])

    rows = []
    for n, stage in enumerate(range(4, STAGES + 1, 4)):
        items = [GOLD, ENERGY] + ([DIAMOND] if stage % 8 == 0 else [ALLOY_PLATE])
        amounts = [1000 * stage // 4, 300 * stage // 4] + ([20 + stage] if stage % 8 == 0 else [5])
        rows.append([n + 1, stage, bar(items), bar(amounts), 1 if stage < 32 else 2])
    dump_table("configs/Openchest_Gift.json", ["id", "stage", "items", "amounts", "claims"], rows)

    for s in sorted(BOSS_STAGES | {0}):
        lines = [["Pilot, the enemy is moving in. Stay sharp.", 0, 0], ["Roger. Engaging.", 0, 1]]
        if s in BOSS_STAGES:
            lines += [["You will not pass this sector!", 1, 2], ["We'll see about that.", 1, 1],
                      ["Target down. Good work, Jack.", 2, 0]]
        else:
            lines += [["Sector clear. Head back to base.", 2, 0]]
        dump_table("configs/level/levelDuihua_%d.json" % (s + 1), ["text", "phase", "speaker"], lines)


# ----------------------------------------------------------------------------------------------
# Shop, offers, lottery, tasks, challenge texts and the rest.

def gen_payments():
    # id, display kind (1 gift, 2 diamonds, 3 exchange), price, pay type (1 paid, 3 diamonds),
    # amounts, item types, -, -, picture or layout, name, bonus flag, bonus
    records = [
        (1, 2, 6.0, 1, [60], [3], "shangcheng_zuanshi_1.csb", "60 Diamonds", 0, 0),
        (2, 2, 8.0, 1, [90], [3], "shangcheng_zuanshi_2.csb", "90 Diamonds", 1, 10),
        (3, 2, 18.0, 1, [220], [3], "shangcheng_zuanshi_3.csb", "220 Diamonds", 1, 30),
        (4, 2, 30.0, 1, [400], [3], "shangcheng_zuanshi_4.csb", "400 Diamonds", 1, 60),
        (5, 1, 1.0, 1, [5000, 30], [1, 3], "libao_ganen.png", "Thanks Pack", 0, 0),
        (6, 1, 29.0, 1, [1, 200], [11, 3], "libao_fenghuang.png", "Phoenix Pack", 0, 0),
        (7, 1, 29.0, 1, [500, 5], [3, 5], "libao_fenghuang.png", "Phoenix Pack", 0, 0),
        (8, 1, 10.0, 1, [5, 5, 10000], [5, 4, 1], "libao_tehui.png", "Special Offer", 0, 0),
        (9, 1, 16.0, 1, [1, 1], [7, 8], "libao_jizu_1.png", "Wingman Set 1", 0, 0),
        (10, 1, 19.0, 1, [1, 1], [9, 10], "libao_jizu_2.png", "Wingman Set 2", 0, 0),
        (11, 1, 29.0, 1, [1, 1], [11, 12], "libao_jizu_3.png", "Wingman Set 3", 0, 0),
        (12, 1, 8.0, 1, [80, 50, 2000], [3, 13, 1], "libao_guoguan.png", "Stage Clear Pack", 0, 0),
        (13, 1, 2.0, 1, [60, 2, 8000], [3, 6, 1], "libao_shouchong.png", "First Purchase", 0, 0),
        # The charge packs are shop gift entries that open the consumable offer.
        (14, 1, 40.0, 3, [6], [5], "daoju_bisha.png", "Ultimate Strike x6", 0, 0),
        (15, 1, 40.0, 3, [6], [4], "daoju_cibao.png", "Magnetic Storm x6", 0, 0),
        (16, 0, 100.0, 3, [3, 3], [5, 4], "libao_fuhuo.png", "Rage Pack", 0, 0),
        # Shop exchanges: diamonds for gold (with a bonus badge) or energy.
        (17, 3, 20.0, 3, [20000], [1], "tongyong_jinbi.png", "20000 Gold", 1, 2000),
        (18, 3, 30.0, 3, [600], [2], "tongyong_nengliang.png", "600 Energy", 0, 0),
    ]
    rows = [[i, k, p, t, bar(a), bar(ty), 0, 0, pic, name, bf, b] for (i, k, p, t, a, ty, pic, name, bf, b) in records]
    dump_table("configs/payment_Sheet1.json", ["id", "kind", "price", "payType", "amounts", "items", "spare", "spare",
                                               "picture", "name", "bonusFlag", "bonus"], rows)
    # Offer switches: group bounds 30 and 100, every offer on.
    values = [30, 100, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
    dump_table("configs/push_config.json", ["v%d" % i for i in range(19)], [values])


def gen_dial():
    # id, weight %, amount, spare, icon, prize type, goods id. Positions 2, 10, 11 and 12 are the
    # substitutes of the plane prizes already owned; id 14 is the prize forced while the player
    # lacks wing plane 1.
    prizes = [
        (1, 20, 500, "tongyong_jinbi.png", 1, 0),
        (2, 10, 1000, "tongyong_jinbi.png", 1, 0),
        (3, 8, 20, "tongyong_zuanshi.png", 3, 0),
        (4, 15, 500, "tongyong_nengliang.png", 2, 0),
        (5, 8, 1000, "tongyong_nengliang.png", 2, 0),
        (6, 8, 1, "daoju_bisha.png", 6, 0),
        (7, 8, 1, "daoju_cibao.png", 7, 0),
        (8, 8, 5, "daoju_hejinban.png", 10, ALLOY_PLATE),
        (9, 5, 1, "daoju_jinhuashuijing.png", 10, EVOLUTION_CRYSTAL),
        (10, 4, 50, "tongyong_zuanshi.png", 3, 0),
        (11, 1, 888, "tongyong_zuanshi.png", 3, 0),
        (12, 1, 50000, "tongyong_jinbi.png", 1, 0),
        (13, 1, 588, "tongyong_zuanshi.png", 3, 0),
        (14, 2, 1, "liaoji_1.png", 9, 0),
        (15, 1, 1, "zhanji_2.png", 5, 0),
        (16, 1, 1, "liaoji_2.png", 4, 0),
        (17, 1, 1, "zhanji_3.png", 8, 0),
    ]
    dump_table("configs/template/Dail_all.json", ["id", "weight", "amount", "spare", "icon", "type", "goods"],
               [[i, float(w), a, 0, ic, t, g] for (i, w, a, ic, t, g) in prizes])
    groups = [
        (1, 60.0, [1, 4, 6, 2, 5, 7, 8, 3, 9, 14, 10, 12]),
        (2, 30.0, [4, 1, 7, 5, 2, 6, 9, 10, 8, 15, 16, 3]),
        (3, 10.0, [2, 5, 8, 9, 10, 6, 7, 3, 16, 17, 14, 13]),
    ]
    dump_table("configs/template/DailGroup_all.json", ["id", "weight", "prizes"],
               [[i, w, "|".join(str(x) for x in ids)] for (i, w, ids) in groups])


def task_row(kind, title, gold=0, energy=0, diamonds=0, goods=(), go=""):
    g = list(goods) + [(-1, 0)] * (3 - len(goods))
    return [kind, "renwu_tubiao_%d.png" % (kind % 6), title, "", "Reward: %s" % title, gold, energy, diamonds,
            g[0][0], g[0][1], g[1][0], g[1][1], g[2][0], g[2][1], go]


def gen_tasks():
    daily = [task_row(1, "Play 5 stages", gold=2000, go="2"), task_row(3, "Win 2 laser bonus stages", energy=500, go="8|9"),
             task_row(4, "Win 2 meteor bonus stages", energy=500, go="8|10"),
             task_row(6, "Use 3 ultimate strikes", diamonds=10), task_row(9, "Level up 3 times", gold=1500, go=1)]
    dump_table("configs/task_daily.json", ["id", "icon", "title", "note", "reward", "gold", "energy", "diamonds",
                                           "goods1", "n1", "goods2", "n2", "goods3", "n3", "go"], daily)
    # kind: (title, go code); stage tasks open the stage map on their stage, bonus tasks the
    # bonus-stage select on its laser (9) or meteor (10) page, evolution tasks the hangar.
    normal_tasks = {0: ("Clear stage 1", "2|0|0"), 1: ("Clear stage 2", "2|0|1"), 2: ("Evolve fighter 0", "1"),
                    3: ("Evolve wing plane 0", "1"), 4: ("Clear stage 3", "2|0|2"), 5: ("Clear stage 4", "2|0|3"),
                    6: ("Clear stage 5", "2|0|4"), 7: ("Win an easy laser bonus stage", "8|9"),
                    8: ("Win an easy meteor bonus stage", "8|10"), 9: ("Evolve fighter 0 again", "1"),
                    10: ("Evolve wing plane 0 again", "1"), 14: ("Clear stage 8", "2|0|7"),
                    15: ("Win a hard laser bonus stage", "8|9"), 16: ("Win a hard meteor bonus stage", "8|10")}
    normal = [task_row(k, t, gold=1000 + 200 * k, diamonds=5 if k % 3 == 0 else 0,
                       goods=[(ALLOY_PLATE, 5)] if k % 4 == 1 else (), go=go)
              for k, (t, go) in sorted(normal_tasks.items())]
    dump_table("configs/task_normal.json", ["id", "icon", "title", "note", "reward", "gold", "energy", "diamonds",
                                            "goods1", "n1", "goods2", "n2", "goods3", "n3", "go"], normal)
    achievement = []
    for k in list(range(0, 25)) + list(range(28, 37)):
        goods = [(EVOLUTION_CRYSTAL, 1)] if 8 <= k <= 15 else ()
        # Kind 21 (a task that nothing advances) leads to the challenge tier select (go code 11).
        title, go = ("Challenge runs", "11") if k == 21 else ("Achievement %d" % k, 1 if k < 16 else "")
        achievement.append(task_row(k, title, gold=500 * (k % 5 + 1), diamonds=10 if k >= 28 else 0,
                                    goods=goods, go=go))
    dump_table("configs/task_achievement.json", ["id", "icon", "title", "note", "reward", "gold", "energy", "diamonds",
                                                 "goods1", "n1", "goods2", "n2", "goods3", "n3", "go"], achievement)
    event = [task_row(k, "Recharge %d" % t, diamonds=d, goods=[(STAR_CORE, 1)] if k == 3 else ())
             for k, (t, d) in enumerate([(10, 20), (30, 60), (88, 150), (168, 300)])]
    dump_table("configs/task_event.json", ["id", "icon", "title", "note", "reward", "gold", "energy", "diamonds",
                                           "goods1", "n1", "goods2", "n2", "goods3", "n3", "go"], event)


def gen_misc():
    dump_table("configs/challenge_fontInfo.json", ["id", "text1", "text2"],
               [[0, "Newcomer", "Enemies are slow and weak."], [1, "Elementary", "Faster enemies, tougher bosses."],
                [2, "Middle", "Laser gates join the fight."], [3, "Expert", "Only aces survive."]])
    tips = ["Drag anywhere to steer your fighter.", "Weapon upgrades stack up to level 4.",
            "Grazing enemy bullets adds to your score.", "Evolve planes in the hangar for new weapons.",
            "The magnetic storm pulls in every gem.", "Wing planes follow you and fire on their own.",
            "Boss stages award diamonds.", "Stamina refills over time."]
    dump_table("configs/Tips_loading.json", ["id", "text"], [[i + 1, t] for i, t in enumerate(tips)])

    dump_table("configs/pk/pk_level.json", ["id"] + ["v%d" % i for i in range(1, 22)],
               [[i] + [100 * i + j for j in range(1, 22)] for i in range(1, 6)])
    for name, base in (("jinbi", 1000), ("zhuanshi", 10)):
        dump_table("configs/pk/pk_winOrLost_%s.json" % name, ["id", "rank", "factor"] + ["v%d" % i for i in range(3, 10)],
                   [[i, i, r2(1.0 + 0.1 * i)] + [base * i + j for j in range(7)] for i in range(1, 6)])

    # Treasure-stage scenery: 1 the door (trigger 1, opened after 30 kills), 2 the progress bar
    # (trigger 2), 3 and 4 the chests (triggers 3 and 4), 5-7 the gold, energy and diamond rewards.
    scene = [
        [1, "huanjing_men", 1, 30, "0|0", "240|600", 2048, 0, 1, "null", 1, "door", 1, 1.0, 1.0, "null", -1],
        [2, "jindu_2.png", 2, 30, "0|0", "240|800", 0, 0, 0, "null", 0, "process", 0, 1.0, 1.0, "null", -1],
        [3, "baoxiang_1.png", 3, 1, "0|0", "233|473", 0, 0, 0, "null", 0, "chest", 0, 1.0, 1.0, "null", -1],
        [4, "baoxiang_2.png", 4, 1, "0|0", "233|473", 0, 0, 0, "null", 0, "chest2", 0, 1.0, 1.0, "null", -1],
        [5, "tongyong_jinbi.png", 0, 2000, "0|0", "233|473", 0, 0, 0, "null", 0, "gold", 0, 1.0, 1.0, "null", 1],
        [6, "tongyong_nengliang.png", 0, 500, "0|0", "233|473", 0, 0, 0, "null", 0, "energy", 0, 1.0, 1.0, "null", 1],
        [7, "tongyong_zuanshi.png|tongyong_zuanshi_2.png", 0, 10, "0|0", "233|473", 0, 0, 0, "-20,-20|20,-20|0,25",
         0, "diamond", 0, 1.0, 1.0, "null", 1],
    ]
    dump_table("Dreamland/Door/SceneObj.json",
               ["id", "look", "trigger", "value", "velocity", "position", "category", "collision", "contactTest",
                "polygon", "hasBody", "name", "armature", "scaleX", "scaleY", "particles", "repeats"], scene)

    names = [("chn_plane0_name", "Falcon"), ("chn_plane1_name", "Hornet"), ("chn_plane2_name", "Lancer"),
             ("chn_plane3_name", "Inferno"), ("chn_wing0_name", "Violet"), ("chn_wing1_name", "Ember"),
             ("chn_wing2_name", "Spinner"), ("chn_wing3_name", "Volt")]
    prices = [("price_plane_1", 88), ("price_plane_2", 168), ("price_plane_3", 688),
              ("price_wing_1", 58), ("price_wing_2", 128), ("price_wing_3", 168)]
    dump_plist("configs/ChineseFonts.plist", names + prices)
    dump_plist("configs/SettingFonts.plist",
               [("chn_game_name", "Sky Raiders"), ("chn_game_type", "Vertical shooter"),
                ("chn_game_call", "Service: 000-000-0000"), ("chn_game_emall", "support@example.com"),
                ("chn_game_publisher", "Sample Publisher")])


def main():
    gen_goods()
    gen_enemies()
    gen_drops()
    gen_speed()
    gen_fences()
    gen_enemy_groups()
    gen_waves()
    gen_level_up()
    gen_stages()
    gen_payments()
    gen_dial()
    gen_tasks()
    gen_misc()
    sample_assets.generate(ROOT)
    sample_layouts.write_layouts()


if __name__ == "__main__":
    main()
