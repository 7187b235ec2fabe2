// Reads a configuration table file through the engine's file utilities (search paths first, so a
// hot-updated table wins over the shipped one) and parses it as JSON with the standard flags.
#pragma once

#include <rapidjson/document.h>

#include <string>

enum class TableLoad {
    Parsed,    // the document is a JSON array
    Unreadable,  // missing file, empty text or a parse error
    NotArray,    // parsed, but the document is not an array (reported through the assertion)
};

TableLoad loadTableDocument(const std::string& fileName, rapidjson::Document& document);
// The same, parsed in place in `text` (which receives the file and must outlive the document):
// the document's strings are not copied.
TableLoad loadTableDocumentInPlace(const std::string& fileName, std::string& text, rapidjson::Document& document);
