// The catalogue of registered table ids: for each id the reader that turns the data rows of a
// parsed table into that table's row type (see JsonReaderRows.h).
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "common/File/JsonReader.h"

using TableRowsReader = void (*)(const rapidjson::Value& document, const std::string& fileName,
                                 JsonReader::RowList& rows);

// The reader of a table id, or null for an id without a row type (11, or outside 1-22).
TableRowsReader findTableRowsReader(int tableId);
// Frees rows that the reader of the same table id made, and empties the list.
void deleteTableRows(int tableId, JsonReader::RowList& rows);
