// The catalogue of registered table ids: for each id the reader that turns the data rows of a
// parsed table into that table's row type (see JsonReaderRows.h), and the deleter of those rows.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "common/File/JsonReader.h"

using TableRowsReader = void (*)(const rapidjson::Value& document, const std::string& fileName,
                                 JsonReader::RowList& rows);

// Deletes every row of a list that the reader of the same table id filled, each as its own type.
using TableRowsFree = void (*)(JsonReader::RowList& rows);

// The reader of a table id, or null for an id without a row type (11, or outside 1-22).
TableRowsReader findTableRowsReader(int tableId);
// The matching deleter, or null where findTableRowsReader gives null.
TableRowsFree findTableRowsFree(int tableId);
