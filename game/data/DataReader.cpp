/*
 * Does the untemplated part of table reading: fetching text from the engine's resources, cutting
 * it into a header and data rows, and logging problems. LoadImportData in the header calls
 * LoadDataText, then SplitTable by way of ReadTable, which converts the cells by column.
 * SplitTable pulls records from a CsvReader one at a time and keeps only marked ones; the first is
 * the header. The Log functions serve the templates, which carry on after a bad cell or duplicate
 * key.
 */
#include "game/data/DataReader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/CsvReader.h"

namespace game {
namespace {

const char DATA_FOLDER[] = "Data/";
// Both the header and the data rows carry this in their first field.
constexpr char ROW_MARKER = '*';

bool HasMarker(const std::vector<std::string>& record) {
  // The marker may stand anywhere in the first field, with other text around it.
  return !record.empty() && record.front().find(ROW_MARKER) != std::string::npos;
}

}  // namespace

std::optional<std::string> DataReader::LoadDataText(const std::string& fileName) {
  eng::Engine* engine = eng::Engine::Current();
  std::optional<std::string> text;
  if (engine) text = engine->resources().LoadText(DATA_FOLDER + fileName);
  // One warning covers both a missing resource and the lack of a running engine.
  if (!text) eng::Log::Warning("load data file error = " + fileName);
  return text;
}

// Takes the full resource path, without the "Data/" prefix, and logs nothing itself when it
// returns null.
std::optional<std::vector<uint8_t>> DataReader::GetBytes(const std::string& resourcePath) {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return std::nullopt;
  auto text = engine->resources().LoadText(resourcePath);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<DataReader::TableText> DataReader::SplitTable(std::string_view text, const std::string& fileName) {
  CsvReader reader(text);
  std::vector<std::string> record;
  // Titles, comments and descriptions may come before the header.
  bool haveHeader = false;
  while (reader.Next(record)) {
    if (HasMarker(record)) {
      haveHeader = true;
      break;
    }
  }
  if (!haveHeader) {
    eng::Log::Error("load data file error = " + fileName + ": no header record (a record whose first field holds \"*\")");
    return std::nullopt;
  }
  TableText table;
  // The marker field is dropped here and from each row, so cell i belongs to header name i.
  // Skipping one element is valid because HasMarker refuses empty records.
  table.header.assign(record.begin() + 1, record.end());

  while (reader.Next(record)) {
    // Only rows marked in their first field are data; column descriptions are not.
    if (!HasMarker(record)) continue;
    TableText::Row row;
    // Quoted fields may span lines, so this is the line where the record starts; it has to be read
    // before the next call to Next.
    row.line = reader.recordLine();
    row.cells.assign(std::make_move_iterator(record.begin() + 1), std::make_move_iterator(record.end()));
    // Surplus cells are tolerated while empty, but one with text rejects the whole table. The
    // reported column does not count the marker: with 3 header names, the first surplus cell is
    // column 4.
    for (size_t i = table.header.size(); i < row.cells.size(); ++i) {
      if (row.cells[i].empty()) continue;
      eng::Log::Error("load data file error = " + fileName + ": line " + std::to_string(row.line) + " has the value \"" +
                      row.cells[i] + "\" in column " + std::to_string(i + 1) + ", beyond the header's " +
                      std::to_string(table.header.size()) + " columns; the table is not loaded");
      return std::nullopt;
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

// The cell's field keeps its default and the row is still loaded. `id` is the row's first cell
// after the marker, whatever column that is.
void DataReader::LogBadCell(const std::string& field, const std::string& cell, bool isEnum, const std::string& id) {
  std::string text = " fieldinfo=" + field + " fieldinfoValue=" + cell;
  if (!isEnum) text += "  ID " + id;
  eng::Log::Warning(text);
}

void DataReader::LogDuplicateKey(const std::string& field, const std::string& keyName, const std::string& typeName,
                                 size_t index, const std::string& key) {
  // `index` is the zero-based place in the loaded list, not a line of the file.
  eng::Log::Error("Duplicate key " + key + " in the " + typeName + " table keyed by " + keyName + ": row " +
                  std::to_string(index) + " is left out, the first row with that key is kept");
  eng::Log::Info(field + " " + keyName + " " + typeName + " " + std::to_string(index));
  eng::Log::Error(key);
}

void DataReader::LogKeyTypeMismatch(const std::string& keyName, const std::string& typeName) {
  // Reached when the field exists with another type; a name the schema lacks also gives an empty
  // table, but without this message.
  eng::Log::Error("Key field " + keyName + " of " + typeName + " does not have the asked key type; the table is empty");
}

}  // namespace game
