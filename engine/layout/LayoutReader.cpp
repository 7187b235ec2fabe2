/*
 * Turns a layout's JSON text into a node tree and a timeline. Reading and building are separate
 * steps: readLayoutFile gives a Source and a parsed document, and buildRead makes a root from the
 * two, so a single parse can serve both the tree and the timeline. Each top-level build makes its
 * own BuildBudget and hands it down by reference; it holds the remaining node allowance and the
 * chain of files being built. A failed read ends in a lenient root or a default-length timeline,
 * not in null.
 */
#include "engine/platform/JsonLimits.h"
#include "engine/layout/LayoutReader.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/layout/JsonFields.h"
#include "engine/layout/LayoutBuild.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// MISSING and BAD lead to the same lenient result; they differ in what was reported during the
// read.
enum class Source { MISSING, BAD, READ };

// Reads and parses "<filename>.json" through the search paths.
Source readLayoutFile(const std::string& filename, rapidjson::Document& doc) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(filename + LayoutReader::kJsonSuffix);
    if (path.empty()) {
        reportMissingAsset(AssetKind::LAYOUT, filename);
        return Source::MISSING;
    }
    std::string text = fu->getStringFromFile(path);
    // The nesting limit is kept while parsing, without a scan of its own first.
    if (parseJsonWithin(doc, text) != JsonParse::Parsed || !doc.IsObject()) {
        std::string message = "layout " + filename + ": the file is not a JSON object";
        ENGINE_ASSERT(false, message.c_str());
        return Source::BAD;
    }
    return Source::READ;
}

}  // namespace

namespace layout {

bool BuildBudget::takeNode(const std::string& file) {
    // The count stops at 0, so each later call falls through to the refusal, and capReported
    // limits the message to one per budget rather than one per refused node.
    if (nodesLeft > 0) {
        --nodesLeft;
        return true;
    }
    if (!capReported) {
        capReported = true;
        std::string message = "layout " + file + ": the layout builds too many nodes; the rest is left out";
        ENGINE_ASSERT(false, message.c_str());
    }
    return false;
}

bool BuildBudget::isBuilding(const std::string& file) const {
    // The chain holds only layouts still open. Two siblings may use the same file, since the first
    // has been popped before the second is built.
    for (const std::string& f : chain)
        if (f == file) return true;
    return false;
}

// The root of a layout as `source` left `doc`: the file's tree, or a lenient root.
LayoutNode* buildRead(const std::string& filename, Source source, const rapidjson::Document& doc, int depth,
                      BuildBudget& budget);

LayoutNode* buildLayout(const std::string& filename, int depth, BuildBudget& budget) {
    const char* refusal = nullptr;
    // The top layout has depth 0 and the limit itself is allowed: depth 16 builds, 17 is refused.
    if (budget.isBuilding(filename))
        refusal = "the layout includes itself";
    else if (depth > LayoutReader::kMaxNestingDepth)
        refusal = "layouts nest too deep";
    if (refusal) {
        std::string message = "layout " + filename + ": " + refusal;
        ENGINE_ASSERT(false, message.c_str());
        // A refusal still returns a node carrying the file name, so callers get a root and paths
        // reported below it can start with that name.
        LayoutNode* empty = LayoutNode::create(true);
        empty->setLayoutFile(filename);
        return empty;
    }
    rapidjson::Document doc;
    // buildRead takes doc by reference, so its body sees the filled document whichever argument is
    // evaluated first.
    return buildRead(filename, readLayoutFile(filename, doc), doc, depth, budget);
}

LayoutNode* buildRead(const std::string& filename, Source source, const rapidjson::Document& doc, int depth,
                      BuildBudget& budget) {
    LayoutNode* root = LayoutNode::create(source != Source::READ);
    root->setLayoutFile(filename);
    if (source != Source::READ) return root;
    // The name must be on the chain while both properties and children are applied, so that an
    // inclusion of this file from either is noticed. Any new way out between push and pop would
    // have to pop too.
    budget.chain.push_back(filename);
    BuildContext context{filename, depth, budget};
    applyNodeProperties(root, doc, context);
    buildChildren(root, doc, context);
    budget.chain.pop_back();
    return root;
}

}  // namespace layout

LayoutNode* LayoutReader::createNode(const std::string& filename) {
    layout::BuildBudget budget{{}, kMaxNodes - 1};  // the root is the first node
    return layout::buildLayout(filename, 0, budget);
}

namespace {

// The "timeline" object of a read layout, into `timeline`.
void readTimeline(const rapidjson::Document& doc, const std::string& filename, ActionTimeline* timeline) {
    layout::JsonFields root(doc, filename);
    const rapidjson::Value* object = root.getObject("timeline");
    if (!object) return;
    layout::JsonFields fields(*object, filename);
    int duration = 0;
    if (fields.getInt("duration", duration)) {
        // Zero is accepted; a negative value is reported and the timeline keeps what it had.
        if (duration < 0)
            fields.fault("duration", "is negative");
        else
            timeline->setDuration(duration);
    }
    float speed = 1.f;
    if (fields.getFloat("speed", speed)) {
        if (speed < 0.f)
            fields.fault("speed", "is negative");
        else
            timeline->setTimeSpeed(speed);
    }
    if (const rapidjson::Value* events = fields.getArray("events")) {
        for (const rapidjson::Value& e : events->GetArray()) {
            layout::JsonFields event(e, filename);
            int frame = 0;
            std::string name;
            // No field of the event is read until this check has passed. A faulty event is skipped
            // alone and the loop goes on with the next.
            if (!e.IsObject()) {
                fields.fault("events", "holds something that is not an object");
                continue;
            }
            if (!event.getInt("frame", frame) || !event.getString("name", name)) {
                fields.fault("events", "holds an event without a frame or a name");
                continue;
            }
            timeline->addFrameEvent(frame, name);
        }
    }
}

}  // namespace

ActionTimeline* LayoutReader::createTimeline(const std::string& filename) {
    ActionTimeline* timeline = ActionTimeline::create();
    rapidjson::Document doc;
    if (readLayoutFile(filename, doc) != Source::READ) {
        // Only an unreadable file gets this length; a readable one without a "timeline" keeps what
        // create() gave.
        timeline->setDuration(kDefaultTimelineFrames);
        return timeline;
    }
    readTimeline(doc, filename, timeline);
    return timeline;
}

LayoutNode* LayoutReader::createNodeAndTimeline(const std::string& filename, ActionTimeline*& timeline) {
    rapidjson::Document doc;
    const Source source = readLayoutFile(filename, doc);
    layout::BuildBudget budget{{}, kMaxNodes - 1};  // the root is the first node
    // The file is already parsed, so this goes past buildLayout. The checks left out there could
    // not refuse: the chain is empty and the depth is 0.
    LayoutNode* root = layout::buildRead(filename, source, doc, 0, budget);
    if (source != Source::READ) {
        // The timeline's own read reports the file a second time, as two calls would.
        timeline = createTimeline(filename);
        return root;
    }
    timeline = ActionTimeline::create();
    readTimeline(doc, filename, timeline);
    return root;
}

}  // namespace engine
