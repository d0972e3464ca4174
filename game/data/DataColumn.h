// One bindable field of a data row class: its name as written in a table's header,
// how a cell's text is converted into it, and typed access for keyed tables.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/data/DataExtension.h"

namespace game {

template <class T>
class DataColumn {
 public:
  static DataColumn Int(std::string name, int32_t T::*member) {
    DataColumn c(std::move(name), typeid(int32_t), false);
    c.mSet = [member](T& row, const std::string& cell) { return DataExtension::TryParseInt(cell, row.*member); };
    c.mText = [member](const T& row) { return std::to_string(row.*member); };
    c.mAddress = [member](const T& row) -> const void* { return &(row.*member); };
    return c;
  }

  static DataColumn Float(std::string name, float T::*member) {
    DataColumn c(std::move(name), typeid(float), false);
    c.mSet = [member](T& row, const std::string& cell) { return DataExtension::TryParseFloat(cell, row.*member); };
    c.mText = [member](const T& row) { return std::to_string(row.*member); };
    c.mAddress = [member](const T& row) -> const void* { return &(row.*member); };
    return c;
  }

  // Texts are taken as they are.
  static DataColumn Text(std::string name, std::string T::*member) {
    DataColumn c(std::move(name), typeid(std::string), false);
    c.mSet = [member](T& row, const std::string& cell) {
      row.*member = cell;
      return true;
    };
    c.mText = [member](const T& row) { return row.*member; };
    c.mAddress = [member](const T& row) -> const void* { return &(row.*member); };
    return c;
  }

  // An enumeration, written in the table by member name (exact case; surrounding
  // blanks allowed, as for numbers).
  template <class E>
  static DataColumn Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> members) {
    DataColumn c(std::move(name), typeid(E), true);
    c.mSet = [member, members](T& row, const std::string& cell) {
      const std::string_view wanted = DataExtension::TrimBlanks(cell);
      for (const auto& [memberName, value] : members) {
        if (memberName == wanted) {
          row.*member = value;
          return true;
        }
      }
      return false;
    };
    c.mText = [member, members](const T& row) {
      for (const auto& [memberName, value] : members) {
        if (value == row.*member) return memberName;
      }
      return std::to_string(static_cast<long long>(row.*member));
    };
    c.mAddress = [member](const T& row) -> const void* { return &(row.*member); };
    return c;
  }

  const std::string& name() const { return mName; }
  bool isEnum() const { return mIsEnum; }
  // False when the cell does not convert; the row is then unchanged.
  bool Set(T& row, const std::string& cell) const { return mSet(row, cell); }
  std::string ToText(const T& row) const { return mText(row); }
  // The field of `row` when it has type K, else null.
  template <class K>
  const K* Get(const T& row) const {
    return mType == std::type_index(typeid(K)) ? static_cast<const K*>(mAddress(row)) : nullptr;
  }
  template <class K>
  bool HasType() const {
    return mType == std::type_index(typeid(K));
  }

 private:
  DataColumn(std::string name, std::type_index type, bool isEnum)
      : mName(std::move(name)), mType(type), mIsEnum(isEnum) {}

  std::string mName;
  std::type_index mType;
  bool mIsEnum;
  std::function<bool(T&, const std::string&)> mSet;
  std::function<std::string(const T&)> mText;
  std::function<const void*(const T&)> mAddress;
};

}  // namespace game
