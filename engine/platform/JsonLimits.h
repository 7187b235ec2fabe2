// Limits on JSON text read from files that a downloaded package can replace: the parser and
// the document's destructor recurse once per nesting level, so text nested deeper than any
// real file is refused.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonNesting = 64;

// True when no array or object in `text` lies deeper than `maxDepth` (strings are skipped).
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonNesting);

enum class JsonParse {
    Parsed,   // `document` holds the text's value
    TooDeep,  // an array or object lies deeper than the limit; `document` is left null
    Invalid,  // not JSON (empty text included); `document` is left null
};

// Parses `text` with the standard flags into `document`, refusing nesting deeper than `maxDepth`
// while it parses (no separate scan). `errorOffset`, when given, receives the offset of a parse
// error.
JsonParse parseJsonWithin(rapidjson::Document& document, std::string_view text,
                          size_t* errorOffset = nullptr, int maxDepth = kMaxJsonNesting);
// The same, parsing in place: the document's strings are not copied but point into `text`,
// which the parse changes and which must outlive the document.
JsonParse parseJsonInPlaceWithin(rapidjson::Document& document, std::string& text,
                                 size_t* errorOffset = nullptr, int maxDepth = kMaxJsonNesting);

}  // namespace engine
