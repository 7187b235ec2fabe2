"""Sample layouts: the JSON twin ("name.csb.json") of every layout file a screen opens, with every
node the screens look up, of the kind they ask for, placed inside the 480 x 854 portrait screen.

A layout is written as a list of entries, one per line: "path[:Type]" where the path steps into
children with "/" and the type is one the engine's layout reader knows ("Button", "Text",
"TextAtlas", "LoadingBar", "ScrollView", "PageView", "TextField", "Sprite", "Node", ...). A
missing type is taken from the name ("Button_3" a button, "Text_1" a text, "AtlasLabel_2" a
digit atlas, "ProjectNode_7" and "Node_2" plain nodes, other names pictures). Starting states
that the screens rely on (hidden buttons, texts, places, sizes) are given beside the entries.

Nodes nobody places get a spot of their own on a grid (so that no two widgets share a centre),
in the frame their screen puts the layout in: a whole screen at the origin, a pop-up at the
centre of the screen, or a small piece (a row, a badge, a banner) placed by its screen.
"""

from sample_assets import VIEW_W, VIEW_H, dump_json

STAGES = 32
CHEST_STAGES = set(range(4, STAGES + 1, 4))  # stage numbers with a chest (Openchest_Gift.json)
BOSS_STAGE_SLOTS = {1, 4, 7}                 # the place on a map page of a boss stage
DEFAULT_TIMELINE = 180                       # frames: the animation every layout plays once or loops
MAP_TIMELINE = 30                            # frames: the stage map's opening
BUTTON_SIZE = [36, 36]
GRID_STEP = 40
HEADER = "common_tongyongshangkuang.csb"

# How a screen puts its layout: the frame decides where unplaced nodes go.
SCREEN, CENTRE, PIECE = "screen", "centre", "piece"


# ----------------------------------------------------------------------------------------------
# Catalogue: layout file -> (frame, entries). Entries are "path[:Type]"; properties by path below.

LAYOUTS = {
    # --- title, hub, shared bars --------------------------------------------------------------
    "shouye_beijing.csb": (SCREEN, """
        ProjectNode_8 ProjectNode_10 ProjectNode_10/Button_1 ProjectNode_10/Button_2
        Button_1 Button_2 Text_1"""),
    "loading.csb": (SCREEN, "Text_1"),
    HEADER: (PIECE, """
        AtlasLabel_8 AtlasLabel_8_Copy AtlasLabel_8_Copy_Copy Button_1 Button_2
        Button_8 Button_8_Copy Button_8_Copy_Copy LoadingBar_1 LoadingBar_1/Button_9
        LoadingBar_1/Text_23:Text libao_0002_13_Copy tiaozhanpaihangjiemian_13
        tiaozhanpaihangjiemian_13/Text_21 tiaozhanpaihangjiemian_13/Text_22
        tiaozhanpaihangjiemian_13/Text_24"""),
    "xiakuangyincang.csb": (PIECE, """
        ProjectNode_3 ProjectNode_4 Button_1 Button_3 Button_4 xiatankuang_0005_1"""),
    "zhanshijiemian_1_1.csb": (CENTRE, """
        ProjectNode_6:Header ProjectNode_1 ProjectNode_1/Button_1 ProjectNode_1/Button_2
        ProjectNode_1/Button_3 Button_2 Button_3 Button_45 rlwtb:Button ProjectNode_155 ProjectNode_156
        ProjectNode_156/Button_1 ProjectNode_157 ProjectNode_157/Button_49 ProjectNode_158
        ProjectNode_158/Button_1 ProjectNode_16 ProjectNode_16/tiaozhanpaihangjiemian_5
        ProjectNode_18 ProjectNode_18/AtlasLabel_1 ProjectNode_18/xuanguanjiemian_0000_3
        ProjectNode_19"""),
    "huodongtubiao_donghua.csb": (PIECE, "Button_4"),
    "duihuanjiemian.csb": (CENTRE, "TextField_1 Button_1 Button_19"),
    "kefu.csb": (CENTRE, "TextField_1 Button_1 Button_2"),
    "shezhi.csb": (CENTRE, """
        Button_2 Button_3 Button_3/Button_1 Button_4 Text_1 Text_1_Copy Text_1_Copy_0
        Text_1_Copy_1 Text_1_Copy_2 Text_1_Copy_3"""),
    "common_gerenxinxi.csb": (CENTRE, """
        Button_1 Button_3 Button_4 Text_1 Text_1_Copy Text_3 Text_3_Copy Text_3_Copy_Copy"""),
    "denglujiangli.csb": (CENTRE, """
        Button_2 Button_74 denglu_0 denglu_1 denglu_2 denglu_3 denglu_4 denglu_5 denglu_6"""),
    "duanwujiehuodongjiemian.csb": (SCREEN, "Button_1 Text_2"),

    # --- common boxes, story, tutorial ---------------------------------------------------------
    "tongyongtankuang.csb": (SCREEN, "Text_1 Button_1 tytk1_0001_-----87-----"),
    "tongyongkuang.csb": (CENTRE, "tongyongkuang:Panel Button_1 Button_2 Button_7"),
    "tongyongkuang_2.csb": (CENTRE, "Button_1 Button_2 Button_3"),
    "juqingduihua.csb": (SCREEN, """
        npc_01 npc_01/ScrollView_1 npc_01/Text_1 npc_01/Text_2 npc_01/Button_1_Copy
        wanjia_01 wanjia_01/Text_3 wanjia_01/Text_4 wanjia_01/Button_1"""),

    # --- battle --------------------------------------------------------------------------------
    "youxinei_1.csb": (SCREEN, """
        ProjectNode_1 ProjectNode_1/AtlasLabel_1 ProjectNode_1/Button_1 ProjectNode_1/youxinei_guan
        ProjectNode_1/ProjectNode_4 ProjectNode_1/ProjectNode_4/Text_1:TextAtlas
        ProjectNode_2 ProjectNode_2/Button_1 ProjectNode_2/Text_1
        ProjectNode_3 ProjectNode_3/Button_2 ProjectNode_3/Text_1 Text_11"""),
    "aj_1_zhhy1.csb": (PIECE, "aj_1_zhhy1:Button AtlasLabel_1"),
    "youxinei_guandonghua.csb": (PIECE, "AtlasLabel_1"),
    "youxinei_guandonghua2.csb": (PIECE, "AtlasLabel_1"),
    "zanting.csb": (CENTRE, """
        ProjectNode_1 ProjectNode_1/zhujiemian_1:Sprite ProjectNode_2 ProjectNode_3
        ProjectNode_4:Button ProjectNode_6 ProjectNode_6/button_1:Button ProjectNode_6/button_2:Button
        ProjectNode_7:Button ProjectNode_8:Button ProjectNode_9:Button"""),
    "fuhuo.csb": (CENTRE, """
        LoadingBar_1 AtlasLabel_1 AtlasLabel_5 AtlasLabel_6 AtlasLabel_7 Button_2 Button_3 Button_4
        fuhuotankuang_10 fuhuotankuang_10_Copy fuhuotankuang_10_Copy_Copy fuhuotankuang_11
        fuhuotankuang_11_Copy fuhuotankuang_11_Copy_Copy"""),
    "daojushuomingkuang.csb": (CENTRE, "Button_1"),

    # --- stage map and its pop-ups -------------------------------------------------------------
    "xuanguan_tankuang_putong.csb": (CENTRE, """
        AtlasLabel_1 Button_1 Button_37 Text_1 Text_2 Text_3 Text_55 itemBtn_1:Button
        itemBtn_2:Button itemBtn_3:Button x_potong_0000_8"""),
    "xuanguan_tankuang_boss.csb": (CENTRE, """
        Panel_1 AtlasLabel_1 Button_1 Button_2 Text_1 Text_2 Text_3 Text_3_Copy Text_3_Copy_Copy
        Text_7 itemBtn_1:Button itemBtn_2:Button itemBtn_3:Button x_boos_0000_5 x_boos_1 x_boos_2
        x_boos_3 x_boos_4 x_boos_5 x_boos_6 x_boos_7 x_boos_8 x_boos_9"""),
    "xuanguan_baoxiang.csb": (CENTRE, """
        Sprite_0 Sprite_1 Sprite_2 Sprite_3 Sprite_4 Sprite_5 Sprite_6 Sprite_7 Button_1"""),

    # --- results -------------------------------------------------------------------------------
    "jiesuan_putongshengli.csb": (CENTRE, """
        LoadingBar_1 AtlasLabel_1 AtlasLabel_2 AtlasLabel_2_Copy Button_1 Button_2 Button_3
        Text_1 Text_2 Text_3 jiesuan_0019_2 jiesuan_cc675404361300000143ee6b4f6b:Sprite"""),
    "jiesuan_bossshengli.csb": (CENTRE, """
        LoadingBar_1 AtlasLabel_1 Button_1 Button_2 Button_3 Node_1 Node_1/AtlasLabel_2
        Node_1/AtlasLabel_2_Copy Node_1/jiesuan_0019_2 Node_2 Node_2/LoadingBar_2
        Node_2/Text_7_Copy_Copy Node_2_Copy Node_2_Copy/LoadingBar_2_Copy Node_2_Copy/Text_7
        Node_2_Copy_Copy Node_2_Copy_Copy/LoadingBar_2_Copy_Copy Node_2_Copy_Copy/Text_7_Copy
        ProjectNode_1 ProjectNode_1_Copy ProjectNode_1_Copy_Copy Text_1 Text_2 Text_3 Text_4
        Text_4_Copy Text_4_Copy_Copy jiesuan_0015_6 jiesuan_0015_6_Copy_0 jiesuan_0015_6_Copy_0_Copy
        jiesuan_cc675404361300000143ee6b4f6b:Sprite"""),
    "jiesuan_putongshibai.csb": (CENTRE, """
        LoadingBar_1 AtlasLabel_1 Button_1 Button_2 Button_3 Text_1 Text_2 Text_3 jiesuan_0017_4"""),
    "jiesuan_bossshibai.csb": (CENTRE, """
        LoadingBar_1 LoadingBar_2 LoadingBar_2_Copy LoadingBar_2_Copy_Copy AtlasLabel_1 Button_1
        Button_2 Button_3 Text_1 Text_2 Text_3 Text_3_Copy Text_3_Copy_Copy Text_6 Text_6_Copy
        Text_6_Copy_Copy Text_9 jiesuan_0017_4"""),
    "jiesuan_jiangli.csb": (CENTRE, """
        AtlasLabel_2_Copy Button_1 Button_3 jiesuan_cc675404361300000143ee6b4f6b:Sprite"""),
    "jiesuan_shibai.csb": (CENTRE, "Text_1 Button_1 Button_2"),
    "jiesuan_tiaozhan.csb": (CENTRE, """
        AtlasLabel_1 AtlasLabel_2 AtlasLabel_2_Copy AtlasLabel_2_Copy_Copy
        AtlasLabel_2_Copy_Copy_Copy AtlasLabel_7 AtlasLabel_7_Copy Button_1 Text_1
        tiaozhanpaihangjiemian_43:Sprite common_jiesuan_0018_3"""),
    "jiesuan_nicheng.csb": (CENTRE, "TextField_1 Button_1 Button_2"),

    # --- bonus stages --------------------------------------------------------------------------
    "jiangliguanqia.csb": (CENTRE, """
        ProjectNode_7:Header ProjectNode_30 ProjectNode_30/tiaozhanpaihangjiemian_5 ProjectNode_32
        ProjectNode_32/Button_1 ProjectNode_32/Text_1 ProjectNode_34 ProjectNode_34/Button_1
        ProjectNode_34/Text_1 ProjectNode_6 ProjectNode_6/Button_1 ProjectNode_6/Button_2"""),
    "jiangliguanqia_xingxingxianjing.csb": (CENTRE, """
        Button_23 Button_38 Text_1 Text_1_Copy Text_1_Copy_Copy Text_4 Text_4_Copy
        guankajiangli_0000_20 jiandan:Button kunnan:Button lianyu:Button
        xingxingxianjing_jiguangmizheng"""),

    # --- hangar --------------------------------------------------------------------------------
    "qianghuajiemian.csb": (CENTRE, """
        PageView_3 PageView_7 ProjectNode_15:Header ProjectNode_26 ProjectNode_26/zhujiemian_1:Sprite
        ProjectNode_27 ProjectNode_27/tiaozhanpaihangjiemian_5 ProjectNode_29:Info
        ProjectNode_30 ProjectNode_30_Copy ProjectNode_4 ProjectNode_4/Button_1 ProjectNode_4/Button_2
        ProjectNode_4/Button_3 ProjectNode_4/Button_4 ProjectNode_4/Button_5 ProjectNode_45
        ProjectNode_45/AtlasLabel_1 ProjectNode_45/xuanguanjiemian_0003_1 Button_29 Button_29_Copy
        qianghua_04:Sprite qianghua_05:Sprite"""),
    "qianghua_biaoshutiankuang.csb": (PIECE, """
        Node_17 Node_17/LoadingBar_2 Node_17/Sprite_333 Node_17/Sprite_334 Node_17/Sprite_335
        Node_17/Text_15 Node_17/Text_16 Node_17/Text_16_Copy Node_17/Text_165 Node_17/Text_166
        Node_17/Text_167 Node_17/Text_18 Node_17/Text_19 Node_17/Text_1_Copy_0 Node_17/Text_83
        Node_17/Text_84 Node_17/Text_85 Node_17/Text_86 Node_17/Text_87 Node_17/gonggao_0001
        Node_17/gonggao_0002 Node_17/gonggao_0003 Node_17/qianghua_01 Node_17/zhujiemian_0012_5
        Node_17/zhujiemian_0012_5_Copy Node_17/zhujiemian_0012_5_Copy_Copy
        Node_17/zhujiemian_0012_5_Copy_Copy_Copy Node_17/zhujiemian_0012_5_Copy_Copy_Copy_Copy"""),
    "shengjitankuang.csb": (CENTRE, """
        Node_1 Node_1/AtlasLabel_1 Node_1/shengji_0007_2 Node_2 Node_2/Text_1 Node_2/Text_4
        Node_2/Text_7 Node_3 Node_3/Text_1_Copy Node_3/Text_4_Copy Node_3/Text_7_Copy Node_4
        Node_4/Text_1_Copy_Copy Node_4/Text_4_Copy_Copy Node_4/Text_7_Copy_Copy"""),
    "shengjichenggong.csb": (CENTRE, """
        Node_1 Node_1/jiesuan_cc675404361300000143ee6b4f6b:Sprite Node_2 Node_2/Text_10
        Node_2/Text_11 Node_2/Text_9 Node_3 Node_3/Text_12 Node_3/Text_13 Node_3/Text_14"""),

    # --- shop, offers, dial --------------------------------------------------------------------
    "shangcheng_zuanshi_libao_duihuan.csb": (CENTRE, """
        ProjectNode_1 ProjectNode_1/ProjectNode_12 ProjectNode_1/ProjectNode_12/ScrollView_4
        ProjectNode_1/ProjectNode_20 ProjectNode_1/ProjectNode_20/ScrollView_3 ProjectNode_1/ProjectNode_3
        ProjectNode_1/ProjectNode_3/ScrollView_3 ProjectNode_1/Button_1 ProjectNode_1/Button_2
        ProjectNode_1/Button_3 ProjectNode_1/Button_4"""),
    "shangcheng_jiedian.csb": (PIECE, """
        AtlasLabel_1 AtlasLabel_2 Button_1 shangchengbeibao_14:Sprite shangchengbeibao_21:Sprite
        shangchengbeibao_26 shangchengbeibao_37"""),
    "shangcheng_jiedian2.csb": (PIECE, """
        AtlasLabel_1 Button_5 Text_1 Text_10 shangchengbeibao_10 shangchengbeibao_9"""),
    "shangcheng_jieidan3.csb": (PIECE, """
        Button_1 Button_6 Text_1 shangchengbeibao_26 tuisong_ganenlibao:Sprite"""),
    "shangcheng_zengsong.csb": (PIECE, "Text_1"),
    "libao_fenghuang.csb": (CENTRE, "Button_1 Button_2"),
    "libao_fenghuang_2.csb": (CENTRE, "Button_1 Button_2"),
    "libao_ganen.csb": (CENTRE, "AtlasLabel_1 AtlasLabel_1_Copy Button_1 Button_2 Text_1"),
    "libao_guoguan.csb": (CENTRE, """
        AtlasLabel_1 AtlasLabel_1_Copy AtlasLabel_1_Copy_Copy Button_1 Button_2 Text_1"""),
    "libao_qianghuatehui.csb": (CENTRE, """
        AtlasLabel_1 AtlasLabel_1_Copy AtlasLabel_1_Copy_Copy Button_1 Button_2 Text_1"""),
    "libao_shenmi.csb": (CENTRE, """
        Button_10 Button_12 Button_12_Copy Button_12_Copy_0 Text_16:Text libao_0011_2 libao_0012_1"""),
    "libao_shenmi_2.csb": (CENTRE, "Button_1 Button_2 Text_1"),
    "libao_shenmi_3.csb": (CENTRE, "Button_1 Button_2 Text_4"),
    "libao_shenmi_4.csb": (CENTRE, "Button_1 Button_2 Text_5"),
    "libao_shouchong.csb": (CENTRE, "Button_1 Button_3"),
    "libao_tuijanjizu.csb": (CENTRE, "Button_1 Button_2 Text_1 Text_2"),
    "libao_zuanshi_da.csb": (CENTRE, "AtlasLabel_1 Button_1 Button_15 Button_2 Text_1"),
    "libao_zuanshi_dadui.csb": (CENTRE, "AtlasLabel_1 Button_1 Button_3 Text_1"),
    "libao_zuanshi_xiao.csb": (CENTRE, "AtlasLabel_1 Button_1 Button_2 Text_1"),
    "tuisong_nanshenzhuanshulibao.csb": (CENTRE, """
        AtlasLabel_1 Button_1 Button_2 ProjectNode_11 Text_1 libao_0000_15:Sprite"""),
    "choujiangjiemian.csb": (CENTRE, """
        Sprite_0 Sprite_1 Sprite_2 Sprite_3 Sprite_4 Sprite_5 Sprite_6 Sprite_7 Sprite_8 Sprite_9
        Sprite_10 Sprite_11 Sprite_Chose Button_2 Button_3"""),
    "choujiang_lingqu.csb": (CENTRE, "Button_1"),

    # --- tasks, bag, sign-in -------------------------------------------------------------------
    "renwujianglijiemian.csb": (CENTRE, """
        ScrollView_1 Button_1 ProjectNode_9 ProjectNode_10 ProjectNode_11 ProjectNode_12
        anniu_richangjiangli:Button anniu_renwujiangli:Button anniu_chengjiujiangli:Button
        anniu_huodongjiangli:Button"""),
    "renwu_jiedian1.csb": (PIECE, """
        Button_1 Button_9 Text_1 Text_2 Text_3 Text_8 Text_9 gonggao_0001 renwu_0015_6"""),
    "renwuwancheng.csb": (PIECE, """
        Text_1 Text_1_Copy Text_1_Copy_0 Text_1_Copy_Copy Text_1_Copy_Copy_0 Text_1_Copy_Copy_Copy
        paihangjiangli_0000_8:Sprite paihangjiangli_0000_8_Copy:Sprite paihangjiangli_0004_4:Sprite
        paihangjiangli_0004_4_Copy:Sprite paihangjiangli_0005_3:Sprite
        paihangjiangli_0005_3_Copy:Sprite"""),
    "shangchengbeibao.csb": (CENTRE, "ScrollView_3 Button_2 shangchengbeibao_32"),
    "daojumiaoshu_wanzheng.csb": (CENTRE, """
        ProjectNode_2 ProjectNode_2/Button_1 ProjectNode_2/Button_2 ProjectNode_2/Button_3
        ProjectNode_2/Text_1 ProjectNode_2/Text_2 ProjectNode_2/Text_3
        ProjectNode_2/paihangjiangli_0000_8"""),

    # --- friends, ranking, assistance ----------------------------------------------------------
    "haoyoujiemian.csb": (CENTRE, "ScrollView_1 Button_4 Button_5 aj_1_ss:Button"),
    "haoyoujiemian_jiedian.csb": (PIECE, """
        paihang_tiao Button_5 Button_6 Text_6 Text_7 Text_8 aj_1_tl1:Button"""),
    "haoyoujiemian_tianjiahaoyou_wanzheng.csb": (CENTRE, """
        ProjectNode_1 ProjectNode_1/ScrollView_1 ProjectNode_1/Button_1 ProjectNode_1/Button_2
        ProjectNode_1/TextField_1 ProjectNode_1/Text_1"""),
    "haoyoujiemian_tianjiahaoyou_jiedian.csb": (PIECE, "Button_1 Text_1 Text_2"),
    "dhk_1_yqqr.csb": (CENTRE, "Text_5 dhk_1_yqqr1:Button dhk_1_yqqr2:Button"),
    "dhk_2_xtts.csb": (CENTRE, "AtlasLabel_1"),
    "aj_1_yq.csb": (PIECE, "aj_1_yq:Button"),
    "aj_1_xzte.csb": (PIECE, "Text_1 Text_2 Text_3 Text_4"),
    "aj_2_lqtl.csb": (PIECE, "Text_1 Text_2 aj_2_lqtl:Button"),
    "jm_1_tl.csb": (CENTRE, """
        Button_4 aj_1_zz:Button aj_2_lqtl:Node aj_2_lqtl/ProjectNode_3 aj_2_lqtl/ProjectNode_4
        aj_2_qblq:Button"""),
    "jm_1_zz.csb": (CENTRE, "ScrollView_1 Button_3 Button_4"),
    "jm_1_zz1.csb": (PIECE, "Text_1 Text_2 Text_3 Text_4"),
    "jm_1_zzjl.csb": (CENTRE, "ScrollView_1 ScrollView_1/ProjectNode_2 Button_1 aj_1_qblq1:Button"),
    "jm_1_zzjl1.csb": (PIECE, "Text_1 Text_3 Text_4"),
    "paihang.csb": (CENTRE, "ScrollView_1 Button_2 Button_3 Button_4 Button_5"),
    "paihang_hengtiao.csb": (PIECE, """
        paihang_tiao Text_1 Text_1_Copy paihang_0009_3 paihang_0010_2 paihang_0011_1"""),
    "paihangjiangli.csb": (CENTRE, """
        Node_1 Node_1/paihangjiangli_anniu:Button Node_2 Node_2/AtlasLabel_2 Node_2/Text_1
        Node_2/Text_1_Copy Node_2/Text_1_Copy_Copy"""),
    "jiangligonggao.csb": (SCREEN, "ScrollView_1 Button_1 Text_5 Text_6"),
    "jiangligonggao_jiedian.csb": (PIECE, "Text_37 Text_38 Text_38_Copy Text_38_Copy_Copy"),

    # --- challenge -----------------------------------------------------------------------------
    "tiaozhan.csb": (CENTRE, """
        ProjectNode_14:Header ProjectNode_16 ProjectNode_16/tiaozhanpaihangjiemian_5 ProjectNode_8
        ProjectNode_8/Button_5 ProjectNode_8/Button_8 ProjectNode_8/Button_9
        tiaozhanpaihangjiemian_26 tiaozhanpaihangjiemian_26/Button_3 tiaozhanpaihangjiemian_26/Button_4
        tiaozhanpaihangjiemian_26/Button_5 tiaozhanpaihangjiemian_26/Button_6
        tiaozhanpaihangjiemian_26/Text_5 tiaozhanpaihangjiemian_27
        tiaozhanpaihangjiemian_27/AtlasLabel_19_Copy_Copy tiaozhanpaihangjiemian_27/Text_22_Copy
        tiaozhanpaihangjiemian_28 tiaozhanpaihangjiemian_28/AtlasLabel_19_Copy
        tiaozhanpaihangjiemian_28/Text_22_Copy_Copy tiaozhanpaihangjiemian_29
        tiaozhanpaihangjiemian_29/AtlasLabel_19 tiaozhanpaihangjiemian_29/Text_22
        tiaozhanpaihangjiemian_33 tiaozhanpaihangjiemian_33/tiaozhan_0000_3
        tiaozhanpaihangjiemian_33/tiaozhan_0001_2 tiaozhanpaihangjiemian_33/tiaozhan_0002_1
        tiaozhanpaihangjiemian_33/tiaozhanpaihangjiemian_43"""),
    "wujinjiemian.csb": (CENTRE, """
        ProjectNode_9:Header ProjectNode_13 ProjectNode_13/tiaozhanpaihangjiemian_5 Button_13
        Button_13/Button_1 ProjectNode_45 ProjectNode_49 ProjectNode_52 ProjectNode_54
        wujinguanqia_kongbaianniu:Button wujinguanqia_kongbaianniu_Copy:Button
        wujinguanqia_kongbaianniu_Copy_Copy:Button wujinguanqia_kongbaianniu_Copy_Copy_Copy:Button"""),
}

# Layouts that are only an animation (the screens look nothing up in them): marks, hints,
# pickups, portraits, the stage looks' glows, the diamond packs named by the payment table.
ANIMATIONS = (
    "tanhao.csb", "gonggao.csb", "xiakuangsanjiao_1.csb", "common_xinshouzhiyin_jiantou.csb",
    "common_xinshou_jiantou_zuoyou.csb", "daoju_baopodan.csb", "daoju_kongjiansilie.csb",
    "daoju_nengliangpenquan.csb", "daoju_suijidaoju.csb", "baoxiangkaiqidonghua.csb",
    "xuanguanjiemian_jiedian2.csb", "xuanguanjiemian_jiedian2_1.csb", "common_tytk_meinv.csb",
    *("juqingduihua_%s.csb" % who for who in (
        "boss1", "boss2", "boss4", "boss5", "boss7", "boss8", "boss9", "npc1", "npc2", "npc3", "npc4")),
    *("shangcheng_zuanshi_%d.csb" % n for n in range(1, 5)),
)

# Starting states the screens rely on, by layout and path: visible, position, size, text, scale,
# enabled. Everything else starts visible, enabled and on its grid spot.
HIDDEN = {"visible": False}
HIDDEN_OFF = {"visible": False, "enabled": False}
TOP_BAR = {"position": [0, VIEW_H // 2 - 40]}
BOTTOM_BAR = {"position": [VIEW_W // 2 - 40, 40 - VIEW_H // 2]}
AT_PARENT = {"position": [0, 0]}
RESULT_BUTTONS = {
    "Button_1": {"position": [0, -320], "size": [140, 50]},
    "Button_2": {"position": [120, -320], "size": [140, 50]},
    "Button_3": {"position": [-120, -320], "size": [140, 50]},
}


def result_buttons(shown):
    """The three result buttons in their places, all but `shown` hidden."""
    return {name: dict(place, **({} if name == shown else HIDDEN)) for name, place in RESULT_BUTTONS.items()}


TYPED_LINE = {"position": [162, -10], "text": ""}  # a line the story types in
PORTRAIT_FRAME = {"position": [0, -60], "size": [120, 120], "touchEnabled": False}
CARD_FRAME = {"position": [0, 0], "size": [150, 180]}
CARD_BUTTON = {"position": [0, -65], "size": [120, 40]}

PROPS = {
    # The title: the hint and the start panel wait for the preloading; the exchange button is
    # the screen's and stays hidden.
    "shouye_beijing.csb": {
        "Text_1": {"visible": False, "position": [VIEW_W // 2, 200], "text": "Touch to start"},
        "ProjectNode_10": {"visible": False, "position": [VIEW_W // 2, 120]},
        "ProjectNode_10/Button_1": HIDDEN_OFF, "ProjectNode_10/Button_2": HIDDEN_OFF, "Button_2": HIDDEN_OFF,
        "ProjectNode_8": {"position": [VIEW_W // 2, 420]},
    },
    "loading.csb": {"Text_1": {"position": [VIEW_W // 2, 120], "text": ""}},
    # The top bar, embedded at the top of the (centred) screens that show it; the bottom bar's
    # anchor, where the bar puts its fold-out button, in the lower right corner.
    "jiangliguanqia.csb": {"ProjectNode_7": TOP_BAR, "ProjectNode_30": BOTTOM_BAR,
                            "ProjectNode_30/tiaozhanpaihangjiemian_5": AT_PARENT},
    "qianghuajiemian.csb": {
        "ProjectNode_15": TOP_BAR, "ProjectNode_27": BOTTOM_BAR,
        "ProjectNode_27/tiaozhanpaihangjiemian_5": AT_PARENT,
        "ProjectNode_29": {"position": [0, -167]},
        # The plane views sit between the info frame and the button rows, so that no view
        # covers a button.
        "PageView_3": {"position": [-VIEW_W // 2, -30], "size": [VIEW_W, 200]},
        "PageView_7": {"position": [-VIEW_W // 2, -30], "size": [VIEW_W, 200]},
    },
    "tiaozhan.csb": {"ProjectNode_14": TOP_BAR, "ProjectNode_16": BOTTOM_BAR,
                    "ProjectNode_16/tiaozhanpaihangjiemian_5": AT_PARENT},
    "wujinjiemian.csb": {"ProjectNode_9": TOP_BAR, "ProjectNode_13": BOTTOM_BAR,
                        "ProjectNode_13/tiaozhanpaihangjiemian_5": AT_PARENT},
    # The friend's assist button in the battle, its cool-down digits over it.
    "aj_1_zhhy1.csb": {"aj_1_zhhy1": {"position": [0, 0], "size": [70, 70]}, "AtlasLabel_1": {"position": [0, 0]}},
    # The invitation notice shows its own amount: the 50 gold an invitation pays.
    "dhk_2_xtts.csb": {"AtlasLabel_1": {"text": "50"}},
    # The challenge result reveals its return button once the run is settled, below the reward
    # icons the screen lays over the layout.
    "jiesuan_tiaozhan.csb": {"Button_1": dict(RESULT_BUTTONS["Button_1"], **HIDDEN), "Text_1": {"text": ""}},
    # The story's panels are strips across the screen (placed by the overlay); the portrait frame
    # clips the portrait and lets touches through to the overlay.
    "juqingduihua.csb": {
        "npc_01": {"position": [3, 537]}, "wanjia_01": {"position": [0, 178]},
        "npc_01/ScrollView_1": PORTRAIT_FRAME, "npc_01/Text_1": {"position": [162, 30]},
        "npc_01/Text_2": TYPED_LINE, "npc_01/Button_1_Copy": {"position": [420, -50]},
        "wanjia_01/ScrollView_1": PORTRAIT_FRAME, "wanjia_01/Text_3": {"position": [60, 30]},
        "wanjia_01/Text_4": dict(TYPED_LINE, position=[60, -10]), "wanjia_01/Button_1": {"position": [420, -50]},
    },
    # Shop entries are cards around their origin, sized after their frame picture, the buy
    # button at the bottom.
    "shangcheng_jieidan3.csb": {
        "shangchengbeibao_26": CARD_FRAME, "tuisong_ganenlibao": {"position": [0, 20]},
        "Text_1": {"position": [0, -30]}, "Button_1": CARD_BUTTON, "Button_6": {"position": [0, 20], "size": [120, 80]},
    },
    "shangcheng_jiedian2.csb": {
        "shangchengbeibao_9": CARD_FRAME, "shangchengbeibao_10": {"position": [0, 30]},
        "AtlasLabel_1": {"position": [0, -10]}, "Text_1": {"position": [0, 65]}, "Text_10": {"position": [0, -35]},
        "Button_5": CARD_BUTTON,
    },
    "shangcheng_jiedian.csb": {
        "shangchengbeibao_26": CARD_FRAME, "shangchengbeibao_21": {"position": [0, 30]},
        "shangchengbeibao_37": {"position": [-60, -10]}, "AtlasLabel_1": {"position": [-46, -10]},
        "AtlasLabel_2": {"position": [10, -35]}, "shangchengbeibao_14": {"position": [-20, -35]},
        "Button_1": CARD_BUTTON,
    },
    # The common dialog: its message sits 16 points above the layout's origin, OK on the left
    # and cancel or challenge on the right (a box with OK alone moves it to the middle).
    "tongyongkuang.csb": {
        "tongyongkuang": {"position": [-190, -130], "size": [380, 260]},
        "Button_1": {"position": [-90, -80], "size": [120, 44]},
        "Button_2": {"position": [90, -80], "size": [120, 44]},
        "Button_7": {"position": [90, -80], "size": [120, 44]},
    },
    # The one-button box: a panel in the middle of the screen holding the message area
    # (35, 50) to (385, 180), its OK button below.
    "tongyongtankuang.csb": {
        "tytk1_0001_-----87-----": {"position": [30, 312], "size": [420, 230]},
        "Text_1": {"position": [VIEW_W // 2, 440]}, "Button_1": {"position": [VIEW_W // 2, 340], "size": [120, 44]},
    },
    # Results: the buttons along the bottom, only the one back to the map shown (the failures'
    # hangar button is made at the mirror place of "Button_2"); a normal win hides its "Text_3".
    "jiesuan_putongshengli.csb": dict(result_buttons(shown="Button_1"), Text_3=HIDDEN),
    "jiesuan_bossshengli.csb": result_buttons(shown="Button_1"),
    "jiesuan_putongshibai.csb": result_buttons(shown="Button_2"),
    "jiesuan_bossshibai.csb": result_buttons(shown="Button_2"),
    "jiesuan_jiangli.csb": {"Button_1": RESULT_BUTTONS["Button_1"],
                            "Button_3": dict(RESULT_BUTTONS["Button_3"], **HIDDEN)},
    "jiesuan_shibai.csb": {"Button_1": dict(RESULT_BUTTONS["Button_3"], **HIDDEN),
                           "Button_2": RESULT_BUTTONS["Button_2"]},
    # Entries the screens keep out of sight, as the screens leave them.
    HEADER: {"Button_1": HIDDEN, "Button_2": HIDDEN_OFF},  # feedback; the top bar's extra shop button
    "xiakuangyincang.csb": {"ProjectNode_4": HIDDEN},
    "zhanshijiemian_1_1.csb": {
        "ProjectNode_6": TOP_BAR, "ProjectNode_16": BOTTOM_BAR, "ProjectNode_16/tiaozhanpaihangjiemian_5": AT_PARENT,
        "Button_45": HIDDEN, "ProjectNode_155": HIDDEN, "rlwtb": HIDDEN,
        "Button_3": HIDDEN, "ProjectNode_156": HIDDEN, "ProjectNode_158": HIDDEN, "ProjectNode_157": HIDDEN,
        "ProjectNode_157/Button_49": {"enabled": False},
    },
    "zanting.csb": {name: HIDDEN for name in ("ProjectNode_2", "ProjectNode_3", "ProjectNode_8", "ProjectNode_9")},
    "daojumiaoshu_wanzheng.csb": {"ProjectNode_2/Button_1": HIDDEN, "ProjectNode_2/Button_2": HIDDEN},
    "shangchengbeibao.csb": {"shangchengbeibao_32": HIDDEN},
    "daojushuomingkuang.csb": {"Button_1": HIDDEN},
    "tongyongkuang_2.csb": {name: HIDDEN_OFF for name in ("Button_1", "Button_2", "Button_3")},
}

# Shared pieces: an entry typed "Header" is the top bar layout built in its place; "Info" the
# hangar's info frame.
NESTED = {"Header": HEADER, "Info": "qianghua_biaoshutiankuang.csb"}

# What the editor gives a new node of a type: texts show a placeholder until their screen fills
# them in.
TYPE_DEFAULTS = {
    "Button": {"size": BUTTON_SIZE},
    "Text": {"text": "Text Label", "fontSize": 20},
    "TextAtlas": {"text": "0123456789"},
    "LoadingBar": {"percent": 100, "size": [200, 14]},
}

# Scroll, list and page views: their size when none is given (they hold rows made in code).
VIEW_SIZE = {SCREEN: [VIEW_W - 40, 400], CENTRE: [360, 360], PIECE: [200, 120]}


# ----------------------------------------------------------------------------------------------
# Building

PREFIX_TYPES = [
    ("Button", "Button"), ("button", "Button"), ("Text_", "Text"), ("TextField", "TextField"),
    ("AtlasLabel", "TextAtlas"), ("LoadingBar", "LoadingBar"), ("ScrollView", "ScrollView"),
    ("ListView", "ListView"), ("PageView", "PageView"), ("Panel", "Panel"), ("Sprite", "Sprite"),
    ("ProjectNode", "Node"), ("Node_", "Node"),
]
VIEW_TYPES = {"ScrollView", "ListView", "PageView"}


def type_of(name):
    for prefix, kind in PREFIX_TYPES:
        if name.startswith(prefix):
            return kind
    return "Sprite"  # a picture of the editor


class Grid:
    """Hands out spots in a frame, row by row from the top, GRID_STEP apart."""

    FRAMES = {
        SCREEN: ((40, VIEW_H - 180), 11),
        CENTRE: ((40 - VIEW_W // 2, VIEW_H // 2 - 180), 11),
        PIECE: ((-80, 0), 5),
    }

    def __init__(self, frame):
        (self.x0, self.y0), self.columns = self.FRAMES[frame]
        self.taken = 0

    def next(self):
        i = self.taken
        self.taken += 1
        return [self.x0 + GRID_STEP * (i % self.columns), self.y0 - GRID_STEP * (i // self.columns)]


def parse_entries(text):
    entries = []
    for token in text.split():
        path, _, kind = token.partition(":")
        entries.append((path, kind))
    return entries


def make_node(name, kind):
    if kind in NESTED:
        return {"type": "ProjectNode", "name": name, "file": NESTED[kind]}
    node = {"type": kind or type_of(name), "name": name}
    node.update(TYPE_DEFAULTS.get(node["type"], {}))
    return node


def build_tree(file, frame, entries):
    """The root object: nodes made for every path, each on its own spot unless placed."""
    props = PROPS.get(file, {})
    grid = Grid(frame)
    root = {"children": [], "timeline": {"duration": DEFAULT_TIMELINE}}
    nodes = {"": (root, [0, 0])}  # path -> (object, world spot)

    def ensure(path, kind):
        if path in nodes:
            if kind:
                nodes[path][0]["type"] = kind
            return nodes[path]
        parent_path, _, name = path.rpartition("/")
        parent, parent_spot = ensure(parent_path, "")
        node = make_node(name, kind)
        given = props.get(path, {})
        if node["type"] in VIEW_TYPES:
            node.setdefault("size", list(VIEW_SIZE[frame]))
            spot = given.get("position") or [parent_spot[0] + 20, parent_spot[1] - 20]
        else:
            spot = grid.next()
        node["position"] = [spot[0] - parent_spot[0], spot[1] - parent_spot[1]]
        for key, value in given.items():
            node[key] = list(value) if isinstance(value, list) else value
        if "position" in given:
            spot = [parent_spot[0] + given["position"][0], parent_spot[1] + given["position"][1]]
        # Views go first among their siblings so that the widgets after them take touches first.
        children = parent.setdefault("children", [])
        if node["type"] in VIEW_TYPES:
            first = next((i for i, c in enumerate(children) if c.get("type") not in VIEW_TYPES), len(children))
            children.insert(first, node)
        else:
            children.append(node)
        nodes[path] = (node, spot)
        return nodes[path]

    for path, kind in entries:
        ensure(path, kind)
    return root


def stage_node(n, x, y):
    """A stage of the map: its current, locked, cleared (normal) or boss looks."""
    boss = (n - 1) % 8 in BOSS_STAGE_SLOTS
    if boss:
        looks = [{"type": "Node", "name": "Node_1", "children": [
                     {"type": "Node", "name": "ProjectNode_1", "children": [
                         {"type": "TextAtlas", "name": "AtlasLabel_1", "position": [0, 0]}]}]},
                 {"type": "Node", "name": "Node_2", "children": [
                     {"type": "TextAtlas", "name": "AtlasLabel_11", "position": [0, 0]}]},
                 {"type": "Node", "name": "Node_5"}]
    else:
        current = [{"type": "TextAtlas", "name": "AtlasLabel_1", "position": [0, 0]},
                   {"type": "Sprite", "name": "ProjectNode_1", "position": [0, 20]},
                   {"type": "Sprite", "name": "xuanguanjiemian_0007_17", "position": [-20, 0]},
                   {"type": "Sprite", "name": "xuanguanjiemian_0006_18", "position": [20, 0]},
                   {"type": "Sprite", "name": "xuanguanjiemian_0008_16", "position": [0, -20]}]
        looks = [{"type": "Node", "name": "Node_1", "children": [
                     {"type": "Node", "name": "ProjectNode_2", "children": current}]},
                 {"type": "Node", "name": "Node_2", "children": [
                     {"type": "TextAtlas", "name": "AtlasLabel_11", "position": [0, 0]}]},
                 {"type": "Node", "name": "Node_3"}]
    return {"type": "Node", "name": "xuanguan_%d" % n, "position": [x, y], "children": looks}


def stage_place(slot):
    """Stages climb each page in a zigzag from the bottom."""
    return (140 if slot % 2 == 0 else 340, 130 + 80 * slot)


def stage_map():
    pages = []
    for p in range(STAGES // 8):
        children = []
        for slot in range(8):
            n = 8 * p + slot + 1
            x, y = stage_place(slot)
            children.append(stage_node(n, x, y))
            children.append({"type": "Button", "name": "xuanguan_Button_%d" % n, "position": [x, y],
                             "size": [70, 70]})
            if n in CHEST_STAGES:
                cx = x + (70 if slot % 2 == 0 else -70)
                children.append({"type": "Node", "name": "baoxiang_%d" % n, "position": [cx, y + 20],
                                 "children": [{"type": "Sprite", "name": "Node_1"}]})
                children.append({"type": "Button", "name": "baoxiang_Button_%d" % n, "position": [cx, y + 20],
                                 "size": [50, 50]})
        pages.append({"type": "Panel", "name": "page_%d" % (p + 1), "size": [VIEW_W, VIEW_H],
                      "children": children})
    button = {"size": list(BUTTON_SIZE)}
    return {
        "name": "xuanguanjiemian",
        "timeline": {"duration": MAP_TIMELINE},
        "children": [
            {"type": "Sprite", "name": "xuanguanjiemian_beijing", "position": [VIEW_W // 2 + 45, VIEW_H // 2]},
            {"type": "PageView", "name": "PageView_1", "size": [VIEW_W, VIEW_H], "direction": "horizontal",
             "children": pages},
            {"type": "Node", "name": "ProjectNode_35", "position": [66, 680], "children": [
                {"type": "TextAtlas", "name": "AtlasLabel_1", "position": [0, -8]},
                {"type": "Sprite", "name": "xuanguanjiemian_0000_3", "position": [0, 5]}]},
            {"type": "Node", "name": "ProjectNode_13", "position": [VIEW_W // 2, 40], "children": [
                dict(button, type="Button", name="Button_1", position=[0, 17]),
                dict(button, type="Button", name="Button_15", position=[-160, -8]),
                dict(button, type="Button", name="Button_2", position=[160, -8])]},
            {"type": "Button", "name": "Button_215", "position": [30, VIEW_H // 2], "size": [50, 80]},
            {"type": "Button", "name": "Button_215_Copy", "position": [VIEW_W - 30, VIEW_H // 2], "size": [50, 80]},
            {"type": "Sprite", "name": "ProjectNode_71", "position": [30, VIEW_H // 2 + 60]},
            {"type": "Sprite", "name": "ProjectNode_70", "position": [VIEW_W - 30, VIEW_H // 2 + 60]},
            {"type": "ProjectNode", "name": "ProjectNode_1", "file": HEADER, "position": [VIEW_W // 2, VIEW_H - 40]},
            {"type": "Node", "name": "ProjectNode_24", "position": [VIEW_W - 40, 40], "children": [
                {"type": "Sprite", "name": "tiaozhanpaihangjiemian_5"}]},
        ],
    }


def all_layouts():
    """File name -> root object, for every layout file."""
    out = {file: build_tree(file, frame, parse_entries(text)) for file, (frame, text) in LAYOUTS.items()}
    out.update({file: build_tree(file, PIECE, []) for file in ANIMATIONS})
    out["xuanguanjiemian.csb"] = stage_map()
    return out


def write_layouts():
    """Writes every layout under the assets folder sample_assets.generate() was given."""
    for file, tree in sorted(all_layouts().items()):
        dump_json(file + ".json", tree, sort_keys=True)
