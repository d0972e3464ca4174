// Small helpers on lists: switching a list of nodes (or of components' nodes) on or
// off, finding an element, and joining elements into one text.
#pragma once
#include <charconv>
#include <string>
#include <type_traits>

#include "engine/core/Node.h"

namespace game {

class IListExtension {
 public:
  // Sets every node of the list active or inactive; null entries are skipped.
  template <class List>
  static void Active(const List& nodes, bool active) {
    for (eng::Node* node : nodes) {
      if (node) node->SetActive(active);
    }
  }

  // The same for the node of every component of the list.
  template <class List>
  static void ActiveGOs(const List& components, bool active) {
    for (const auto* component : components) {
      if (component && component->node()) component->node()->SetActive(active);
    }
  }

  // Index of the first element equal to x, or -1.
  template <class List, class X>
  static int GetIndex(const List& list, const X& x) {
    int i = 0;
    for (const auto& element : list) {
      if (element == x) return i;
      ++i;
    }
    return -1;
  }

  template <class List, class X>
  static bool HasElement(const List& list, const X& x) {
    return GetIndex(list, x) >= 0;
  }

  // The elements' texts joined with `separator`; empty for an empty list. Numbers
  // are written in decimal (floats in their shortest exact form), texts as they are.
  template <class List>
  static std::string Jion(const List& list, const std::string& separator) {
    std::string out;
    bool first = true;
    for (const auto& element : list) {
      if (!first) out += separator;
      first = false;
      out += ToText(element);
    }
    return out;
  }

  template <class V>
  static std::string ToText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
      return value ? "1" : "0";
    } else if constexpr (std::is_integral_v<V>) {
      return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
      char buffer[64];
      auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
      return ec == std::errc() ? std::string(buffer, ptr) : std::string();
    } else {
      return std::string(value);
    }
  }
};

}  // namespace game
