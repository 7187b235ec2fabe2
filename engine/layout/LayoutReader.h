// Builds node trees and their timelines from layout files, by the names screens use
// ("ui/Hub.csb").
//
// Where the layout comes from: our own JSON file stored under the same name plus ".json"
// ("ui/Hub.csb.json"), found through FileUtils' search paths. When there is no such file the
// tree is a lenient LayoutNode (lookups create what they ask for, see Seek.h) and the timeline
// has kDefaultTimelineFrames frames; a file that is not valid JSON (or whose top is not an
// object) is reported through ENGINE_ASSERT and treated the same way.
//
// The JSON format. The file is one object: the root node, plus the root-only key "timeline".
// The root is always a LayoutNode (its "type" is not read). Every key is optional.
//
// Keys of every node object:
//   "type"      "Node" (the default), "Sprite", "ImageView", "Button", "Text", "TextAtlas",
//               "LoadingBar", "PageView", "ScrollView", "ListView", "TextField", "CheckBox",
//               "Panel" (or "Layout"), "Layer", "ProjectNode"
//   "name"      string            "tag"       integer
//   "position"  [x, y]            "anchor"    [x, y]          "size"      [w, h]
//   "scale"     number or [sx, sy]            "rotation"  degrees, clockwise
//   "visible"   bool              "opacity"   0..255          "color"     [r, g, b]
//   "zOrder"    integer           "children"  [node, ...]
// Keys of every widget (all types but Node, Sprite, Layer and ProjectNode):
//   "touchEnabled", "enabled", "bright", "swallowTouches": bool
// Keys by type ("plist": true means the picture names are sprite-frame names):
//   Sprite      "file": picture file, or "frame": sprite-frame name
//   ImageView   "texture", "plist"
//   Button      "normal", "pressed", "disabled", "plist", "title": string,
//               "titleFont": string, "titleFontSize": number, "titleColor": [r, g, b]
//   Text        "text", "font": string, "fontSize": number, "textColor": [r, g, b(, a)],
//               "areaSize": [w, h], "hAlign": "left" | "center" | "right",
//               "vAlign": "top" | "center" | "bottom"
//   TextAtlas   "text", "charMap": file, "itemWidth", "itemHeight": integers,
//               "startChar": string
//   LoadingBar  "texture", "plist", "percent": number, "direction": "left" | "right"
//   CheckBox    "background", "backgroundSelected", "cross", "backgroundDisabled",
//               "crossDisabled", "plist", "selected": bool
//   TextField   "text", "placeholder", "font", "fontSize", "maxLength": integer (turns the
//               limit on), "password": bool
//   Panel       "clipping": bool, "backgroundColor": [r, g, b], "backgroundOpacity": 0..255
//   ScrollView, ListView, PageView: the Panel keys, and "direction": "vertical" |
//               "horizontal" | "both" | "none", "bounce": bool, "innerSize": [w, h];
//               ListView "itemsMargin": number. A list view's widget children are its items,
//               a page view's its pages (other children of a page view are refused).
//   ProjectNode "file": a layout file name; that layout is built in this place (lenient when
//               its file is missing) and this object's keys are applied to its root.
// The root-only "timeline": {"duration": last frame (integer >= 0, 0 unless given),
//   "speed": number >= 0 (1 unless given), "events": [{"frame": integer, "name": string}]}.
// A file that has no "timeline" gives a timeline of 0 frames.
//
// Faulty content never stops the build: a value of the wrong kind or out of range is reported
// through ENGINE_ASSERT and skipped (the node keeps its default), an unknown "type" builds a
// plain Node (with its children), and a nested layout that is already being built (a layout
// that includes itself, directly or through others) or lies deeper than kMaxNestingDepth
// builds an empty lenient node. One layout builds at most kMaxNodes nodes, nested layouts
// included: past that, further children are left out (reported once).
#pragma once

#include <string>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutNode.h"

namespace engine {

class LayoutReader {
public:
    // The timeline of a layout whose file is missing: three seconds at 60 frames a second.
    static constexpr int kDefaultTimelineFrames = 180;
    static constexpr int kMaxNestingDepth = 16;
    // Far above any real screen (a few hundred nodes), far below what a hostile file could ask.
    static constexpr int kMaxNodes = 20000;
    static constexpr const char* kJsonSuffix = ".json";

    // Never null.
    static LayoutNode* createNode(const std::string& filename);
    // Not yet playing; never null.
    static ActionTimeline* createTimeline(const std::string& filename);
    // Both of one file, read once: as createNode and then createTimeline give them, a missing or
    // bad file reported once for each.
    static LayoutNode* createNodeAndTimeline(const std::string& filename, ActionTimeline*& timeline);
};

}  // namespace engine
