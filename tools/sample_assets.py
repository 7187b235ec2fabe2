"""Sample assets beside the tables: the sprite-frame atlases under the names the game loads them
by (the title's preload lists, the lottery dial's sheet), a skeletal-animation description for
every animation file the game loads, the particle lists, and assets/manifest.json with the size
or length of every picture, video, sound and 3D model the game names (those ship no file).

It also tells the wave tables which formations a campaign stage can launch (loaded_by_stage).
Sizes follow the 480 x 854 portrait screen. Movement lengths are fixed (60 frames a second) so
that tests can end movements frame by frame. Called from gen_sample_data.py; the output is
deterministic.
"""

import json
import os
import re

ROOT = None  # the assets folder, set by generate()

VIEW_W, VIEW_H = 480, 854


# ----------------------------------------------------------------------------------------------
# Writing

def dump_json(rel_path, value, sort_keys=False):
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(value, indent=1, ensure_ascii=True, sort_keys=sort_keys) + "\n")


def plist_value(value, indent):
    pad = "    " * indent
    if isinstance(value, bool):
        return [pad + ("<true/>" if value else "<false/>")]
    if isinstance(value, int):
        return [pad + "<integer>%d</integer>" % value]
    if isinstance(value, float):
        return [pad + "<real>%s</real>" % repr(value)]
    if isinstance(value, dict):
        out = [pad + "<dict>"]
        for key, item in value.items():
            out.append(pad + "    <key>%s</key>" % key)
            out += plist_value(item, indent + 1)
        return out + [pad + "</dict>"]
    return [pad + "<string>%s</string>" % value]


def dump_nested_plist(rel_path, root):
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">'] + plist_value(root, 0) + ["</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


# ----------------------------------------------------------------------------------------------
# Sprite-frame atlases. Each atlas lists its frames with their sizes in points, packed in one row
# of its texture; the texture ships no file, the manifest gives its size.

def numbered(pattern, first, last, size):
    return [(pattern % i, size) for i in range(first, last + 1)]


def named(names, size):
    return [(n, size) for n in names]


PICKUP = (48, 48)
GEM_SIZES = {"xiao": (24, 24), "zhong": (32, 32), "da": (40, 40)}
ICON = (80, 80)
BUTTON = (120, 56)

# Atlas base name (the preload lists' entries), texture extension, frames.
ATLASES = [
    # Player bullets, by fighter and form.
    ("bullet/bullet_plane_0.", "pvr.ccz",
     [("bullet_plane0_%d.png" % i, s) for i, s in
      enumerate([(14, 86), (22, 30), (24, 36), (24, 74), (24, 54), (24, 54), (24, 64)])]),
    ("bullet/bullet_plane_1.", "pvr.ccz", numbered("bullet_plane1_%d.png", 0, 5, (12, 70))),
    # The laser fighter: beams, whip segment and head in one sheet, the rage forms in another.
    ("bullet/bullet_plane_2_0.", "png",
     named(["bullet_plane2_%d.png" % i for i in (0, 1, 2, 3, 4, 7, 8)], (24, 200)) +
     [("bullet_plane2_9.png", (40, 12)), ("bullet_plane2_10.png", (60, 60))]),
    ("bullet/bullet_plane_2_1.", "png",
     named(["bullet_plane2_5.png", "bullet_plane2_6.png"], (60, 120)) + numbered("bullet_plane2_%d.png", 11, 16, (20, 40))),
    ("bullet/bulletCover/bullet_plane_cover.", "png",
     named(["bullet_plane2_%d_cover.png" % i for i in range(3)] + ["bullet_plane2_3_cover1.png"], (24, 60))),
    # The flame fighter's flames.
    ("bullet/bullet_plane_3.", "png", numbered("huoyanjiguang%d.png", 5, 10, (28, 120))),
    ("bullet/laserFireEffect.", "pvr.ccz", [("huoyanjiguang3.png", (28, 120))]),
    ("bullet/zhanji2_jinjie3_shouji.", "pvr.ccz", numbered("zhanji2_jinjie3_putongshouji%d.png", 1, 4, (64, 64))),
    ("plane/plane2_jinjie3_shouji.", "pvr.ccz", numbered("zhanji2_jinjie3_baozoushouji%d.png", 1, 4, (96, 96))),
    ("bullet/plane3_shouji.", "png", numbered("zhanji3_shouji%d.png", 1, 5, (48, 48))),
    # Wing planes' bullets.
    ("bullet/wing_bullet.", "pvr.ccz",
     [("bullet_liaoji0_%d.png" % i, s) for i, s in enumerate([(10, 80), (10, 142), (18, 160), (18, 160), (18, 160)])]),
    ("bullet/wing_bullet1.", "pvr.ccz",
     [("bullet_liaoji1_%d.png" % i, s) for i, s in enumerate([(18, 140), (30, 162), (30, 162)])]),
    ("bullet/wing_Bullet3.", "png", [("liaoji3_%d_%d.png" % (k, i), (24, 196)) for k in range(3) for i in (1, 2, 3)]),
    # Hits, muzzle flashes, trails and the plane's hurt flash.
    ("particle/bullet_hit_effect.", "pvr.ccz",
     numbered("zidan0_shouji%d.png", 1, 6, (40, 40)) + numbered("zidan1_shouji%d.png", 1, 5, (40, 40)) +
     numbered("liaoji0_shouji%d.png", 1, 4, (32, 32)) + numbered("liaoji1_shouji%d.png", 1, 4, (32, 32)) +
     numbered("liaoji2_shouji%d.png", 1, 7, (48, 48)) + numbered("liaoji3_shouji%d.png", 1, 7, (48, 48))),
    ("particle/plane_kaihuo.", "pvr.ccz",
     numbered("zidan1_gongji%d.png", 1, 2, (40, 40)) + numbered("zhanji1_jinjie3_kuangbaokaihuo%d.png", 1, 2, (90, 120)) +
     numbered("liaoji0_gonji%d.png", 1, 2, (20, 24)) + numbered("zhanji3_kaihuo%d.png", 1, 4, (48, 48)) +
     numbered("liaoji1_gongji%d.png", 1, 5, (20, 24))),
    ("particle/zhanjiweiyan.", "pvr.ccz", numbered("zhanjiweiyan_%d.png", 0, 1, (16, 48))),
    ("plane/plane_hurt_collide.", "png", numbered("plane_hurt_yuandian_%d.png", 0, 3, (24, 24))),
    ("plane/hurt/bzjg_sj.", "png", numbered("bzjg_sj_%d.jpg", 0, 7, (120, 120))),
    # Combo counter: the rating words, the bar and its star.
    ("particle/comboExtraScore.", "pvr.ccz",
     named(["Good.png", "Great.png", "cool.png", "nice.png", "perfect.png", "miss.png"], (120, 48))),
    ("particle/tongyong_lianji_effect.", "pvr.ccz",
     [("tongyong_lianji2.png", (160, 48)), ("tongyong_lianji_jindutiao1.png", (200, 16)),
      ("tongyong_lianji_jindutiao2.png", (200, 16)), ("xingxing.png", (32, 32))]),
    # Enemy fire: the bullet pictures, the disappear effect.
    ("bullet/enemyBullet.", "pvr.ccz",
     named(["bullet_enemy_0_0.png", "bullet_enemy_0_1.png", "bullet_enemy_2_0.png", "bullet_enemy_2_1.png",
            "bullet_enemy_3_0.png", "bullet_enemy_5_0.png", "bullet_enemy_6_0.png"], (16, 16)) +
     named(["bullet_enemy_1.png", "bullet_enemy_4.png"], (12, 24)) +
     numbered("bullet_enemy_7_%d.png", 0, 4, (20, 20)) + numbered("bullet_enemy_10_%d.png", 0, 2, (24, 20)) +
     numbered("bullet_enemy_13_%d.png", 1, 2, (16, 70)) + numbered("boss_5_8_bingjiasu%d.png", 1, 2, (8, 40)) +
     [("bullet_enemy_12.png", (74, 70)), ("bullet_enemy_14.png", (24, 24)), ("bullet_enemy_15.png", (36, 36)),
      ("bullet_enemy_17_0.png", (24, 26)), ("bullet_enemy_17_1.png", (8, 10)), ("bullet_enemy_18.png", (10, 240)),
      ("bullet_enemy_19_wei.png", (10, 600)), ("bullet_enemy_19_tou.png", (30, 30)),
      ("bullet_enemy_19_qiu.png", (40, 40)), ("bullet_enemy_9_1.png", (20, 200))] +
     numbered("bullet_enemy_9_%d.jpg", 0, 6, (24, 400))),
    ("bullet/effect_disapear.", "pvr.ccz", numbered("effect_disapear_%d.png", 0, 7, (32, 32))),
    # Enemy looks: the small fighters, the meteors, the laser enemies' beams and marks.
    ("enemyPlane/enemyplane_zc.", "pvr.ccz",
     named(["ZC_1_1.png", "ZC_1_2.png", "ZC_1_3.png", "ZC_2_1.png", "ZC_2_2.png", "ZC_2_3.png", "ZC_3_1.png",
            "ZC_4_1.png", "ZC_5_1_1.png", "ZC_6_1.png"], (72, 64)) +
     [("tongyong_yunshida_te%d.png" % i, (120, 120)) for i in (1, 2)] +
     [("tongyong_yunshizhong_te%d.png" % i, (80, 80)) for i in (1, 2)] +
     [("tongyong_yunshixiao_te%d.png" % i, (48, 48)) for i in (1, 2)]),
    ("enemyPlane/laserAndYushi.", "pvr.ccz",
     numbered("tiaozhanjiguang_%d.png", 1, 8, (30, 400)) + numbered("difangjiguang_fasheguang%d.png", 1, 2, (40, 40)) +
     numbered("jiguang_jiguangpeishe%d.png", 1, 4, (60, 60)) + numbered("jiguang_fengyinshouji%d.png", 1, 4, (80, 80))),
    # Pickups (eight or nine frames a cycle), gems (six) and the goods icons of the tables.
    ("props/props.", "pvr.ccz",
     [f for look in ("wuqiqianghua", "wuqimax", "hudun", "huojian", "shijian", "kuangbao")
      for f in numbered(look + "%d.png", 1, 8, PICKUP)] +
     [f for look in ("huo", "bing", "dian") for f in numbered(look + "%d.png", 1, 9, PICKUP)] +
     [f for look, size in GEM_SIZES.items() for f in numbered(look + "%d.png", 1, 6, size)] +
     named(["tongyong_jinbi.png", "tongyong_nengliang.png", "tongyong_zuanshi.png", "tongyong_zuanshi_2.png",
            "daoju_nengliangbao.png", "daoju_tili.png", "daoju_zhanjixinpian.png", "daoju_liaojixinpian.png",
            "daoju_jinhuashuijing.png", "daoju_hejinban.png", "daoju_namidianlu.png", "daoju_xinghe.png",
            "daoju_bisha.png", "daoju_cibao.png", "zhanji_2.png", "zhanji_3.png", "liaoji_1.png", "liaoji_2.png"],
           ICON) +
     named(["libao_fenghuang.png", "libao_fuhuo.png", "libao_ganen.png", "libao_guoguan.png", "libao_jizu_1.png",
            "libao_jizu_2.png", "libao_jizu_3.png", "libao_shouchong.png", "libao_tehui.png"], (200, 120)) +
     numbered("renwu_tubiao_%d.png", 0, 5, ICON)),
    ("props/bisha/bisha.", "png", numbered("bisha%d.png", 1, 8, PICKUP) + numbered("tongyong_bishakaihuo%d.png", 1, 4,
                                                                                    (VIEW_W, 200))),
    # The treasure stage: quick-time buttons, rebound boards, lightning balls, power grid, bar, chests.
    ("Braid/huanjing_qte.", "pvr.ccz",
     numbered("qte_btn_%d.png", 1, 3, (96, 96)) + numbered("qte_btn_num_%d.png", 1, 5, (40, 40))),
    ("Braid/huanjing_tanxingdangban.", "png", numbered("huanjing_tanxingdangban%d.png", 1, 4, (160, 40))),
    ("Dreamland/LaserBoob/huanjing_leishedan.", "png", numbered("huanjing_leishedan%d.png", 1, 4, (60, 60))),
    ("Dreamland/PowerGrid/PowerGrid.", "png",
     numbered("huanjing_dianqiang_dian%d.png", 1, 4, (24, VIEW_H // 2)) +
     [("huanjing_dianqiang_fasheqi.png", (48, 48)), ("huanjing_dianqiang_guang.png", (64, 64))]),
    ("Dreamland/process/process.", "png", numbered("jindu_%d.png", 1, 2, (40, 300))),
    ("Dreamland/gift/tongyong_UI_baoxiangkaiqi.", "png", numbered("baoxiang_%d.png", 1, 2, (96, 96))),
    # Menu frames shared by the screens: the empty hit button, close buttons, guide captions, the
    # stage map, pause, result, ranking, shop and challenge marks.
    ("NewUI/common_zouguang.", "png",
     [("tongyonganjian_kong.png", (VIEW_W, VIEW_H)), ("common_guanbi_1.png", (56, 56)), ("common_guanbi_2.png", (56, 56)),
      ("tanhao.png", (24, 24)), ("xuanguanjiemian_0013_11.png", (120, 40)), ("7_0001_------------.png", (64, 64)),
      ("jiesuan_0002_1.png", BUTTON), ("tiaozhan_0000_3.png", (200, 60)), ("paihang_tiaoliang.png", (440, 80))] +
     numbered("common_xinshouyindao_%04d.png", 1, 9, (240, 60)) + numbered("tongyong_kefualeianniu%d.png", 1, 6, BUTTON) +
     named(["zanting_0009_6.png", "zanting_0010_5.png", "zanting_0011_4.png", "zanting_0012_3.png",
            "zanting_0013_2.png", "zanting_0014_1.png"], BUTTON) +
     named(["gonggao_0002.png", "gonggao_0003.png"], (48, 48)) +
     named(["paihangjiangli_0000_8.png", "paihangjiangli_0004_4.png", "paihangjiangli_0005_3.png"], (64, 64)) +
     named(["shangchengbeibao_%d.png" % i for i in (14, 43, 44, 45, 46)], ICON) +
     # The battle-assist picker's invite button (its own sheets are registered, never loaded).
     numbered("aj_1_yq%d.png", 1, 2, BUTTON)),
]

# Sheets a screen loads for itself when it opens (base name, texture extension, frames); their
# frames may repeat frames of the atlases above (the frame cache keeps the first one loaded).
SCREEN_SHEETS = [
    # The lottery dial's prize icons, found through its folder's search path.
    ("NewUI/ChouJiang/choujiangjiemian_hetu.", "png",
     named(["tongyong_jinbi.png", "tongyong_nengliang.png", "tongyong_zuanshi.png", "daoju_bisha.png",
            "daoju_cibao.png", "daoju_hejinban.png", "daoju_jinhuashuijing.png", "zhanji_2.png", "zhanji_3.png",
            "liaoji_1.png", "liaoji_2.png"], ICON)),
]


def frame_dict(frames):
    """The atlas's frame dictionary and its texture size (frames side by side in one row)."""
    out = {}
    x = 0
    height = 1
    for name, (w, h) in sorted(frames):
        out[name] = {"frame": "{{%d,0},{%d,%d}}" % (x, w, h), "offset": "{0,0}", "rotated": False,
                     "sourceSize": "{%d,%d}" % (w, h)}
        x += w
        height = max(height, h)
    return out, (max(x, 1), height)


def gen_atlases(textures):
    seen = set()
    for preloaded, (base, ext, frames) in [(True, a) for a in ATLASES] + [(False, a) for a in SCREEN_SHEETS]:
        names = [n for n, _ in frames]
        assert len(names) == len(set(names)), "a frame twice in one atlas: " + base
        if preloaded:
            assert not seen & set(names), "a frame in two preloaded atlases: " + base
            seen |= set(names)
        texture = base + ext
        frames_out, size = frame_dict(frames)
        dump_nested_plist(base + "plist", {"frames": frames_out,
                                           "metadata": {"format": 2, "textureFileName": os.path.basename(texture)}})
        textures[texture] = list(size)


# ----------------------------------------------------------------------------------------------
# Skeletal animations: one description ("<file>.armature.json" beside "<file>.ExportJson") for
# every animation file the game loads.

PLANE_MOVEMENTS = [("normal", 60, True), ("fly", 60, True), ("baozou_qian", 30, False),
                   ("baozou_hou", 30, False), ("die", 60, False)]


def movement(name, frames, loop, bone_frames=None):
    m = {"name": name, "frames": frames, "fps": 60, "loop": loop}
    if bone_frames:
        m["boneFrames"] = bone_frames
    return m


def armature(name, size, bones, movements):
    return {"name": name, "contentSize": list(size), "anchorPoint": [0.5, 0.5], "bones": bones,
            "movements": movements}


def dump_armature(file_base, description):
    dump_json(file_base + ".armature.json", description)


def one_shot(file_base, size, movements=(("Animation1", 30),)):
    """An effect that plays its movements once; one bone."""
    name = os.path.basename(file_base)
    dump_armature(file_base, armature(name, size, [{"name": "effect", "position": [0, 0]}],
                                      [movement(m, frames, False) for m, frames in movements]))


def gen_plane_armatures():
    for t in range(4):
        for suffix in ("", "_1", "_2"):
            name = "plane%d%s" % (t, suffix)
            bones = [{"name": "body", "position": [0, 0]}]
            if t == 2:  # the laser fighter's beams grow from its shoot bones
                bones += [{"name": "shoot_%d" % i, "position": [(i % 6 - 2.5) * 16, 40 + 10 * (i // 6)]}
                          for i in range(12)]
            if t == 3 and suffix == "_2":  # the rage particles hang on nine bones
                bones += [{"name": "lizi_%d" % i, "position": [(i - 5) * 12, -20 - abs(i - 5) * 6]}
                          for i in range(1, 10)]
            dump_armature("plane/" + name, armature(name, (130, 130), bones, [movement(*m) for m in PLANE_MOVEMENTS]))
    shield_contour = [[-60, -60], [60, -60], [60, 60], [-60, 60]]
    dump_armature("particle/fanghuzhao",
                  armature("fanghuzhao", (142, 142), [{"name": "hull", "position": [0, 0], "colliders": [shield_contour]}],
                           [movement("fanghuzhao_front", 12, False), movement("fanghuzzhao_underway", 30, True),
                            movement("fanghuzhao_last", 30, False)]))
    dump_armature("plane/plane2_1_fly",
                  armature("plane2_1_fly", (120, 900),
                           [{"name": "jgz", "position": [0, 450],
                             "colliders": [[[-30, 0], [30, 0], [30, 880], [-30, 880]]]},
                            {"name": "glow", "position": [0, 60],
                             "colliders": [[[-50, 0], [-50, 80], [50, 80], [50, 0]]]}],
                           [movement("deformation", 20, False)]))
    one_shot("plane/tongyong_feijisiwang", (200, 200), [("Animation1", 40)])
    # The launch before a battle: one movement a fighter.
    one_shot("planeFlyIn/plane_flyIn", (200, VIEW_H), [("plane%d" % t, 90) for t in range(4)])


WING_NAMES = ["liaoji0", "liaoji0_1", "liaoji0_2", "liaoji1", "liaoji1_1", "liaoji1_2", "liaoji2", "liaoji2_1",
              "liaoji2_2", "liaoji3", "liaoji3_1", "liaoji3_2"]


def gen_wing_armatures():
    for name in WING_NAMES:
        shoots = [{"name": "shoot_%d" % i, "position": [(i % 4 - 1.5) * 10, 30 + 4 * (i // 4)]} for i in range(8)]
        moves = []
        for m in PLANE_MOVEMENTS[:4]:
            frames = None
            if name.startswith("liaoji2") and m[0] == "normal":  # the missile bones sway with the escort
                frames = {"shoot_0": [{"frame": 0, "position": [-15, 30]}, {"frame": 30, "position": [-12, 34]},
                                      {"frame": 60, "position": [-15, 30]}]}
            moves.append(movement(m[0], m[1], m[2], frames))
        dump_armature("wingPlane/" + name,
                      armature(name, (80, 80), [{"name": "body", "position": [0, 0]}] + shoots, moves))


def gen_effect_armatures():
    # The boss warning: one movement of two seconds, after which the boss is made.
    one_shot("particle/weixiantishi", (VIEW_W, 200), [("deformation", 120)])
    one_shot("particle/tongyong_shenglitishi", (VIEW_W, 300))
    one_shot("particle/tongyong_daojuzouguang", (100, 100))
    for name in ("guanka_guankajiesuo", "tongyong_jiemian_vip", "tongyong_shengjichenggong"):
        one_shot("particle/" + name, (200, 200))
    # The blast of a dying boss: one movement of one second.
    dump_armature("particle/bomb1", armature("bomb1", (400, 400), [{"name": "blast", "position": [0, 0]}],
                                             [movement("Animation1", 60, False)]))
    one_shot("particle/dijibaozha", (160, 160), [("bomb_xiao", 30), ("bomb_zhong", 40)])
    one_shot("props/use_props_effect", (200, 200))
    one_shot("props/bisha/tongyong_bisha", (VIEW_W, VIEW_H), [("Animation1", 90)])
    one_shot("props/daoju_baopodan/daoju_baopodan", (VIEW_W, VIEW_H))
    one_shot("props/haoyouzhuzhan/haoyouzhuzhan", (VIEW_W, 400))
    # The charge before a boss's laser, and the long laser's glow.
    one_shot("bullet/boss_juneng", (120, 120), [("Animation1", 60)])
    one_shot("bullet/byjy_1_qianziguang", (120, 120), [("Animation1", 60)])
    # The hangar's level-up effect: the title preloads it from NewUI/, the hangar names it bare
    # (to drop it when it closes), so it ships in both places.
    for folder in ("NewUI/", ""):
        one_shot(folder + "qianghua_junengchenggong", (VIEW_W, 400),
                 [("UIyong_qianghuajuneng", 60), ("UIyong_jinjie", 60), ("UIyong_qianghuawancheng", 30)])


# Enemy side: each plane has a hull contour on its "body" bone and its fire bones "shoot_1" to
# "shoot_<n>" across its nose; "Deformation" (30 frames) opens the wings, which widens the hull,
# and "fly" loops over 60.
ENEMY_ARMATURES = [  # name, fire bones, size
    ("ZC_3_2", 1, (80, 80)),
    ("PT_1_1", 3, (120, 110)), ("PT_2_2", 3, (120, 110)), ("PT_2_1", 3, (120, 110)), ("PT_1_2", 3, (120, 110)),
    ("PT_3_1", 3, (120, 110)), ("PT_3_2", 3, (120, 110)), ("PT_4_1", 3, (120, 110)), ("PT_4_2", 3, (120, 110)),
    ("PT_5_2", 3, (120, 110)), ("PT_5_1", 4, (120, 110)), ("PT_6_1", 3, (120, 110)), ("PT_6_2", 4, (120, 110)),
    ("JY_1_1", 4, (150, 140)), ("JY_2_1", 4, (150, 140)), ("JY_3_1", 5, (150, 140)), ("JY_4_1", 4, (150, 140)),
    ("JY_5_1", 4, (150, 140)), ("JY_6_1", 5, (150, 140)),
    ("BYJY_2", 6, (220, 200)), ("byjy_1", 6, (220, 200)), ("BYJY_3", 5, (220, 200)), ("BYJY_4", 6, (220, 200)),
    ("BYJY_5", 4, (220, 200)), ("BYJY_6", 6, (220, 200)),
]


def gen_enemy_armatures():
    for name, shoots, (w, h) in ENEMY_ARMATURES:
        hw, hh = w * 0.4, h * 0.4
        hull = [[-hw * 0.5, -hh], [hw * 0.5, -hh], [hw, 0], [hw * 0.5, hh], [-hw * 0.5, hh], [-hw, 0]]
        bones = [{"name": "body", "position": [0, 0], "colliders": [hull]}]
        for i in range(shoots):
            x = 0 if shoots == 1 else (i - (shoots - 1) / 2) * (w * 0.6 / (shoots - 1))
            bones.append({"name": "shoot_%d" % (i + 1), "position": [round(x, 1), -hh]})
        opened = [{"frame": 0, "position": [0, 0], "scale": [1, 1]}, {"frame": 30, "position": [0, 0], "scale": [1.2, 1]}]
        moves = [movement("Deformation", 30, False, {"body": opened}),
                 movement("fly", 60, True, {"body": [{"frame": 0, "scale": [1.2, 1]}]})]
        dump_armature("enemyPlane/" + name, armature(name, (w, h), bones, moves))
    # The laser seal of the laser bonus stage: rises, holds its beams, sinks.
    dump_armature("enemyPlane/jiguang_fengyin",
                  armature("jiguang_fengyin", (VIEW_W, 200), [{"name": "body", "position": [0, 0]}],
                           [movement("jiguang_fengyin_qian", 30, False), movement("jiguang_fengyin_zhong", 60, True),
                            movement("jiguang_fengyin_hou", 30, False)]))


# Treasure stage: the boss "boss_4" (a hull contour, fire bones "shoot_1" to "shoot_5", every
# movement of its fight), its shield with a round contour, the lightning ball, the target, the
# portal into the stage and the door out of it.
def gen_treasure_armatures():
    hull = [[-150, -130], [150, -130], [180, 0], [150, 130], [-150, 130], [-180, 0]]
    bones = [{"name": "body", "position": [0, 0], "colliders": [hull]}]
    bones += [{"name": "shoot_%d" % (i + 1), "position": [(i - 2) * 60, -130]} for i in range(5)]
    moves = [movement("Deformation", 30, False), movement("fly", 60, True), movement("shouji", 20, False),
             movement("die", 40, False)]
    for i in range(1, 4):
        # The third trick's first movement outlasts the one-second wait before the ball gathers.
        moves += [movement("attack_qian_%d" % i, 90 if i == 3 else 30, False), movement("attack_hou_%d" % i, 30, False)]
    dump_armature("Braid/boss_4", armature("boss_4", (420, 360), bones, moves))
    ring = [[-170, -90], [170, -90], [200, 60], [0, 200], [-200, 60]]
    dump_armature("Braid/huanjing_bossbaohuzhao",
                  armature("huanjing_bossbaohuzhao", (400, 400),
                           [{"name": "ring", "position": [0, 0], "colliders": [ring]}],
                           [movement("huanjing_bossbaohuzhao_zhong", 60, True),
                            movement("huanjing_bossbaohuzhao_hou", 20, False)]))
    dump_armature("Braid/shandiandan",
                  armature("shandiandan", (120, 120), [{"name": "core", "position": [0, 0]}],
                           [movement("huanjing_shandiandan_qian", 20, False),
                            movement("huanjing_shandiandan_hou", 30, True)]))
    dump_armature("Braid/hjzz_1",
                  armature("hjzz_1", (160, 160), [{"name": "core", "position": [0, 0]}], [movement("fly", 60, True)]))
    gate = [movement("qian", 30, False), movement("zhong", 60, True), movement("hou", 30, False)]
    dump_armature("Braid/huanjing_rukou",
                  armature("huanjing_rukou", (160, 160), [{"name": "ring", "position": [0, 0]}], gate))
    dump_armature("Dreamland/Door/huanjing_men",
                  armature("huanjing_men", (200, 200), [{"name": "door", "position": [0, 0]}], gate))


# Bosses: one armature each, a hull contour on "body" and the fire bones "shoot_1" to "shoot_<n>"
# along its lower edge; forms last 60 frames, attacks and closings 30, flight and middle loops 60.
BOSS_LOOPS = ("fly", "fiy", "fly_1", "fly_2", "fly1_2", "fly2_2", "attack_zhong", "attack_kong_1") + \
    tuple("attack_zhong_%d" % i for i in range(1, 5))
BOSS_ARMATURES = [  # name, fire bones, movements besides "die"
    ("boss_2", 6, ["Deformation", "fly", "Deformation_1", "fly_1", "attack_qian_1", "attack_zhong_1",
                   "attack_hou_1"]),
    ("boss_8", 9, ["Deformation", "fly", "Deformation_1", "fly_1", "attack_qian", "attack_zhong", "attack_hou"]),
    ("boss_6", 7, ["Deformation", "fiy", "fly", "Deformation_1", "attack_qian", "attack_zhong", "attack_hou"]),
    ("boss_3", 8, ["Deformation", "fly", "Deformation_1", "fly_1", "attack_qian", "attack_zhong",
                   "attack_qian_hou"]),
    ("boss_5", 10, ["Deformation", "fly", "Deformation_1", "fly_1", "attack_qian"]),
    ("boss_7", 10, ["Deformation", "Deformation_1", "Deformation_2", "fly_1", "fly_2", "attack_qian_1",
                    "attack_zhong_1", "attack_kong_1", "attack_hou_1", "attack_qian_2", "attack_zhong_2",
                    "attack_hou_2"]),
    ("boss1", 5, ["Deformation_1", "Deformation_2", "fly_1", "fly_2"]),
    ("boss_9", 6, ["Deformation1_1", "Deformation2_1", "fly1_2", "fly2_2"]),
    ("boss10", 6, ["Deformation_1", "Deformation_2", "fly_1", "fly_2"] +
     ["attack_%s_%d" % (part, i) for i in range(1, 5) for part in ("qian", "zhong", "hou")]),
]


def boss_movement_frames(name):
    if name.startswith("Deformation"):
        return 60
    if name in BOSS_LOOPS:
        return 60
    return 30


def gen_boss_armatures():
    w, h = 300, 260
    hull = [[-120, -90], [120, -90], [140, 0], [100, 100], [-100, 100], [-140, 0]]
    for name, shoots, moves in BOSS_ARMATURES:
        bones = [{"name": "body", "position": [0, 0], "colliders": [hull]}]
        for i in range(shoots):
            x = (i - (shoots - 1) / 2) * (w * 0.7 / (shoots - 1))
            bones.append({"name": "shoot_%d" % (i + 1), "position": [round(x, 1), -90]})
        movements = [movement(m, boss_movement_frames(m), m in BOSS_LOOPS) for m in moves]
        movements.append(movement("die", 60, False))
        dump_armature("boss/" + name, armature(name, (w, h), bones, movements))


# ----------------------------------------------------------------------------------------------
# Particle lists.

def particle(max_particles, life, blend_src=770, blend_dst=1):
    return {"maxParticles": max_particles, "duration": -1.0, "particleLifespan": life, "emissionRate": max_particles / life,
            "speed": 60.0, "angle": 270.0, "angleVariance": 10.0, "startParticleSize": 16.0, "finishParticleSize": 4.0,
            "emitterType": 0, "positionType": 2, "blendFuncSource": blend_src, "blendFuncDestination": blend_dst}


def gen_particles():
    for name in ("particle/zidan2_fashe1.plist", "particle/zidan2_fashe2.plist"):
        dump_nested_plist(name, particle(30, 0.3))
    dump_nested_plist("particle/liaoji2_jishenguang.plist", particle(20, 0.5))
    dump_nested_plist("particle/liaoji2_shouji_lizi.plist", particle(12, 0.25))
    for name in ("particle/zidan2_shouji.plist", "particle/zidan2_kuangbaogshouji1.plist",
                 "particle/zidan2_kuangbaoshouji2.plist"):
        dump_nested_plist(name, particle(16, 0.3))
    for part in ("zuo1", "zuo2", "zuo3", "weiba1", "weizuo", "weiyou", "you3", "you2", "you1"):
        dump_nested_plist("plane/zhanji3_baozoulizi_%s.plist" % part, particle(24, 0.4))
    # The graze spark.
    spark = particle(16, 0.2)
    spark["duration"] = 0.1
    dump_nested_plist("particle/zidancapeng_huohua.plist", spark)


# ----------------------------------------------------------------------------------------------
# The manifest: pictures (point sizes), videos and sounds (seconds) and 3D models (point sizes)
# that ship no file.

FULL_SCREEN = (VIEW_W, VIEW_H)
MAP_TILE = (VIEW_W, VIEW_H * 2)  # background tiles scroll, so they are twice the screen high

PICTURES = [
    # Title, hub and menus.
    ("game_logo.png", (360, 200)), ("NewUI/ShouYe/press start.png", (240, 40)),
    ("NewUI/downbutton1.png", (96, 96)), ("NewUI/downbutton2.png", (96, 96)), ("NewUI/Attack.png", (160, 40)),
    ("NewUI/fightercoin.png", (40, 40)), ("NewUI/wingmancoin.png", (40, 40)),
    ("NewUI/item1.png", (96, 96)), ("NewUI/item2.png", (96, 96)), ("NewUI/itembutton1.png", (96, 96)),
    ("NewUI/itembutton2.png", (96, 96)), ("NewUI/kongjianpingzhang.png", (96, 96)), ("NewUI/kuangbao.png", (96, 96)),
    ("NewUI/power1.png", (200, 40)), ("NewUI/power2.png", (200, 40)), ("NewUI/wuqishengji.png", (96, 96)),
    ("NewUI/return_1.png", (96, 56)), ("NewUI/return_2.png", (96, 56)), ("NewUI/return_3.png", (96, 56)),
    ("Activity/duanwu_tuhaolibao.png", (400, 300)), ("particle/qianghua_biaoqian_1.png", (120, 40)),
    ("particle/qianghua_biaoqian_2.png", (120, 40)), ("particle/tongyong_qianghua_shandian2.png", (200, 200)),
    ("particle/bag_shuzi.png", (240, 24)), ("particle/libao_shenmi_daojishishuzi.png", (240, 24)),
    ("choujiang_beijing.jpg", FULL_SCREEN), ("share_shoot.jpg", FULL_SCREEN),
    # Sheets screens register to be dropped when they close.
    ("shengjichenggong_hetu.png", (512, 512)), ("choujiangjiemian_hetu.png", (512, 512)),
    ("choujiang_lingqu_hetu.png", (512, 512)), ("duihuanjiemian_hetu.png", (512, 512)),
    ("NewUI/HaoYou/haoyoujiemian_hetu.png", (512, 512)), ("NewUI/HaoYou/haoyoujiemian_tianjiahaoyou_hetu.png", (512, 512)),
    ("NewUI/KeFu/kefu_hetu.png", (512, 512)),
    # Battle: backgrounds, bars, digits, trails, pickup effects.
    ("bg/bg_1/map_1_0.jpg", MAP_TILE), ("bg/bg_1/map_1_1.png", MAP_TILE), ("bg/bg_1/map_1_2.png", MAP_TILE),
    ("bg/bg_1/map_1_3.png", MAP_TILE), ("bg/bg_5/beijing_2_1.jpg", MAP_TILE), ("bg/bg_7/map_7_0.jpg", MAP_TILE),
    ("bg/bg_7/map_7_1.jpg", (120, 120)), ("bg/bg_9/map_9_0.jpg", MAP_TILE), ("bg/bg_12/map_12_0.jpg", MAP_TILE),
    ("bg/bg_12/map_12_1.png", (200, 200)), ("bg/bg_12/map_12_2.jpg", (240, 200)), ("bg/bg_12/map_12_2_1.png", (240, 200)),
    ("bg/bg_12/map_12_3.jpg", (240, 200)), ("bg/bg_12/map_12_3_1.png", (240, 200)), ("bg/yun_1.png", (VIEW_W, 300)),
    ("boss/bossHp.png", (400, 24)), ("boss/bossHpBg.png", (420, 32)), ("boss/bossHpLight.png", (400, 24)),
    ("enemyPlane/xuetiao_diji_1.png", (60, 8)), ("enemyPlane/xuetiao_diji_2.png", (60, 8)),
    ("enemyPlane/xuetiao_diji_3.png", (60, 8)), ("enemyPlane/xuetiao_diji_4.png", (60, 8)),
    ("plane/life.png", (32, 32)), ("bullet/fire.png", (64, 64)), ("bullet/bullet_liaoji2_0.png", (16, 64)),
    ("bullet/bullet_liaoji2_1.png", (16, 64)), ("wingPlane/liaoji_1_blt.png", (16, 48)),
    ("particle/huoqiu.png", (64, 64)), ("particle/7_0007_Flare1.png", (64, 64)), ("particle/daoju_bisha_cd.png", (96, 96)),
    ("particle/tongyong_feijisiwang_jiafen.png", (240, 32)), ("particle/tongyong_lianji1.png", (240, 32)),
    ("props/exp_default_ring.png", (200, 200)), ("props/exp_default_timetwirl.png", (200, 200)),
    ("props/daoju_kongjiansilie/daoju_kongjiansilie.png", (VIEW_W, 300)),
    ("props/daoju_nengliangpenquan/daoju_nengliangpenquan1.png", (200, VIEW_H)),
    ("props/daoju_nengliangpenquan/daoju_nengliangpenquan2.png", (200, VIEW_H)),
    ("Braid/duobao_title.png", (360, 120)), ("Braid/qte_progress.png", (200, 24)),
]
for _i in range(6):
    PICTURES.append(("bg/bg_2/map_2_%d.jpg" % _i, MAP_TILE))

VIDEOS = [("viedo_test1.3gp", 12.0)]

MUSIC = ["audio/bg_boss.mp3", "audio/bg_guanqia.mp3", "audio/bg_shouye.mp3", "audio/bg_ui.mp3"]
EFFECTS = ["audio/boom_l.mp3", "audio/shot4.mp3"] + ["audio/%s.ogg" % n for n in (
    "eft_baoshi", "eft_boss_baozha", "eft_boss_jinggao", "eft_change1", "eft_change2", "eft_choujaing_click",
    "eft_choujiang_result", "eft_click", "eft_enemy_baozha", "eft_huoyandan", "eft_jiansu", "eft_levelhint_1",
    "eft_levelhint_2", "eft_qianghua", "eft_ui_back", "eft_ui_goto", "eft_user_baozou", "eft_user_die", "eft_win",
    "eft_win_exceed", "eft_win_score", "eft_win_scoreadd", "eft_xingxing", "shot1", "shot2", "shot3")]

MODELS = [("3dmodel/%s.c3b" % n, (300, 300)) for n in
          ("feichuan", "kongjianzhan", "tai2", "tian3", "tkmx1", "tkmx2", "xingqiu")]


def gen_manifest(textures):
    for name, size in PICTURES:
        textures[name] = list(size)
    sounds = {name: 60.0 for name in MUSIC}
    sounds.update({name: 0.5 for name in EFFECTS})
    dump_json("manifest.json", {"textures": textures, "videos": dict(VIDEOS), "sounds": sounds,
                                "models": {name: list(size) for name, size in MODELS}}, sort_keys=True)


# ----------------------------------------------------------------------------------------------
# Which formations a campaign stage can launch: those whose skeletal planes its loading list
# loads (or every campaign battle loads after it). The game's tables are read from its sources,
# so that the sample waves follow them: the formation members, the enemy types' looks and the
# loading lists.

GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game")
FIRST_GROUP_FORMATION = 371  # the formations of the enemy-group table follow the catalogue's 370


def read_game(rel_path):
    with open(os.path.join(GAME, rel_path), encoding="utf-8") as f:
        return f.read()


def table_body(source, opening):
    start = source.index(opening)
    return source[start:source.index("};", start)]


def formation_kinds():
    """Enemy types by formation id of the code's catalogue (1-370)."""
    kinds = {}
    same = []
    for part in ("enemyPlane/EnemyFormations1To160.cpp", "enemyPlane/EnemyFormations161To370.cpp"):
        source = read_game(part)
        for m in re.finditer(r"\{(\d+), (\d+), (\d+), [-0-9.]+f", table_body(source, "kMembers[] = {")):
            kinds.setdefault(int(m.group(1)), set()).add(int(m.group(2)))
        if "kSame[] = {" in source:
            same += [(int(a), int(b)) for a, b in re.findall(r"\{(\d+), (\d+)\}", table_body(source, "kSame[] = {"))]
    for formation, like in same:
        kinds[formation] = kinds[like]
    assert sorted(kinds) == list(range(1, FIRST_GROUP_FORMATION)), "the formation catalogue was not read whole"
    return kinds


def type_armatures():
    """The skeletal look's name by enemy type, for the types that have one."""
    source = read_game("enemyPlane/EnemyTypes.cpp")
    looks = {int(t): name for t, name in re.findall(r'\{(\d+), plane\("([A-Za-z0-9_]+)"', source)}
    looks.update({int(t): name for t, name in re.findall(r'\{(\d+), \{EnemyLook::Target, "([A-Za-z0-9_]+)"', source)})
    assert looks, "the enemy types were not read"
    return looks


def armature_names(body):
    """The armature names of the ExportJson files a loading list's text names."""
    return set(re.findall(r"/([A-Za-z0-9_]+)\.ExportJson", body))


def campaign_loaded_armatures():
    """Per campaign stage index, the armature names its loading list and the campaign tail load."""
    source = read_game("scene/ResourceLoadingLists.cpp")
    tail = armature_names(table_body(source, "kCampaignTail[] = {"))
    rows = re.findall(r"/\* (\d+) \*/ \{([^}]*)\}", table_body(source, "kCampaignLists[] = {"))
    assert [int(i) for i, _ in rows] == list(range(len(rows))) and rows, "the campaign lists were not read"
    return [armature_names(body) | tail for _, body in rows]


def challenge_loaded_armatures():
    """The armature names the challenge's loading list and its tail load."""
    source = read_game("scene/ResourceLoadingLists.cpp")
    loaded = armature_names(table_body(source, "kChallengeLists[] = {"))
    assert loaded, "the challenge list was not read"
    return loaded | armature_names(table_body(source, "kChallengeTail[] = {"))


_LOADED = {}


def _known(groups):
    """Enemy types by formation, looks by type and what each battle loads, read once. `groups` are
    the members (type, path, offset) of the enemy-group formations from 371 on."""
    if not _LOADED:
        kinds = formation_kinds()
        for i, members in enumerate(groups):
            kinds[FIRST_GROUP_FORMATION + i] = {t for t, _, _ in members}
        _LOADED.update(kinds=kinds, looks=type_armatures(), lists=campaign_loaded_armatures(),
                       challenge=challenge_loaded_armatures())
    return _LOADED


def _all_loaded(formations, loaded, known):
    """The formations of the list whose skeletal planes are all among `loaded`."""
    looks = known["looks"]
    return [f for f in formations if all(looks[t] in loaded for t in known["kinds"].get(f, ()) if t in looks)]


def loaded_by_stage(stage, formations, groups):
    """The formations of the list whose skeletal planes the campaign stage loads."""
    known = _known(groups)
    return _all_loaded(formations, known["lists"][stage], known)


def loaded_by_challenge(formations, groups):
    """The formations of the list whose skeletal planes the challenge loads."""
    known = _known(groups)
    return _all_loaded(formations, known["challenge"], known)


def generate(root):
    global ROOT
    ROOT = root
    textures = {}
    gen_atlases(textures)
    gen_plane_armatures()
    gen_wing_armatures()
    gen_effect_armatures()
    gen_enemy_armatures()
    gen_treasure_armatures()
    gen_boss_armatures()
    gen_particles()
    gen_manifest(textures)
