// The node types a layout file can hold: how each is made and which keys of its own it reads.

#include <array>
#include <string>
#include <string_view>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/layout/JsonFields.h"
#include "engine/layout/LayoutBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine::layout {

namespace {

using ui::TextureResType;

// A missing or malformed "plist" reads as false, so pictures are LOCAL by default.
TextureResType resType(const JsonFields& f) {
    bool plist = false;
    f.getBool("plist", plist);
    return plist ? TextureResType::PLIST : TextureResType::LOCAL;
}

// `fallback` is the function's own copy: getString() overwrites it on success and otherwise leaves
// it to be returned as it came.
std::string stringOr(const JsonFields& f, const char* key, std::string fallback = {}) {
    f.getString(key, fallback);
    return fallback;
}

// Looks a word up in a small table of (word, value); reports and keeps `out` when unknown.
template <class E, size_t N>
void readWord(const JsonFields& f, const char* key,
              const std::array<std::pair<const char*, E>, N>& words, E& out) {
    // The match is exact, so "Left" is not "left". Callers pass the node's current value in `out`,
    // which makes a missing or unknown word change nothing.
    std::string word;
    if (!f.getString(key, word)) return;
    for (const auto& [w, value] : words) {
        if (word == w) {
            out = value;
            return;
        }
    }
    f.fault(key, "is not one of the known words");
}

constexpr std::array<std::pair<const char*, TextHAlignment>, 3> kHAlignWords{
    {{"left", TextHAlignment::LEFT},
     {"center", TextHAlignment::CENTER},
     {"right", TextHAlignment::RIGHT}}};
constexpr std::array<std::pair<const char*, TextVAlignment>, 3> kVAlignWords{
    {{"top", TextVAlignment::TOP},
     {"center", TextVAlignment::CENTER},
     {"bottom", TextVAlignment::BOTTOM}}};
constexpr std::array<std::pair<const char*, ui::ScrollView::Direction>, 4> kDirectionWords{
    {{"none", ui::ScrollView::Direction::NONE},
     {"vertical", ui::ScrollView::Direction::VERTICAL},
     {"horizontal", ui::ScrollView::Direction::HORIZONTAL},
     {"both", ui::ScrollView::Direction::BOTH}}};
constexpr std::array<std::pair<const char*, ui::LoadingBar::Direction>, 2> kBarDirectionWords{
    {{"left", ui::LoadingBar::Direction::LEFT}, {"right", ui::LoadingBar::Direction::RIGHT}}};

// --- per-type keys --------------------------------------------------------------------------

void applySprite(Node* node, const JsonFields& f) {
    // The cast is unchecked. It holds because kNodeTypes pairs this function with the maker of a
    // Sprite, and the same goes for the other apply functions.
    auto* s = static_cast<Sprite*>(node);
    std::string name;
    if (f.getString("file", name)) s->setTexture(name);
    // Comes after "file", so an object with both keys has its frame applied last.
    if (f.getString("frame", name)) s->setSpriteFrame(name);
}

void applyImageView(Node* node, const JsonFields& f) {
    std::string name;
    if (f.getString("texture", name))
        static_cast<ui::ImageView*>(node)->loadTexture(name, resType(f));
}

void applyButton(Node* node, const JsonFields& f) {
    auto* b = static_cast<ui::Button*>(node);
    // Called even when no picture is named, with empty strings for the missing ones. The one
    // "plist" flag covers all three pictures.
    b->loadTextures(stringOr(f, "normal"), stringOr(f, "pressed"), stringOr(f, "disabled"),
                    resType(f));
    std::string text;
    // `text` is reused for both keys; each setter runs only when its own read succeeded, so a
    // left-over title is never taken for a font name.
    if (f.getString("title", text)) b->setTitleText(text);
    if (f.getString("titleFont", text)) b->setTitleFontName(text);
    float size = 0.f;
    if (f.getFloat("titleFontSize", size)) b->setTitleFontSize(size);
    Color3B color;
    if (f.getColor3("titleColor", color)) b->setTitleColor(color);
}

void applyText(Node* node, const JsonFields& f) {
    auto* t = static_cast<ui::Text*>(node);
    std::string text;
    if (f.getString("font", text)) t->setFontName(text);
    float size = 0.f;
    if (f.getFloat("fontSize", size)) t->setFontSize(size);
    Color4B color;
    if (f.getColor4("textColor", color)) t->setTextColor(color);
    Size area;
    if (f.getSize("areaSize", area)) t->setTextAreaSize(area);
    // Starts from the label's own alignment, so the setter below puts the same value back when the
    // key is missing or its word is unknown.
    TextHAlignment h = t->getTextHorizontalAlignment();
    readWord(f, "hAlign", kHAlignWords, h);
    t->setTextHorizontalAlignment(h);
    TextVAlignment v = t->getTextVerticalAlignment();
    readWord(f, "vAlign", kVAlignWords, v);
    t->setTextVerticalAlignment(v);
    // The string goes in last, once font, size, colour, area and alignment are set.
    if (f.getString("text", text)) t->setString(text);
}

void applyTextAtlas(Node* node, const JsonFields& f) {
    // setProperty() takes all five values at once, so missing numbers go in as 0 and missing
    // strings as empty.
    int w = 0, h = 0;
    f.getInt("itemWidth", w);
    f.getInt("itemHeight", h);
    static_cast<ui::TextAtlas*>(node)->setProperty(stringOr(f, "text"), stringOr(f, "charMap"), w,
                                                   h, stringOr(f, "startChar"));
}

void applyLoadingBar(Node* node, const JsonFields& f) {
    auto* bar = static_cast<ui::LoadingBar*>(node);
    std::string name;
    if (f.getString("texture", name)) bar->loadTexture(name, resType(f));
    float percent = 0.f;
    if (f.getFloat("percent", percent)) bar->setPercent(percent);
    ui::LoadingBar::Direction d = bar->getDirection();
    readWord(f, "direction", kBarDirectionWords, d);
    bar->setDirection(d);
}

void applyCheckBox(Node* node, const JsonFields& f) {
    auto* box = static_cast<ui::CheckBox*>(node);
    box->loadTextures(stringOr(f, "background"), stringOr(f, "backgroundSelected"),
                      stringOr(f, "cross"), stringOr(f, "backgroundDisabled"),
                      stringOr(f, "crossDisabled"), resType(f));
    bool selected = false;
    // The selected state is set after the pictures for both states have been loaded.
    if (f.getBool("selected", selected)) box->setSelected(selected);
}

void applyTextField(Node* node, const JsonFields& f) {
    auto* field = static_cast<ui::TextField*>(node);
    std::string text;
    if (f.getString("placeholder", text)) field->setPlaceHolder(text);
    if (f.getString("font", text)) field->setFontName(text);
    float size = 0.f;
    if (f.getFloat("fontSize", size)) field->setFontSize(size);
    int maxLength = 0;
    // The limit is switched on only when the file gives one; without the key, the field keeps its
    // own setting.
    if (f.getInt("maxLength", maxLength)) {
        field->setMaxLength(maxLength);
        field->setMaxLengthEnabled(true);
    }
    bool password = false;
    if (f.getBool("password", password)) field->setPasswordEnabled(password);
    // Set after the length limit and the password flag, so both are already in force when the text
    // arrives.
    if (f.getString("text", text)) field->setString(text);
}

void applyPanel(Node* node, const JsonFields& f) {
    auto* panel = static_cast<ui::Layout*>(node);
    bool clipping = false;
    if (f.getBool("clipping", clipping)) panel->setClippingEnabled(clipping);
    Color3B color;
    // A colour also switches the background to SOLID. An opacity on its own leaves the background
    // type as it was.
    if (f.getColor3("backgroundColor", color)) {
        panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(color);
    }
    uint8_t opacity = 0;
    if (f.getByte("backgroundOpacity", opacity)) panel->setBackGroundColorOpacity(opacity);
}

void applyScrollView(Node* node, const JsonFields& f) {
    // The calls are chained: a list view reads the scroll view's keys, which include the panel's.
    // A key added to applyPanel() therefore reaches all of these types.
    applyPanel(node, f);
    auto* view = static_cast<ui::ScrollView*>(node);
    ui::ScrollView::Direction d = view->getDirection();
    readWord(f, "direction", kDirectionWords, d);
    view->setDirection(d);
    bool bounce = false;
    if (f.getBool("bounce", bounce)) view->setBounceEnabled(bounce);
}

void applyListView(Node* node, const JsonFields& f) {
    applyScrollView(node, f);
    float margin = 0.f;
    if (f.getFloat("itemsMargin", margin)) static_cast<ui::ListView*>(node)->setItemsMargin(margin);
}

// --- the catalogue --------------------------------------------------------------------------

struct NodeType {
    const char* name;
    Node* (*make)();
    // Null for a type with no keys of its own; buildNode() tests for that before calling.
    void (*apply)(Node*, const JsonFields&);
};

template <class T>
Node* makeNode() {
    // Wrapping create() gives each type the same signature, returning Node*, so that one table can
    // hold them all.
    return T::create();
}

// The maker and the apply function of a row must agree on the type, since the apply function casts
// without a check. The "Node" row must stay, because buildNode() falls back on it for unknown
// types and uses the result without testing it.
const NodeType kNodeTypes[] = {
    {"Node", &makeNode<Node>, nullptr},
    {"Sprite", &makeNode<Sprite>, &applySprite},
    {"ImageView", &makeNode<ui::ImageView>, &applyImageView},
    {"Button", &makeNode<ui::Button>, &applyButton},
    {"Text", &makeNode<ui::Text>, &applyText},
    {"TextAtlas", &makeNode<ui::TextAtlas>, &applyTextAtlas},
    {"LoadingBar", &makeNode<ui::LoadingBar>, &applyLoadingBar},
    {"CheckBox", &makeNode<ui::CheckBox>, &applyCheckBox},
    {"TextField", &makeNode<ui::TextField>, &applyTextField},
    {"Panel", &makeNode<ui::Layout>, &applyPanel},
    {"Layout", &makeNode<ui::Layout>, &applyPanel},
    {"Layer", &makeNode<Layer>, nullptr},
    {"ScrollView", &makeNode<ui::ScrollView>, &applyScrollView},
    {"ListView", &makeNode<ui::ListView>, &applyListView},
    {"PageView", &makeNode<ui::PageView>, &applyScrollView},
};

// Not in the table, because building it takes the nesting depth and the budget, which a plain
// maker does not get.
constexpr const char* kProjectNodeType = "ProjectNode";

const NodeType* findType(std::string_view name) {
    for (const NodeType& t : kNodeTypes)
        if (name == t.name) return &t;
    return nullptr;
}

void addBuiltChild(Node* parent, Node* child, int z, const BuildContext& context) {
    // Pages go in through addPage(), which takes no z order, so the order is set on the page
    // beforehand. A child that is not a widget is reported and left out, though it has already
    // been counted against the budget.
    if (auto* pages = dynamic_cast<ui::PageView*>(parent)) {
        auto* page = dynamic_cast<ui::Widget*>(child);
        if (!page) {
            std::string message =
                "layout " + context.file + ": a page view holds a child that is not a widget";
            ENGINE_ASSERT(false, message.c_str());
            return;
        }
        page->setLocalZOrder(z);
        pages->addPage(page);
        return;
    }
    parent->addChild(child, z);
}

}  // namespace

// Only keys that are present and valid touch the node; the rest keep what it already had. The
// result tells buildNode() whether it must protect the size from the type's own keys.
bool applyNodeProperties(Node* node, const rapidjson::Value& object, const BuildContext& context) {
    JsonFields f(object, context.file);
    std::string name;
    if (f.getString("name", name)) node->setName(name);
    int i = 0;
    if (f.getInt("tag", i)) node->setTag(i);
    Vec2 v;
    if (f.getVec2("anchor", v)) node->setAnchorPoint(v);
    if (f.getVec2("position", v)) node->setPosition(v);
    Size size;
    bool hasSize = f.getSize("size", size);
    if (hasSize) node->setContentSize(size);
    float number = 0.f;
    // "scale" is either one number or an [x, y] pair. The kind is looked at first, because
    // getFloat() would report a valid pair as a fault. has() must come before object["scale"],
    // since rapidjson's operator[] asserts on a missing key.
    if (f.has("scale")) {
        if (const rapidjson::Value* s = &object["scale"]; s->IsNumber()) {
            if (f.getFloat("scale", number)) node->setScale(number);
        } else if (f.getVec2("scale", v)) {
            node->setScale(v.x, v.y);
        }
    }
    if (f.getFloat("rotation", number)) node->setRotation(number);
    bool flag = false;
    if (f.getBool("visible", flag)) node->setVisible(flag);
    uint8_t byte = 0;
    if (f.getByte("opacity", byte)) node->setOpacity(byte);
    Color3B color;
    if (f.getColor3("color", color)) node->setColor(color);
    // buildChildren() reads this order back from the node when it attaches it to the parent.
    if (f.getInt("zOrder", i)) node->setLocalZOrder(i);

    // On a node that is not a widget these keys are ignored without a report.
    if (auto* w = dynamic_cast<ui::Widget*>(node)) {
        if (f.getBool("touchEnabled", flag)) w->setTouchEnabled(flag);
        if (f.getBool("enabled", flag)) w->setEnabled(flag);
        if (f.getBool("bright", flag)) w->setBright(flag);
        if (f.getBool("swallowTouches", flag)) w->setSwallowTouches(flag);
    }
    return hasSize;
}

void buildChildren(Node* parent, const rapidjson::Value& object, const BuildContext& context) {
    JsonFields f(object, context.file);
    const rapidjson::Value* children = f.getArray("children");
    if (!children) return;
    // Children are attached in file order. An entry that is not an object is reported and skipped
    // without using up a node.
    for (const rapidjson::Value& c : children->GetArray()) {
        if (!c.IsObject()) {
            f.fault("children", "holds something that is not an object");
            continue;
        }
        // Once the cap is reached the rest of the list is dropped, but what was built so far
        // stays. With two nodes left and three plain children, the first two are built and the
        // third ends the loop.
        if (!context.budget.takeNode(context.file)) return;
        // The child comes back with its whole subtree built, since buildNode() calls this function
        // again for the child's own list.
        Node* child = buildNode(c, context);
        addBuiltChild(parent, child, child->getLocalZOrder(), context);
    }
}

Node* buildNode(const rapidjson::Value& object, const BuildContext& context) {
    JsonFields f(object, context.file);
    std::string type = "Node";
    f.getString("type", type);

    if (type == kProjectNodeType) {
        std::string file;
        // The build goes on with an empty name after the report, as buildLayout() still returns a
        // node to hold the properties and children below.
        if (!f.getString("file", file)) f.fault("file", "is missing for a nested layout");
        // One level deeper but on the same budget, so the node cap and the cycle check span all
        // nested files.
        LayoutNode* nested = buildLayout(file, context.depth + 1, context.budget);
        // Applied after the nested file is built, so keys given here override those its root got
        // from the file. The children listed here join the ones the file made.
        applyNodeProperties(nested, object, context);
        buildChildren(nested, object, context);
        return nested;
    }

    const NodeType* kind = findType(type);
    // An unknown type still becomes a plain node, so its position and its children are not lost.
    if (!kind) {
        f.fault("type", "names no known node type");
        kind = findType("Node");
    }
    Node* node = kind->make();
    // The common keys go first, then the type's own. A button with "size" [200, 50] and a 120x40
    // picture ends at 200x50; without a valid "size", the second branch leaves whatever size the
    // type's keys produced.
    if (applyNodeProperties(node, object, context) && kind->apply) {
        // Pictures loaded by the type's keys size the widget to themselves; a size given wins.
        Size size = node->getContentSize();
        kind->apply(node, f);
        node->setContentSize(size);
    } else if (kind->apply) {
        kind->apply(node, f);
    }
    // Done here and not in applyScrollView(), so that it follows the restoring of the outer size
    // above. It still comes before the children are added.
    if (auto* view = dynamic_cast<ui::ScrollView*>(node)) {
        Size inner;
        if (f.getSize("innerSize", inner)) view->setInnerContainerSize(inner);
    }
    // Children come last, so a list view has its direction and margin, and a scroll view its inner
    // size, before anything is put in.
    buildChildren(node, object, context);
    return node;
}

}  // namespace engine::layout
