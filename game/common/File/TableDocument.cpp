/*
 * Loads a table file as text, parses it within the engine's limits and accepts it only if its top
 * level is an array. The two loaders differ in where the text lives: one drops it after parsing,
 * the other leaves it with the caller. Both hand the parse outcome to one check, which words the
 * report and picks the result. Rows should be read only after Parsed.
 */
#include "common/File/TableDocument.h"

#include "engine/platform/JsonLimits.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Reports what the parse found and whether the document is a table.
TableLoad checkParsed(const std::string& fileName, engine::JsonParse parsed, size_t errorOffset,
                      const rapidjson::Document& document) {
    switch (parsed) {
        case engine::JsonParse::Parsed: break;
        case engine::JsonParse::TooDeep: {
            std::string message = fileName + ": the table is nested too deeply";
            ENGINE_ASSERT(false, message.c_str());
            return TableLoad::Unreadable;
        }
        case engine::JsonParse::Invalid: {
            std::string message =
                fileName + ": the table is not valid JSON (offset " + std::to_string(errorOffset) + ")";
            ENGINE_ASSERT(false, message.c_str());
            return TableLoad::Unreadable;
        }
    }
    // Reached only after a successful parse, so an object at the top level gives NotArray, not
    // Unreadable.
    if (!document.IsArray()) {
        std::string message = fileName + ": the table is not a JSON array";
        ENGINE_ASSERT(false, message.c_str());
        return TableLoad::NotArray;
    }
    return TableLoad::Parsed;
}

}  // namespace

TableLoad loadTableDocument(const std::string& fileName, rapidjson::Document& document) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    // Returns before parsing and without an assertion, leaving the document as it was.
    if (text.empty()) return TableLoad::Unreadable;  // missing
    size_t errorOffset = 0;
    const engine::JsonParse parsed = engine::parseJsonWithin(document, text, &errorOffset);
    return checkParsed(fileName, parsed, errorOffset, document);
}

TableLoad loadTableDocumentInPlace(const std::string& fileName, std::string& text, rapidjson::Document& document) {
    // Overwrites the caller's text, so no document parsed in place from it earlier may still be in
    // use.
    text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) return TableLoad::Unreadable;  // missing
    size_t errorOffset = 0;
    const engine::JsonParse parsed = engine::parseJsonInPlaceWithin(document, text, &errorOffset);
    return checkParsed(fileName, parsed, errorOffset, document);
}
