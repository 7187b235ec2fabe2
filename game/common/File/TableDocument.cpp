#include "common/File/TableDocument.h"

#include "engine/platform/JsonLimits.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

TableLoad loadTableDocument(const std::string& fileName, rapidjson::Document& document) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) return TableLoad::Unreadable;  // missing
    if (!engine::jsonNestingWithin(text)) {
        std::string message = fileName + ": the table is nested too deeply";
        ENGINE_ASSERT(false, message.c_str());
        return TableLoad::Unreadable;
    }
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        std::string message = fileName + ": the table is not valid JSON (offset " +
                              std::to_string(document.GetErrorOffset()) + ")";
        ENGINE_ASSERT(false, message.c_str());
        return TableLoad::Unreadable;
    }
    if (!document.IsArray()) {
        std::string message = fileName + ": the table is not a JSON array";
        ENGINE_ASSERT(false, message.c_str());
        return TableLoad::NotArray;
    }
    return TableLoad::Parsed;
}
