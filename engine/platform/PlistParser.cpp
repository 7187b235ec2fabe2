/*
 * Turns XML property list text into a tree of Value objects. parse() lets tinyxml2 build the XML
 * tree, unwraps an optional <plist> element and hands the one top value to Reader. Reader::read
 * looks the element's name up in a table and calls the matching method; the dict and array methods
 * call read again for their children. The first failure writes the shared error string and travels
 * back up as false.
 */
#include "engine/platform/PlistParser.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine::plist {
namespace {

// Containers nested deeper than this make the document bad (the XML reader has its own limit).
constexpr int kMaxNesting = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the caller's text, so it is valid no longer than the XML document is. Null,
// which GetText() gives for an element without text, becomes an empty view.
std::string_view trimmed(const char* text) {
    std::string_view s = text ? text : "";
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text must be the number; a leading '+' is allowed.
template <class T>
bool parseWhole(std::string_view s, T& out) {
    // std::from_chars does not accept '+', so one is removed by hand; "+5" reads as 5 and "++5" is
    // refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops quietly at the first character it cannot use, so "12abc" yields 12 with no
    // error. Comparing the end pointer is what rejects it.
    return ec == std::errc() && end == s.data() + s.size();
}

class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}

    // Reads one value element of any kind.
    bool read(const tinyxml2::XMLElement* e, int depth, Value& out);

private:
    using ReadFn = bool (Reader::*)(const tinyxml2::XMLElement*, int, Value&);
    struct Kind {
        const char* name;
        ReadFn read;
    };
    static const Kind kKinds[];

    bool fail(const char* a, const char* b, const char* c, const tinyxml2::XMLElement* e) {
        _error = std::string(a) + b + c + " at line " + std::to_string(e->GetLineNum());
        return false;
    }

    bool readDict(const tinyxml2::XMLElement* e, int depth, Value& out) {
        // The top value has depth 0, so 64 containers inside one another (depths 0 to 63) are
        // accepted and the 65th is refused. The check comes before any child is read, which bounds
        // the recursion.
        if (depth >= kMaxNesting) return fail("nesting too deep in <", "dict", ">", e);
        ValueMap map;
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0)
                return fail("<", k->Name(), "> where a <key> belongs", k);
            // Keys and values are siblings in the XML, so the value is whatever element follows
            // the key.
            const auto* v = k->NextSiblingElement();
            if (!v) return fail("<key>", k->GetText() ? k->GetText() : "", " has no value", k);
            Value item;
            if (!read(v, depth + 1, item)) return false;
            // A repeated key keeps its last value, and an empty <key> is stored under the empty
            // string.
            map.insert_or_assign(k->GetText() ? k->GetText() : "", std::move(item));
            // Moves onto the value, so that the loop's own step lands on the next key.
            k = v;
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const tinyxml2::XMLElement* e, int depth, Value& out) {
        if (depth >= kMaxNesting) return fail("nesting too deep in <", "array", ">", e);
        ValueVector items;
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value item;
            if (!read(c, depth + 1, item)) return false;
            items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        return true;
    }

    bool readText(const tinyxml2::XMLElement* e, int, Value& out) {
        // An empty element gives an empty string, not a null value.
        out = Value(e->GetText() ? e->GetText() : "");
        return true;
    }

    // Base64 with its line breaks and indentation removed.
    bool readData(const tinyxml2::XMLElement* e, int, Value& out) {
        std::string text;
        for (const char* p = e->GetText() ? e->GetText() : ""; *p; ++p) {
            if (!isSpace(*p)) text.push_back(*p);
        }
        // The text is stored still encoded; nothing here decodes it.
        out = Value(std::move(text));
        return true;
    }

    bool readInteger(const tinyxml2::XMLElement* e, int, Value& out) {
        long long v = 0;
        // An empty element or a number beyond long long fails here. One that merely exceeds int
        // passes: 3000000000 becomes the double 3000000000.0.
        if (!parseWhole(trimmed(e->GetText()), v))
            return fail("bad <integer> \"", e->GetText() ? e->GetText() : "", "\"", e);
        // Values beyond int keep their magnitude as a real.
        out = (v >= INT_MIN && v <= INT_MAX) ? Value(static_cast<int>(v))
                                             : Value(static_cast<double>(v));
        return true;
    }

    bool readReal(const tinyxml2::XMLElement* e, int, Value& out) {
        double v = 0.0;
        if (!parseWhole(trimmed(e->GetText()), v))
            return fail("bad <real> \"", e->GetText() ? e->GetText() : "", "\"", e);
        out = Value(v);
        return true;
    }

    bool readTrue(const tinyxml2::XMLElement*, int, Value& out) {
        out = Value(true);
        return true;
    }

    bool readFalse(const tinyxml2::XMLElement*, int, Value& out) {
        out = Value(false);
        return true;
    }

    std::string& _error;
};

// read() finds its methods through this table alone, so a new element kind needs an entry here as
// well as a method.
const Reader::Kind Reader::kKinds[] = {
    {"dict", &Reader::readDict},       {"array", &Reader::readArray}, {"string", &Reader::readText},
    {"integer", &Reader::readInteger}, {"real", &Reader::readReal},   {"true", &Reader::readTrue},
    {"false", &Reader::readFalse},     {"date", &Reader::readText},   {"data", &Reader::readData},
};

// Names are compared exactly, including case, and an unlisted element fails the whole document.
bool Reader::read(const tinyxml2::XMLElement* e, int depth, Value& out) {
    const char* name = e->Name();
    for (const Kind& k : kKinds) {
        if (std::strcmp(name, k.name) == 0) return (this->*k.read)(e, depth, out);
    }
    return fail("unknown element <", name, ">", e);
}

}  // namespace

bool parse(const char* data, size_t size, Value& root, std::string& error) {
    if (data == nullptr || size == 0) {
        error = "empty document";
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        error = doc.ErrorStr() ? doc.ErrorStr() : "not XML";
        return false;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (top && std::strcmp(top->Name(), "plist") == 0) {
        // Rejects both an empty <plist> and one with a second element after the first.
        const tinyxml2::XMLElement* inner = top->FirstChildElement();
        if (!inner || inner->NextSiblingElement()) {
            error = "<plist> must hold exactly one value";
            return false;
        }
        top = inner;
    }
    if (!top) {
        error = "no root element";
        return false;
    }
    // Filled separately and moved out at the end, so a failure halfway leaves the caller's root
    // untouched.
    Value value;
    if (!Reader(error).read(top, 0, value)) return false;
    root = std::move(value);
    return true;
}

}  // namespace engine::plist
