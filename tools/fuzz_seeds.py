#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/<target>/: the sample
tables and property lists of assets/, small hand-written examples of the other formats, battles
on the sample stages, Java-side call sequences, and the inputs of faults found so far. Run it
again after the sample data changes."""
import hashlib
import io
import json
import os
import pathlib
import re
import shutil
import struct
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
CORPUS = ROOT / "tests" / "fuzz" / "corpus"

PLIST_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
              '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
              '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">')


def plist(body):
    return PLIST_HEAD + body + "</plist>\n"


TABLE_FAULTS = [
    # A bad cell of the push configuration (its report once read a file name that was gone).
    '[["h"],[1.5]]',
    # Star totals past the int range.
    '[["k"],[1,0,0,0,80,"",0,0,10,0.2,1200,2147483647],[2,1,0,0,95,"",0,0,13,0.2,1220,2147483647],'
    '[3,2,0,0,95,"",0,0,13,0.2,1220,2147483647]]',
    '[["k"],[1,"null","null","1|2","a|b",null,[],{}]]',
]

LAYOUTS = [
    '{"name": "Hub", "size": [480, 854], "children": ['
    '{"type": "Button", "name": "Button_1", "tag": 7, "position": [100, 200], "normal": "a.png", "title": "Go"},'
    '{"type": "Text", "name": "Text_1", "text": "Hello", "fontSize": 20, "visible": false},'
    '{"type": "LoadingBar", "name": "Bar", "size": [200, 20], "percent": 140},'
    '{"type": "TextField", "name": "Field", "maxLength": 4, "text": "abcdefg"},'
    '{"type": "ScrollView", "name": "Scroll", "size": [300, 400], "innerSize": [300, 900],'
    ' "children": [{"type": "Button", "name": "Row_1", "size": [280, 60]}]},'
    '{"type": "PageView", "name": "Pages", "size": [480, 300], "children": [{"type": "Panel"}, {"type": "Node"}]},'
    '{"type": "ListView", "name": "List", "itemsMargin": 4, "children": [{"type": "ImageView", "texture": "b.png"}]},'
    '{"type": "CheckBox", "name": "Check", "selected": true},'
    '{"type": "TextAtlas", "name": "Digits", "text": "123", "charMap": "d.png", "itemWidth": 10, "itemHeight": 12, "startChar": "0"},'
    '{"type": "Node", "scale": [2, 3], "rotation": 90, "opacity": 128, "color": [1, 2, 3],'
    ' "children": [{"type": "Sprite", "name": "Sprite_1", "file": "icon.png"}]}],'
    ' "timeline": {"duration": 30, "speed": 2, "events": [{"frame": 10, "name": "shake"}]}}',
    # A layout that includes itself twice at every level (built exponentially once).
    '{"children": [{"type": "ProjectNode", "file": "ui/Fuzz.csb"}, {"type": "ProjectNode", "file": "ui/Fuzz.csb"}]}',
    '{"children": [{"type": "ProjectNode", "name": "Other", "file": "ui/Other.csb", "position": [1, 2]}],'
    ' "timeline": {"duration": -1, "events": [7, {"frame": "x"}]}}',
]

ARMATURES = [
    '{"name": "ship", "contentSize": [100, 80], "anchorPoint": [0.5, 0.5], "bones": ['
    '{"name": "wing", "position": [-30, 0], "display": "wing.png"},'
    '{"name": "body", "position": [10, 20], "colliders": [[[0, 0], [10, 0], [0, 10]], [[-5, -5], [5, -5], [5, 5]]]},'
    '{"name": "gun", "parent": "body", "position": [0, 40]}],'
    ' "movements": [{"name": "fly", "frames": 20, "loop": true, "durationTo": 2,'
    ' "events": [{"frame": 10, "name": "fire", "bone": "gun"}]}, {"name": "die", "fps": 30}]}',
    '{"bones": [{"name": "a"}, {"name": "a", "parent": "a"}, {"name": "b", "parent": "c"}, {"name": "c"}],'
    ' "movements": [{"name": "m"}, {"name": "m", "frames": 0}]}',
]

ATLAS_FRAMES = """<key>frames</key><dict>
<key>brace.png</key><dict><key>frame</key><string>{{2,4},{30,20}}</string>
<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>
<key>sourceColorRect</key><string>{{0,0},{30,20}}</string><key>sourceSize</key><string>{34,26}</string></dict>
<key>newest.png</key><dict><key>textureRect</key><string>{{40,0},{99,99}}</string>
<key>spriteSize</key><string>{12,14}</string><key>spriteOffset</key><string>{0.5,0}</string>
<key>spriteSourceSize</key><string>{16,16}</string><key>textureRotated</key><false/></dict>
<key>numeric.png</key><dict><key>x</key><integer>60</integer><key>y</key><integer>0</integer>
<key>width</key><integer>8</integer><key>height</key><integer>9</integer>
<key>offsetX</key><real>1</real><key>offsetY</key><real>0</real>
<key>originalWidth</key><integer>-10</integer><key>originalHeight</key><integer>11</integer></dict>
</dict>"""

ATLASES = [
    plist("<dict>" + ATLAS_FRAMES + "<key>metadata</key><dict><key>format</key><integer>2</integer>"
          "<key>textureFileName</key><string>fuzz.png</string></dict></dict>"),
    plist("<dict><key>frames</key><dict><key>x.png</key><string>hello</string></dict></dict>"),
]

PARTICLE_KEYS = {
    "duration": "0.5", "particleLifespan": "0.2", "particleLifespanVariance": "0.1", "angle": "90",
    "angleVariance": "10", "startParticleSize": "8", "finishParticleSize": "-1", "speed": "100",
    "gravityx": "0", "gravityy": "-10", "startColorRed": "1", "startColorAlpha": "1",
    "finishColorBlue": "0.5", "emitterType": "0", "maxRadius": "40", "minRadius": "0",
    "rotatePerSecond": "30",
}


def particles(extra):
    body = "<dict><key>maxParticles</key><integer>20</integer>"
    for k, v in PARTICLE_KEYS.items():
        body += "<key>%s</key><real>%s</real>" % (k, v)
    return plist(body + extra + "<key>textureFileName</key><string>spark.png</string></dict>")


PARTICLES = [
    particles(""),
    particles("<key>emitterType</key><integer>1</integer><key>blendFuncSource</key><integer>770</integer>"),
]

MANIFESTS = [
    '{"textures": {"bullet/fire.png": [64, 64], "big.png": [4096, 4096]},'
    ' "spriteFrames": {"zidan0_shouji1.png": [32, 48]}, "videos": {"viedo_test1.3gp": 12.5}}',
    '{"textures": {"bullet/fire.png": [-1, "x"]}, "spriteFrames": [], "videos": {"viedo_test1.3gp": "long"}}',
]

PLISTS = [
    plist("<array><string>a</string><integer>-3</integer><real>1.5e3</real><true/><false/>"
          "<date>2026-01-01T00:00:00Z</date><data>AAEC</data><dict/><array/></array>"),
    plist("<dict><key>title</key><string>&lt;&amp;&#x4e2d;</string><key>size</key><integer>24</integer></dict>"),
]


def zipped(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            # A fixed time stamp: the same package every run.
            z.writestr(zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED)
    return out.getvalue()


PACKAGES = [
    zipped([("configs/score.json", '[["id","score"],[1,100]]'), ("configs/level/Level_drop.json", "[[0],[1]]"),
            ("readme.txt", "not a table")]),
    zipped([("configs/bad.json", '{"not": "a table"}')]),
    zipped([("../outside/configs/a.json", "[]"), ("/abs/configs/b.json", "[]")]),
]


class Provider:
    """Writes an input as libFuzzer's FuzzedDataProvider reads it: strings from the front (a
    backslash doubled, each ended by a backslash and another character), numbers from the end
    (the first one read is the last bytes)."""

    def __init__(self):
        self.front = bytearray()
        self.back = []

    def string(self, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        self.front += data.replace(b"\\", b"\\\\") + b"\\n"

    def integral(self, value, low, high):
        """A number read with ConsumeIntegralInRange(low, high); ConsumeIntegral<T> is its type's range."""
        span, size = high - low, 0
        while size < 8 and (span >> (8 * size)) > 0:
            size += 1
        self.back.append((value - low).to_bytes(size, "little"))

    def boolean(self, value):
        self.integral(1 if value else 0, 0, 255)

    def pick(self, index, count):
        self.integral(index, 0, count - 1)

    def data(self):
        return bytes(self.front) + b"".join(reversed(self.back))


INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
FUZZ = ROOT / "tests" / "fuzz"


def listed(source, array, pattern):
    """The entries of a constant array of a fuzz target, in order, as the pattern finds them."""
    text = (FUZZ / source).read_text()
    body = text[text.index(array):]
    body = body[:body.index("\n};")]
    return re.findall(pattern, body)


# --- battles ---------------------------------------------------------------------------------
BATTLE_TABLES = ["configs/enemyGroup_Data.json", "configs/config_enemy.json",
                 "configs/enemyHp_juqingAngjiangli.json", "configs/level/Level_drop.json",
                 "configs/score.json", "Dreamland/Door/SceneObj.json", "configs/EnemyLaser_Data.json"]
BATTLE_STAGES = [0, 2, 4, 7, 15, 31]


def battle(stage, waves, tables=None, seed=1, plane=0, wing=0):
    """A battle on `stage` (index) with its wave file text; a table missing from `tables` is the
    shipped one."""
    tables = tables or {}
    p = Provider()
    p.integral(seed, 0, 2 ** 32 - 1)
    p.integral(0, 0, 2 ** 32 - 1)
    p.integral(stage, 0, 31)
    p.integral(plane, 0, 3)
    p.integral(wing, 0, 3)
    p.string(waves)
    for name in BATTLE_TABLES:
        p.string(tables.get(name, ""))
    return p.data()


def battles():
    out = []
    for n, stage in enumerate(BATTLE_STAGES):
        waves = (ASSETS / "configs" / "level" / ("EnemyData_level_%d.json" % (stage + 1))).read_text()
        out.append(battle(stage, waves, seed=n + 1, plane=n % 4, wing=(n + 1) % 4))
    waves = (ASSETS / "configs" / "level" / "EnemyData_level_3.json").read_text()
    out.append(battle(2, waves, {name: (ASSETS / name).read_text() for name in BATTLE_TABLES}))
    for name in BATTLE_TABLES:
        out.append(battle(2, waves, {name: '[["h"],[0,-1,2147483647,1e300,"x",null,[],{}]]'}))
    # A wave row repeated 2147483647 times, and kills that each drop 2147483647 of everything.
    rows = json.loads((ASSETS / "configs" / "level" / "EnemyData_level_1.json").read_text())
    rows[2][1], rows[2][2] = 1, INT_MAX
    drops = json.loads((ASSETS / "configs" / "level" / "Level_drop.json").read_text())
    for row in drops[1:]:
        if len(row) == 14:
            for i in (1, 3, 5, 7, 9, 11, 13):
                row[i] = INT_MAX
    out.append(battle(0, json.dumps(rows), {"configs/level/Level_drop.json": json.dumps(drops)}))
    return out


# --- Java-side calls -------------------------------------------------------------------------
BRIDGE_STEPS = listed("fuzz_bridge.cpp", "kSteps[]", r'\{"(\w+)",')
INT_LIMITS = [INT_MIN, INT_MIN + 1, -1, 0, 1, 2, 3, 255, 65535, INT_MAX - 1, INT_MAX]
OFFER_RECORDS = 3
# The bridge's record classes, their fields as the bridge reads them (True: a string).
RANK, FRIEND, RANDOM = 0, 1, 2
RECORD_FIELDS = [[False, False, False, True, False, False], [False, True, False, False, False, False, False],
                 [False, True, False]]


class JavaCalls:
    """A call sequence for fuzz_bridge in the order its JavaSide reads it."""

    def __init__(self, dropped=(0, 0, 0), retyped=(0, 0, 0)):
        self.p = Provider()
        self.p.integral(1, 0, 2 ** 32 - 1)
        self.p.integral(0, 0, 2 ** 16 - 1)
        for d, r in zip(dropped, retyped):
            self.p.integral(d, 0, 255)
            self.p.integral(r, 0, 255)

    def step(self, name):
        self.p.pick(BRIDGE_STEPS.index(name), len(BRIDGE_STEPS))
        return self

    def number(self, value):
        if value in INT_LIMITS:
            self.p.boolean(True)
            self.p.pick(INT_LIMITS.index(value), len(INT_LIMITS))
        else:
            self.p.boolean(False)
            self.p.integral(value, INT_MIN, INT_MAX)
        return self

    def string(self, text, repeat=1):
        """A string of UTF-16 code units (a str, or a list of unit values), or None."""
        if text is None:
            self.p.integral(0, 0, 15)
            return self
        self.p.integral(1, 0, 15)
        units = [ord(c) for c in text] if isinstance(text, str) else text
        self.p.string(b"".join(struct.pack("<H", u) for u in units))
        self.p.boolean(repeat == 1)
        if repeat != 1:
            self.p.integral(repeat, 1, 1 << 16)
        return self

    def record(self, kind, values):
        self.p.integral(1, 0, 7)
        for is_text, value in zip(RECORD_FIELDS[kind], values):
            (self.string if is_text else self.number)(value)
        return self

    def records(self, kind, rows, length=None):
        """An array of these rows, repeated to `length` (default: the rows once); None is null."""
        if rows is None:
            self.p.integral(0, 0, 15)
            return self
        self.p.integral(1, 0, 15)
        length = len(rows) if length is None else length
        self.p.boolean(length <= 4)
        self.p.integral(length, 0, 4 if length <= 4 else 1 << 11)
        self.p.integral(max(1, len(rows)), 1, 16)
        for row in rows[:length]:
            if row is None:
                self.p.integral(0, 0, 15)
            else:
                self.p.integral(1, 0, 15)
                self.record(kind, row)
        return self

    def byte(self, value, low, high):
        self.p.integral(value, low, high)
        return self

    def data(self):
        return self.p.data()


def bridge_calls():
    rank = [[1, 5, 1, "Ann", 900, 0], [1, 6, 2, "Bo", 800, 1]]
    friend = [[7, "Cy", 1, 12, 2, 3, 3400]]
    out = []
    c = JavaCalls().step("rankListShow").records(RANK, rank).step("friendRankListShow").records(RANK, rank)
    c.step("topRankUserShow").records(RANK, rank).step("allFriendInfoShow").records(FRIEND, friend)
    c.step("theFriendsOfRandom").records(RANDOM, [[9, "Di", 50]]).step("checkUserOnLine").number(7).number(0)
    c.step("checkSendedPowerCount").step("deleteXiaoxiTanhao")
    out.append(c.data())
    c = JavaCalls().step("profileTarget").byte(1, 0, 4).step("doUserInfoCallBack").byte(1, 0, 15)
    c.record(FRIEND, friend[0]).step("profileTarget").byte(2, 0, 4).step("doUserInfoCallBack").byte(1, 0, 15)
    c.record(FRIEND, friend[0]).step("profileTarget").byte(3, 0, 4).step("doUserInfoCallBack").byte(0, 0, 15)
    out.append(c.data())
    c = JavaCalls().step("setNativeUserId").number(-1).step("friendAddNotice").number(INT_MAX)
    c.step("theSwitchStatusCallback2").string("x").string("1000,1001").step("theServerDateCallback").string("2026-01-01")
    c.step("theServerDayCallback").string("17").step("updateRuolianwang").number(31).number(11)
    c.step("taskCheckCallBack").number(1).number(2).number(3).number(4)
    out.append(c.data())
    c = JavaCalls().step("addExchangeRewardCallback").string("4:10;abc;1:+50;3:7:9")
    c.step("showUpdateTheGameBoxCallback").string("A new version").string(None).step("the360LoginCallback")
    out.append(c.data())
    c = JavaCalls().step("rankNickNameCallBack").string("Falcon").step("nickNameUpdateCallBack").string("Falcon").number(0)
    c.step("nickNameUpdateCallBack").string([0xD800, 0xDC00, 0xDFFF, 0x41], 300).number(0)
    out.append(c.data())
    c = JavaCalls().step("rankPriceCallback").number(0).string("1000;50;20").string("1:5000;200;100#2:1;2;3")
    c.step("submitRankPrizeIsOkCallback").byte(1, 0, 255).step("submitRankPrizeIsOkCallback").byte(1, 0, 255)
    c.step("rankPriceCallback").number(INT_MAX).string("-2147483648;-5;2147483647").string("")
    c.step("submitRankPrizeIsOkCallback").byte(1, 0, 255)
    out.append(c.data())
    c = JavaCalls().step("showGivedPower").number(3).string("a").string("b").step("showGivedPower").number(INT_MIN)
    c.string([0xDFFF] * 8, 1000).string(None)
    out.append(c.data())
    c = JavaCalls()
    for kind, name in enumerate(n for n in BRIDGE_STEPS if n.startswith("pay")):
        c.step("beginPurchase").byte(kind, 0, 14).step(name).number(1).step(name).number(1)
    out.append(c.data())
    c = JavaCalls().step("offer").byte(0, 0, 255).byte(0, 0, OFFER_RECORDS - 1).byte(1, 0, 255)
    c.step("payrmb18CallBack").number(1).step("offer").byte(0, 0, 255).byte(2, 0, OFFER_RECORDS - 1).byte(0, 0, 255)
    c.step("revive").step("beginPurchase").byte(11, 0, 14).step("paylbFH3CallBack").number(1)
    c.step("offer").byte(1, 0, 255).step("setGameAppVersion").string("2.0")
    out.append(c.data())
    # A last place at the end of the int range (the own place after it once overflowed).
    out.append(JavaCalls().step("rankListShow").records(RANK, [[0, 1, INT_MAX, "A", 900, 0]]).data())
    c = JavaCalls(dropped=(0b1000, 0b10, 0), retyped=(0b1, 0, 0b10)).step("rankListShow").records(RANK, rank, 2000)
    c.step("allFriendInfoShow").records(FRIEND, [None, friend[0]], 3).step("rankListShow").records(RANK, None)
    out.append(c.data())
    return out


# --- the other outside text ------------------------------------------------------------------
KITS_CONF = [
    "# build settings\ncrashreport_app_id = 0123456789\nattribution_dev_key = abcdefghijABCDEFGHIJ12\n"
    "config_server = http://127.0.0.1:3001/\nversion_timeout_ms = 250\n",
    "crashreport_app_id=01234567890\nattribution_dev_key = short\nconfig_server = ftp://host:1\n"
    "version_timeout_ms = 0\nversion_timeout_ms = 60001\n = value\nno equals here\n",
    "config_server = https://example.com:443\r\nversion_timeout_ms = 99999999999999999999\r\n",
    "config_server = http://user@host:80/path\nconfig_server = http://:80\ncrashreport_app_id = 0123456789 # x\n",
]

VERSIONS = ["", "1.0.0", "1.0.0_2026", "1.1.0_20260101", "_", "__1", "2.0\n", "\x00\xff_x", "9" * 4096,
            "9" * 5000]

SETTINGS_KEYS = listed("fuzz_settings.cpp", "kKeys[]", r"\{userkey::(\w+), (true|false)\}")
SETTINGS_TEXTS = 24


def stored(values, minutes=0):
    """An input of fuzz_settings: (key constant, number or None, kind, value) in order, where kind
    0 picks text number `value`, 1 stores the int `value` and 2 the bytes `value`."""
    p = Provider()
    p.integral(minutes, 0, 2 ** 16 - 1)
    names = [k for k, _ in SETTINGS_KEYS]
    for key, number, kind, value in values:
        index = names.index(key)
        p.pick(index, len(names))
        if SETTINGS_KEYS[index][1] == "true":
            usual = number is not None and 0 <= number <= 40
            p.boolean(usual)
            if usual:
                p.integral(number, 0, 40)
            else:
                p.pick([INT_MIN, -1, INT_MAX].index(number), 3)
        p.integral(kind, 0, 2)
        if kind == 0:
            p.pick(value, SETTINGS_TEXTS)
        elif kind == 1:
            p.integral(value, INT_MIN, INT_MAX)
        else:
            p.string(value)
    return p.data()


def settings():
    return [
        stored([("kInit", None, 0, 1), ("kGoldNum", None, 1, INT_MAX), ("kDiamondNum", None, 1, INT_MIN),
                ("kStaminaNum", None, 1, -5), ("kStaminaSaveTime", None, 1, INT_MAX)]),
        stored([("kInit", None, 0, 1), ("kBagSize", None, 1, INT_MAX), ("kBagCount", None, 1, INT_MAX),
                ("kBagId", 0, 1, 99999), ("kBagNumber", 0, 1, -1)]),
        stored([("kHighestLevel", None, 1, INT_MAX), ("kLevelStar", 3, 1, 99), ("kSelectPlane", None, 1, -1),
                ("kSelectWing", None, 1, 9), ("kPlaneState", -1, 0, 1), ("kTutorialStep", None, 1, INT_MIN)]),
        stored([("kPreDengluYear", None, 1, INT_MAX), ("kPreDengluDay", None, 1, -400), ("kJiangpinLevel", None, 1, 77),
                ("kTaskWeekStart", None, 2, b"\xff\xfe"), ("kTaskDaily", 2, 1, INT_MAX), ("kUserName", None, 2, b"x" * 300)],
               minutes=1440),
        stored([("kGameVersion", None, 2, b""), ("kPlaneOneLevelUp", None, 1, INT_MIN), ("kWingFourLevelUp", None, 1, 123456),
                ("kDreamGiftNum", None, 1, INT_MAX), ("kPayTotal", None, 0, 11), ("kStateGiftLevel", 40, 0, 2)]),
        # A pay total past the int range (read back as a float, once taken to int unchecked).
        stored([("kPayTotal", None, 0, 10)]),
    ]


def put(target, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def main():
    if CORPUS.exists():
        shutil.rmtree(CORPUS)
    for path in sorted(ASSETS.rglob("*.json")):
        put("tables", path.read_bytes())
    for text in TABLE_FAULTS:
        put("tables", text)
    for path in sorted(ASSETS.rglob("*.plist")):
        put("plist", path.read_bytes())
    for text in PLISTS + ATLASES + PARTICLES:
        put("plist", text)
    for text in LAYOUTS:
        put("layout", text)
    for text in ARMATURES:
        put("armature", text)
    for text in ATLASES:
        put("atlas", text)
    for text in PARTICLES:
        put("particles", text)
    for text in MANIFESTS:
        put("manifest", text)
    for data in PACKAGES:
        put("package", data)
    for data in battles():
        put("battle", data)
    for data in bridge_calls():
        put("bridge", data)
    for text in KITS_CONF:
        put("kits_conf", text)
    for text in VERSIONS:
        put("version", text.encode("latin-1"))
    for data in settings():
        put("settings", data)
    total = sum(f.stat().st_size for f in CORPUS.rglob("*") if f.is_file())
    print("corpora: %d files, %d bytes" % (sum(1 for f in CORPUS.rglob("*") if f.is_file()), total))


if __name__ == "__main__":
    main()
