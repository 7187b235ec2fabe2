/*
 * Parses JSON into a rapidjson document under a cap on nesting, and can also test a text's nesting
 * without building anything. Both parse functions wrap the text in a stream and share parseStream,
 * which puts a depth-counting handler between the reader and the document. When the handler
 * refuses a container, the reader stops with an error, and the handler's flag then tells that
 * refusal from a syntax error.
 */
#include "engine/platform/JsonLimits.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {

bool jsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // If the backslash is the last byte, this steps past the end and the loop simply
                // finishes.
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // Siblings reuse a level: with a limit of 2, "[[1],[2]]" passes, while "[[[" fails
                // at the third bracket.
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                // Stray closers must not push the count below zero, or "]]]" would buy three extra
                // levels for the brackets after it.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

namespace {

// Hands every parse event on to the document and stops the parser at the first array or object
// that opens deeper than the limit, before the parser recurses into it.
class DepthLimitedHandler {
public:
    DepthLimitedHandler(rapidjson::Document& document, int maxDepth) : _document(document), _maxDepth(maxDepth) {}

    bool tooDeep() const { return _tooDeep; }

    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned i) { return _document.Uint(i); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t i) { return _document.Uint64(i); }
    bool Double(double d) { return _document.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _document.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return _document.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _document.Key(s, n, copy); }
    // open() runs first, so the document never receives the start of a refused container.
    bool StartObject() { return open() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        // Cannot go below zero, because the reader reports an end just for a container whose start
        // was accepted.
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return open() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document.EndArray(elements);
    }

private:
    bool open() {
        if (++_depth <= _maxDepth) return true;
        _tooDeep = true;
        return false;
    }

    rapidjson::Document& _document;
    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

template <unsigned kFlags, class Stream>
JsonParse parseStream(rapidjson::Document& document, Stream& stream, size_t* errorOffset, int maxDepth) {
    DepthLimitedHandler handler(document, maxDepth);
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document&) {
        rapidjson::Reader reader;
        result = reader.Parse<kFlags>(stream, handler);
        return !result.IsError();
    };
    // Populate assigns the document when the generator succeeds and otherwise leaves it alone, so
    // the old value has to be cleared here for a failed parse to end in null.
    document.SetNull();
    document.Populate(generate);
    if (!result.IsError()) return JsonParse::Parsed;
    if (errorOffset) *errorOffset = result.Offset();
    // A handler that returns false surfaces as an ordinary parse error, hence the separate flag.
    return handler.tooDeep() ? JsonParse::TooDeep : JsonParse::Invalid;
}

}  // namespace

JsonParse parseJsonWithin(rapidjson::Document& document, std::string_view text, size_t* errorOffset,
                          int maxDepth) {
    // As Document::Parse reads it: a leading byte-order mark is skipped.
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    return parseStream<rapidjson::kParseDefaultFlags>(document, stream, errorOffset, maxDepth);
}

JsonParse parseJsonInPlaceWithin(rapidjson::Document& document, std::string& text, size_t* errorOffset,
                                 int maxDepth) {
    // The copying parse skips a byte-order mark; so does this one. Both stop at a NUL byte.
    const size_t start = std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // This stream needs writable text with a terminating NUL, which std::string's data() provides.
    rapidjson::InsituStringStream stream(text.data() + start);
    JsonParse parsed = parseStream<rapidjson::kParseInsituFlag>(document, stream, errorOffset, maxDepth);
    // The stream counts from the byte after the mark: an error at its offset 5 is reported as 8
    // when a three-byte mark was skipped.
    if (parsed != JsonParse::Parsed && errorOffset) *errorOffset += start;
    return parsed;
}

}  // namespace engine
