// Splits the text of a data file into records of fields: CR or LF line ends,
// control bytes skipped before a record, "\n" escapes, quoted fields with doubled
// quotes that may span lines, and no empty field after a trailing comma.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CsvReader {
 public:
  // Reads from `bytes`, which must outlive the reader.
  explicit CsvReader(std::string_view bytes);

  // The next record's fields; false (and `fields` emptied) at the end of the text.
  bool Next(std::vector<std::string>& fields);
  // 1-based line on which the record last returned by Next starts.
  int recordLine() const { return mRecordLine; }

  static std::vector<std::vector<std::string>> ReadAll(std::string_view bytes);

  // `bytes` as valid UTF-8: each ill-formed sequence becomes U+FFFD.
  static std::string DecodeUtf8(std::string_view bytes);

 private:
  // The next line up to (not including) its CR, LF or CR LF, which is consumed.
  // False when no bytes are left.
  bool ReadLine(std::string& line);
  void ConsumeLineEnd();

  std::string_view mData;
  size_t mPos = 0;
  int mLine = 1;
  int mRecordLine = 0;
};

}  // namespace game
