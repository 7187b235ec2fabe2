#include "common/File/TableDocument.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

TableLoad loadTableDocument(const std::string& fileName, rapidjson::Document& document) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) return TableLoad::Unreadable;
    if (!document.IsArray()) {
        std::string message = fileName + ": the table is not a JSON array";
        ENGINE_ASSERT(false, message.c_str());
        return TableLoad::NotArray;
    }
    return TableLoad::Parsed;
}
