#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/<target>/: the sample
tables and property lists of assets/, small hand-written examples of the other formats, and the
inputs of faults found so far. Run it again after the sample data changes."""
import hashlib
import io
import os
import pathlib
import shutil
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
            z.writestr(name, data)
    return out.getvalue()


PACKAGES = [
    zipped([("configs/score.json", '[["id","score"],[1,100]]'), ("configs/level/Level_drop.json", "[[0],[1]]"),
            ("readme.txt", "not a table")]),
    zipped([("configs/bad.json", '{"not": "a table"}')]),
    zipped([("../outside/configs/a.json", "[]"), ("/abs/configs/b.json", "[]")]),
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
    total = sum(f.stat().st_size for f in CORPUS.rglob("*") if f.is_file())
    print("corpora: %d files, %d bytes" % (sum(1 for f in CORPUS.rglob("*") if f.is_file()), total))


if __name__ == "__main__":
    main()
