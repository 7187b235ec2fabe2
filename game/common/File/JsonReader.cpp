/*
 * Loads configuration tables into typed row lists, finds rows in them, and can rewrite a single
 * cell in a table's file. Registration parses a document, lets the reader chosen by id build the
 * rows, and records the list under its name and the id under the list. Look-ups use only those
 * lists, so a table must be registered first. Rewriting a cell parses the file afresh and leaves
 * the lists alone.
 */
#include "common/File/JsonReader.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "common/File/TableDocument.h"
#include "common/File/TableRowKinds.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

JsonReader* JsonReader::m_pInstance = nullptr;

namespace {
// Holds the parsed document of every sample table; a larger one takes more from the heap.
constexpr size_t kParseBufferBytes = 64 * 1024;
}  // namespace

JsonReader::JsonReader()
    : m_tables(new std::map<std::string, RowList*, std::less<>>()), m_parseBuffer(kParseBufferBytes) {}

JsonReader* JsonReader::GetInstance() {
    if (!m_pInstance) m_pInstance = new JsonReader();
    return m_pInstance;
}

void JsonReader::destroyInstance() {
    if (!m_pInstance) return;
    for (auto& [name, rows] : *m_pInstance->m_tables) {
        // Rows are held as baseData pointers without a virtual destructor, so the recorded id is
        // needed to free them as their real type. This must come before the list itself is
        // deleted.
        deleteTableRows(m_pInstance->m_tableIds[rows], *rows);
        delete rows;
    }
    // The map is held by plain pointer and the destructor is defaulted, so it is freed by hand
    // while the registry still exists.
    delete m_pInstance->m_tables;
    delete m_pInstance;
    m_pInstance = nullptr;
}

int JsonReader::regisiterFile(const char* fileName, int id) {
    if (!fileName) return 1;
    // A repeated name ends here before any file is read, so the existing list and pointers to its
    // rows stay valid.
    if (m_tables->find(std::string_view(fileName)) != m_tables->end()) return 1;
    std::string name(fileName);

    // Parsed in place into the reused buffer: the rows copy what they keep, so the document's
    // strings need no copies and the document goes with this call.
    std::string text;
    // The pool starts in the member buffer. It and `text` are declared before the document, so
    // they are destroyed after it, as its values point into both.
    rapidjson::MemoryPoolAllocator<> pool(m_parseBuffer.data(), m_parseBuffer.size());
    rapidjson::Document document(&pool);
    TableLoad load = loadTableDocumentInPlace(name, text, document);
    if (load == TableLoad::Unreadable) {
        engine::log("err");
        return 1;
    }
    if (load == TableLoad::NotArray) return 1;

    // The reader is sought before the list is allocated, so an unknown id leaves nothing to free.
    TableRowsReader read = findTableRowsReader(id);
    if (!read) return 1;
    auto* rows = new RowList();
    rows->reserve(document.Size());
    read(document, name, *rows);
    // Both maps must gain the list: destroyInstance() finds it through m_tables and learns its row
    // type from m_tableIds.
    m_tableIds[rows] = id;
    m_tables->emplace(std::move(name), rows);
    return 1;
}

JsonReader::RowList* JsonReader::getJsonByFileName(const char* fileName) {
    if (!fileName) return nullptr;
    auto it = m_tables->find(std::string_view(fileName));
    return it == m_tables->end() ? nullptr : it->second;
}

JsonReader::RowList* JsonReader::getJsonByFileName(std::string fileName) {
    auto it = m_tables->find(fileName);
    return it == m_tables->end() ? nullptr : it->second;
}

JsonReader::baseData* JsonReader::getDataByFileNameAndId(const char* fileName, int id) {
    RowList* rows = getJsonByFileName(fileName);
    if (!rows) return nullptr;
    // A linear scan, so with duplicate ids the earliest row wins.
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
    // Points into the document, so setting the cell below changes what the writer prints.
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
