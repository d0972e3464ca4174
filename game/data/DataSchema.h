// The bindable fields of a data row class, looked up by their exact names. Each row
// class read by DataReader provides one through a static Schema().
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataColumn.h"

namespace game {

template <class T>
class DataSchema {
 public:
  DataSchema(std::string typeName, std::vector<DataColumn<T>> columns)
      : mTypeName(std::move(typeName)), mColumns(std::move(columns)) {}

  const std::string& typeName() const { return mTypeName; }
  const std::vector<DataColumn<T>>& columns() const { return mColumns; }
  // Exact, case-sensitive match; null when no field has that name.
  const DataColumn<T>* Find(const std::string& name) const {
    for (const auto& c : mColumns) {
      if (c.name() == name) return &c;
    }
    return nullptr;
  }

 private:
  std::string mTypeName;
  std::vector<DataColumn<T>> mColumns;
};

}  // namespace game
