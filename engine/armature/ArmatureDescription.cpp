/*
 * Turns JSON text into ArmatureData and maps animation file names to description file names. parse
 * reads the top-level fields, then the bones, then the movements; that order matters because
 * movement tracks are matched against the bones already read. The readers share one rule: an
 * absent optional field keeps the default already in the output, while a malformed one is reported
 * through fieldFault and skipped, so a single bad entry does not reject the file. parse fails only
 * when the text nests too deeply or is not a JSON object.
 */
#include "engine/platform/JsonLimits.h"
#include "engine/armature/ArmatureDescription.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine::armature_description {

namespace {

using Json = rapidjson::Value;

bool endsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The file name without its folder.
std::string_view leafOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Callers carry on after a fault, so they must leave their output usable: the default kept, or the
// entry left out.
void fieldFault(const char* what, const std::string& armature) {
    ENGINE_ASSERT(false, "armature description: malformed field");
    log("armature description \"%s\": %s", armature.c_str(), what);
}

// `object` must be a JSON object, as RapidJSON asserts on other types; callers check IsObject
// first. A key set to null is present, so readers treat it as malformed and not as absent.
const Json* member(const Json& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readPoint(const Json& v, Vec2& out) {
    // `out` is written only after both numbers pass, so a failed read leaves the caller's default
    // intact.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return false;
    out = Vec2{v[0].GetFloat(), v[1].GetFloat()};
    return true;
}

// Optional string field; a present non-string is a fault and leaves `out` as it is.
void readString(const Json& object, const char* key, std::string& out, const std::string& who) {
    if (const Json* v = member(object, key)) {
        if (v->IsString())
            out = v->GetString();
        else
            fieldFault(key, who);
    }
}

void readBool(const Json& object, const char* key, bool& out, const std::string& who) {
    if (const Json* v = member(object, key)) {
        if (v->IsBool())
            out = v->GetBool();
        else
            fieldFault(key, who);
    }
}

// Optional integer of at least `minimum`.
void readInt(const Json& object, const char* key, int minimum, int& out, const std::string& who) {
    if (const Json* v = member(object, key)) {
        // A number written as 30.0 is not an integer to RapidJSON and counts as a fault.
        if (v->IsInt() && v->GetInt() >= minimum)
            out = v->GetInt();
        else
            fieldFault(key, who);
    }
}

// Optional point; `positive` also asks for both coordinates above zero (sizes).
void readVec(const Json& object, const char* key, Vec2& out, bool positive, const std::string& who) {
    const Json* v = member(object, key);
    if (!v) return;
    Vec2 p;
    // A size is taken or refused as a whole: [0, 160] changes neither coordinate.
    if (!readPoint(*v, p) || (positive && !(p.x > 0.f && p.y > 0.f))) {
        fieldFault(key, who);
        return;
    }
    out = p;
}

// Names already read, hashed: a description may list many thousands of bones.
using NameSet = std::unordered_set<std::string>;

// A required non-empty name; false (with a fault) when missing or taken already. A name read
// joins `taken`.
bool readName(const Json& object, NameSet& taken, std::string& out, const char* what,
              const std::string& who) {
    const Json* v = member(object, "name");
    if (!v || !v->IsString() || v->GetStringLength() == 0) {
        fieldFault(what, who);
        return false;
    }
    out.assign(v->GetString(), v->GetStringLength());
    // The first holder of a name wins; a later entry with the same name is left out by the caller.
    if (!taken.insert(out).second) {
        fieldFault(what, who);
        return false;
    }
    return true;
}

void readColliders(const Json& bone, BoneData& out, const std::string& who) {
    const Json* list = member(bone, "colliders");
    if (!list) return;
    if (!list->IsArray()) {
        fieldFault("colliders", who);
        return;
    }
    for (const Json& contour : list->GetArray()) {
        constexpr unsigned kMinContourPoints = 3;
        if (!contour.IsArray() || contour.Size() < kMinContourPoints) {
            fieldFault("collider contour", who);
            continue;
        }
        std::vector<Vec2> points;
        points.reserve(contour.Size());
        bool ok = true;
        for (const Json& p : contour.GetArray()) {
            Vec2 v;
            // One bad point drops the whole contour, since skipping just that point would change
            // its shape.
            if (!(ok = readPoint(p, v))) break;
            points.push_back(v);
        }
        if (!ok) {
            fieldFault("collider point", who);
            continue;
        }
        out.colliders.push_back(std::move(points));
    }
}

void readBones(const Json& doc, ArmatureData& out) {
    const Json* list = member(doc, "bones");
    if (!list) return;
    if (!list->IsArray()) {
        fieldFault("bones", out.name);
        return;
    }
    NameSet names;
    for (const Json& b : list->GetArray()) {
        if (!b.IsObject()) {
            fieldFault("bone", out.name);
            continue;
        }
        BoneData bone;
        if (!readName(b, names, bone.name, "bone name", out.name)) continue;
        readString(b, "parent", bone.parent, out.name);
        // Only a bone listed before this one can be its parent (itself excluded).
        if (!bone.parent.empty()) {
            // readName has already put this bone into `names`, hence the separate test against
            // itself. If "arm" names "hand" as parent but "hand" is listed later, "arm" is kept
            // without a parent. Links that only point backwards cannot form a cycle.
            const bool known = bone.parent != bone.name && names.count(bone.parent) != 0;
            if (!known) {
                fieldFault("bone parent", out.name);
                bone.parent.clear();
            }
        }
        readVec(b, "position", bone.position, false, out.name);
        readString(b, "display", bone.display, out.name);
        readColliders(b, bone, out.name);
        out.bones.push_back(std::move(bone));
    }
}

void readEvents(const Json& movement, MovementData& out, const std::string& who) {
    const Json* list = member(movement, "events");
    if (!list) return;
    if (!list->IsArray()) {
        fieldFault("events", who);
        return;
    }
    for (const Json& e : list->GetArray()) {
        FrameEventData event;
        const Json* frame = e.IsObject() ? member(e, "frame") : nullptr;
        const Json* name = e.IsObject() ? member(e, "name") : nullptr;
        // Relies on frameCount having been read already. With 30 frames, an event at 29 is kept
        // and one at 30 is left out.
        if (!frame || !frame->IsInt() || frame->GetInt() < 0 || frame->GetInt() >= out.frameCount || !name ||
            !name->IsString()) {
            fieldFault("frame event", who);
            continue;
        }
        event.frame = frame->GetInt();
        event.name = name->GetString();
        // The bone name is not checked against the described bones.
        readString(e, "bone", event.bone, who);
        out.frameEvents.push_back(std::move(event));
    }
}

// One key; false (with a fault) when a field is malformed.
bool readKey(const Json& k, const BoneData& bone, BoneKeyframe& key) {
    if (!k.IsObject()) return false;
    // A key that gives only a rotation thus turns the bone at its described place instead of
    // moving it to the origin.
    key.pose.position = bone.position;
    if (const Json* frame = member(k, "frame")) {
        // Unlike events, keys have no upper limit from the movement's frame count.
        if (!frame->IsInt() || frame->GetInt() < 0) return false;
        key.frame = frame->GetInt();
    }
    if (const Json* v = member(k, "position"); v && !readPoint(*v, key.pose.position)) return false;
    if (const Json* v = member(k, "scale"); v && !readPoint(*v, key.pose.scale)) return false;
    if (const Json* v = member(k, "rotation")) {
        if (!v->IsNumber()) return false;
        key.pose.rotation = v->GetFloat();
    }
    return true;
}

void readBoneFrames(const Json& movement, const std::vector<BoneData>& bones, MovementData& out,
                    const std::string& who) {
    const Json* tracks = member(movement, "boneFrames");
    if (!tracks) return;
    if (!tracks->IsObject()) {
        fieldFault("boneFrames", who);
        return;
    }
    for (const auto& track : tracks->GetObject()) {
        BoneFrames frames;
        frames.bone = track.name.GetString();
        auto bone = std::find_if(bones.begin(), bones.end(),
                                 [&](const BoneData& b) { return b.name == frames.bone; });
        // RapidJSON keeps repeated object keys, so a bone can appear twice; the first track stored
        // wins. A track left without valid keys is not stored and does not block a later one.
        const bool listed = std::any_of(out.boneFrames.begin(), out.boneFrames.end(),
                                        [&](const BoneFrames& f) { return f.bone == frames.bone; });
        if (bone == bones.end() || listed || !track.value.IsArray()) {
            fieldFault("bone frames", who);
            continue;
        }
        // The index stays right because parse adds no bones once the movements are being read.
        frames.boneIndex = static_cast<size_t>(bone - bones.begin());
        for (const Json& k : track.value.GetArray()) {
            BoneKeyframe key;
            if (readKey(k, *bone, key))
                frames.keys.push_back(key);
            else
                fieldFault("bone key", who);
        }
        // BoneFrames::poseAt reads the first and last key unchecked, so an empty track must not be
        // stored.
        if (frames.keys.empty()) continue;
        // poseAt searches by frame and needs this order. Keeping equal frames in file order allows
        // a jump: with keys at 0, 10, 10 and 20, the pose blends towards the first key at 10, then
        // continues from the second.
        std::stable_sort(frames.keys.begin(), frames.keys.end(),
                         [](const BoneKeyframe& a, const BoneKeyframe& b) { return a.frame < b.frame; });
        out.boneFrames.push_back(std::move(frames));
    }
}

void readMovements(const Json& doc, ArmatureData& out) {
    const Json* list = member(doc, "movements");
    if (!list) return;
    if (!list->IsArray()) {
        fieldFault("movements", out.name);
        return;
    }
    NameSet names;
    for (const Json& m : list->GetArray()) {
        if (!m.IsObject()) {
            fieldFault("movement", out.name);
            continue;
        }
        MovementData movement;
        if (!readName(m, names, movement.name, "movement name", out.name)) continue;
        // Must come before readEvents, which checks event frames against this count.
        readInt(m, "frames", 1, movement.frameCount, out.name);
        if (const Json* fps = member(m, "fps")) {
            if (fps->IsNumber() && fps->GetFloat() > 0.f)
                movement.frameRate = fps->GetFloat();
            else
                fieldFault("fps", out.name);
        }
        readBool(m, "loop", movement.loop, out.name);
        readInt(m, "durationTo", 0, movement.durationTo, out.name);
        readEvents(m, movement, out.name);
        readBoneFrames(m, out.bones, movement, out.name);
        out.movements.push_back(std::move(movement));
    }
}

}  // namespace

std::string descriptionFileFor(const std::string& animationFile) {
    if (endsWith(animationFile, kExtension)) return animationFile;
    std::string_view leaf = leafOf(animationFile);
    size_t dot = leaf.find_last_of('.');
    // The dot is searched in the leaf only, so a dot in a folder name is not mistaken for an
    // extension. For "boss/boss_2.ExportJson" the cut is 22 - 17 + 6 = 11, which leaves
    // "boss/boss_2".
    size_t cut = animationFile.size() - leaf.size() + (dot == std::string_view::npos ? leaf.size() : dot);
    return animationFile.substr(0, cut) + kExtension;
}

std::string baseNameOf(const std::string& animationFile) {
    std::string_view leaf = leafOf(animationFile);
    // The double extension goes as one piece; cutting at the last dot would turn
    // "boss_2.armature.json" into "boss_2.armature".
    if (endsWith(leaf, kExtension))
        return std::string(leaf.substr(0, leaf.size() - std::string_view(kExtension).size()));
    size_t dot = leaf.find_last_of('.');
    return std::string(dot == std::string_view::npos ? leaf : leaf.substr(0, dot));
}

bool parse(const std::string& text, const std::string& defaultName, ArmatureData& out) {
    // Earlier content of `out` is lost even when parsing then fails.
    out = ArmatureData{};
    out.name = defaultName;
    rapidjson::Document doc;
    // Checked before parsing because RapidJSON's default parser recurses at each nesting level,
    // and very deep text could exhaust the stack.
    const bool shallow = jsonNestingWithin(text);
    if (shallow) doc.Parse(text.c_str(), text.size());
    if (!shallow || doc.HasParseError() || !doc.IsObject()) {
        ENGINE_ASSERT(false, "armature description: not a JSON object");
        log("armature description \"%s\": not a JSON object", defaultName.c_str());
        return false;
    }
    // Read before the other fields, because their faults are logged under out.name.
    if (const Json* name = member(doc, "name")) {
        if (name->IsString() && name->GetStringLength() > 0)
            out.name = name->GetString();
        else
            fieldFault("name", defaultName);
    }
    // Starts from the default size, so an absent or malformed field writes that same size back.
    Vec2 size{out.contentSize.width, out.contentSize.height};
    readVec(doc, "contentSize", size, true, out.name);
    out.contentSize = Size{size.x, size.y};
    readVec(doc, "anchorPoint", out.anchorPoint, false, out.name);
    readBones(doc, out);
    readMovements(doc, out);
    return true;
}

}  // namespace engine::armature_description
