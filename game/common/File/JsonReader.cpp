#include "common/File/JsonReader.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "common/File/TableDocument.h"
#include "common/File/TableRowKinds.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

JsonReader* JsonReader::m_pInstance = nullptr;

JsonReader::JsonReader() : m_tables(new std::map<std::string, RowList*>()) {}

JsonReader* JsonReader::GetInstance() {
    if (!m_pInstance) m_pInstance = new JsonReader();
    return m_pInstance;
}

int JsonReader::regisiterFile(const char* fileName, int id) {
    if (!fileName) return 1;
    std::string name(fileName);
    if (m_tables->count(name)) return 1;

    rapidjson::Document document;
    TableLoad load = loadTableDocument(name, document);
    if (load == TableLoad::Unreadable) {
        engine::log("err");
        return 1;
    }
    if (load == TableLoad::NotArray) return 1;

    TableRowsReader read = findTableRowsReader(id);
    if (!read) return 1;
    auto* rows = new RowList();
    read(document, name, *rows);
    m_tables->emplace(std::move(name), rows);
    return 1;
}

JsonReader::RowList* JsonReader::getJsonByFileName(const char* fileName) {
    if (!fileName) return nullptr;
    auto it = m_tables->find(fileName);
    return it == m_tables->end() ? nullptr : it->second;
}

JsonReader::RowList* JsonReader::getJsonByFileName(std::string fileName) {
    return getJsonByFileName(fileName.c_str());
}

JsonReader::baseData* JsonReader::getDataByFileNameAndId(const char* fileName, int id) {
    RowList* rows = getJsonByFileName(fileName);
    if (!rows) return nullptr;
    for (baseData* row : *rows) {
        if (row->id == id) return row;
    }
    return nullptr;
}

int JsonReader::replaceStr(std::string fileName, int column, int row, std::string text) {
    ENGINE_ASSERT(getJsonByFileName(fileName) != nullptr, "not find");

    rapidjson::Document document;
    TableLoad load = loadTableDocument(fileName, document);
    if (load == TableLoad::Unreadable) {
        engine::log("err");
        return 1;
    }
    if (load == TableLoad::NotArray) return 1;

    // The indexes come from the caller: a cell outside the table is reported and nothing is
    // written, rather than indexing past the document.
    bool rowExists = row >= 0 && static_cast<rapidjson::SizeType>(row) < document.Size() &&
                     document[static_cast<rapidjson::SizeType>(row)].IsArray();
    rapidjson::Value* cells = rowExists ? &document[static_cast<rapidjson::SizeType>(row)] : nullptr;
    bool cellExists = cells && column >= 0 && static_cast<rapidjson::SizeType>(column) < cells->Size();
    ENGINE_ASSERT(cellExists, "replaceStr: no such cell in the table");
    if (!cellExists) return 1;
    (*cells)[static_cast<rapidjson::SizeType>(column)].SetString(
        text.c_str(), static_cast<rapidjson::SizeType>(text.size()), document.GetAllocator());

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::string json(buffer.GetString(), buffer.GetSize());
    engine::FileUtils::getInstance()->writeStringToFile(json, fileName);
    engine::log("%s", json.c_str());
    return 1;
}
