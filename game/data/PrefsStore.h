// Checked reads of saved values for the progress store: a value of the wrong kind or
// outside its range is a damaged save, so it is logged and its default used instead.
#pragma once
#include <climits>
#include <string>
#include <vector>

namespace game {

class PrefsStore {
 public:
  // The stored integer, or `defaultValue` when absent, of another kind or stored outside min..max.
  static int ReadInt(const std::string& key, int defaultValue, int min = INT_MIN, int max = INT_MAX);
  // True only for a stored 1; `defaultValue` when absent or of another kind.
  static bool ReadBool(const std::string& key, bool defaultValue);
  // The stored text; empty when absent or of another kind.
  static std::string ReadText(const std::string& key);
  // A comma-joined integer list; empty when absent, empty or of another kind.
  static std::vector<int> ReadIntList(const std::string& key);
  // A boolean array of exactly `length` elements (missing ones false, extra ones cut).
  static std::vector<bool> ReadBoolArr(const std::string& key, int length);

 private:
  // False (and a warning) when the key holds a value of a kind other than `kind`.
  template <class T>
  static bool HoldsKind(const std::string& key, const char* kindName, const std::string& fallback);
};

}  // namespace game
