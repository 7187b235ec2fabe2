// Limits on JSON text read from files that a downloaded package can replace: the parser and
// the document's destructor recurse once per nesting level, so text nested deeper than any
// real file is refused before it is parsed.
#pragma once

#include <string_view>

namespace engine {

inline constexpr int kMaxJsonNesting = 64;

// True when no array or object in `text` lies deeper than `maxDepth` (strings are skipped).
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonNesting);

}  // namespace engine
