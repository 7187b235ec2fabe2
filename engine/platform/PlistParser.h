// Reads XML property lists into engine values: dict, array, string, integer, real, true/false,
// and date and data kept as their text.
#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/Value.h"

namespace engine::plist {

// Parses the document in data[0, size). On success sets `root` to the top value (the single
// element inside <plist>, or the document's own root element) and returns true; otherwise leaves
// `root` alone, says why in `error` and returns false.
bool parse(const char* data, size_t size, Value& root, std::string& error);

}  // namespace engine::plist
