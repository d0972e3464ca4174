// Reads the game's CSV data tables into lists of row objects, binding each column to
// the row class field named in the table's header, and indexes such lists by a key
// field. Row classes provide their bindable fields through a static Schema().
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataSchema.h"

namespace game {

class DataReader {
 public:
  // A table's records after the header, already split into cells (row markers dropped).
  struct TableText {
    std::vector<std::string> header;
    struct Row {
      int line = 0;
      std::vector<std::string> cells;
    };
    std::vector<Row> rows;
  };

  // The rows of the text resource "Data/" + fileName in file order; null when the
  // resource is missing (warned) or the file cannot be read as a table (error).
  template <class T>
  static std::shared_ptr<std::vector<T>> LoadImportData(const std::string& fileName) {
    auto text = LoadDataText(fileName);
    if (!text) return nullptr;
    return ReadTable<T>(*text, fileName);
  }

  // The same from a table's text; `fileName` names the table in the log.
  template <class T>
  static std::shared_ptr<std::vector<T>> ReadTable(std::string_view text, const std::string& fileName) {
    auto table = SplitTable(text, fileName);
    if (!table) return nullptr;
    const DataSchema<T>& schema = T::Schema();
    std::vector<const DataColumn<T>*> bound;
    bound.reserve(table->header.size());
    for (const auto& name : table->header) bound.push_back(schema.Find(name));

    auto rows = std::make_shared<std::vector<T>>();
    rows->reserve(table->rows.size());
    for (const auto& r : table->rows) {
      T row{};
      const size_t n = std::min(r.cells.size(), bound.size());
      for (size_t i = 0; i < n; ++i) {
        const DataColumn<T>* column = bound[i];
        const std::string& cell = r.cells[i];
        if (!column || cell.empty()) continue;
        if (!column->Set(row, cell)) LogBadCell(column->name(), cell, column->isEnum(), r.cells.front());
      }
      rows->push_back(std::move(row));
    }
    return rows;
  }

  // Rows by the value of their field `keyName`; the first row of a key wins and the
  // others are logged. Null for a null list; empty when T has no such field (or it
  // is not of type K).
  template <class K, class T>
  static std::shared_ptr<std::map<K, T>> LoadTable(const std::vector<T>* list, const std::string& keyName) {
    if (!list) return nullptr;
    auto map = std::make_shared<std::map<K, T>>();
    const DataColumn<T>* column = KeyColumn<K, T>(keyName);
    if (!column) return map;
    for (size_t i = 0; i < list->size(); ++i) {
      const T& row = (*list)[i];
      if (!map->emplace(*column->template Get<K>(row), row).second) {
        LogDuplicateKey(column->name(), keyName, T::Schema().typeName(), i, column->ToText(row));
      }
    }
    return map;
  }
  template <class K, class T>
  static std::shared_ptr<std::map<K, T>> LoadTable(const std::string& fileName, const std::string& keyName) {
    auto list = LoadImportData<T>(fileName);
    return LoadTable<K, T>(list.get(), keyName);
  }

  // Rows grouped by the value of their field `keyName`, file order within a group.
  // Never null: a null list or a missing key field gives an empty map.
  template <class K, class T>
  static std::shared_ptr<std::map<K, std::vector<T>>> LoadTableList(const std::vector<T>* list,
                                                                     const std::string& keyName) {
    auto map = std::make_shared<std::map<K, std::vector<T>>>();
    const DataColumn<T>* column = list ? KeyColumn<K, T>(keyName) : nullptr;
    if (!column) return map;
    for (const T& row : *list) (*map)[*column->template Get<K>(row)].push_back(row);
    return map;
  }
  template <class K, class T>
  static std::shared_ptr<std::map<K, std::vector<T>>> LoadTableList(const std::string& fileName,
                                                                     const std::string& keyName) {
    auto list = LoadImportData<T>(fileName);
    return LoadTableList<K, T>(list.get(), keyName);
  }

  // Null for a null map or a missing key.
  template <class K, class T>
  static const T* GetTableRow(const std::map<K, T>* map, const K& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
  }
  template <class K, class T>
  static const std::vector<T>* GetTableList(const std::map<K, std::vector<T>>* map, const K& key) {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
  }

  // The bytes of the text resource at `resourcePath`; null when there is none.
  static std::optional<std::vector<uint8_t>> GetBytes(const std::string& resourcePath);

  // The text of "Data/" + fileName; null, with the warning "load data file error = "
  // + fileName, when it is missing.
  static std::optional<std::string> LoadDataText(const std::string& fileName);
  // Header names and data rows of a table; null (logged) when it has no header or a
  // row has a value beyond the header's last column.
  static std::optional<TableText> SplitTable(std::string_view text, const std::string& fileName);

 private:
  template <class K, class T>
  static const DataColumn<T>* KeyColumn(const std::string& keyName) {
    const DataColumn<T>* column = T::Schema().Find(keyName);
    if (column && !column->template HasType<K>()) {
      LogKeyTypeMismatch(keyName, T::Schema().typeName());
      return nullptr;
    }
    return column;
  }

  static void LogBadCell(const std::string& field, const std::string& cell, bool isEnum, const std::string& id);
  static void LogDuplicateKey(const std::string& field, const std::string& keyName, const std::string& typeName,
                              size_t index, const std::string& key);
  static void LogKeyTypeMismatch(const std::string& keyName, const std::string& typeName);
};

}  // namespace game
