#include "game/data/CsvReader.h"

namespace game {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char QUOTE = '"';
constexpr char SEPARATOR = ',';
const char REPLACEMENT[] = "\xEF\xBF\xBD";

// The escape sequence backslash + 'n' written in the files stands for a line feed.
void ReplaceEscapes(std::string& line) {
  size_t at = line.find("\\n");
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(line.size());
  size_t from = 0;
  while (at != std::string::npos) {
    out.append(line, from, at - from);
    out.push_back(LF);
    from = at + 2;
    at = line.find("\\n", from);
  }
  out.append(line, from, std::string::npos);
  line.swap(out);
}

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

}  // namespace

CsvReader::CsvReader(std::string_view bytes) : mData(bytes) {
  // A byte-order mark would only ever sit in the title record; drop it.
  if (mData.substr(0, 3) == "\xEF\xBB\xBF") mPos = 3;
}

std::string CsvReader::DecodeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<char>(b0));
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte (this excludes overlong forms,
    // surrogates and values above U+10FFFF).
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    }
    if (length == 0) {
      out += REPLACEMENT;
      ++i;
      continue;
    }
    // The longest valid prefix of an ill-formed sequence becomes one replacement.
    size_t j = i + 1;
    bool ok = j < n && static_cast<unsigned char>(bytes[j]) >= lo && static_cast<unsigned char>(bytes[j]) <= hi;
    if (ok) {
      ++j;
      while (j < i + length && j < n && IsContinuation(static_cast<unsigned char>(bytes[j]))) ++j;
      ok = j == i + length;
    }
    if (ok) {
      out.append(bytes.data() + i, length);
    } else {
      out += REPLACEMENT;
    }
    i = j;
  }
  return out;
}

void CsvReader::ConsumeLineEnd() {
  if (mPos >= mData.size()) return;
  const char c = mData[mPos];
  if (c == CR) {
    ++mPos;
    if (mPos < mData.size() && mData[mPos] == LF) ++mPos;
    ++mLine;
  } else if (c == LF) {
    ++mPos;
    ++mLine;
  }
}

bool CsvReader::ReadLine(std::string& line) {
  if (mPos >= mData.size()) return false;
  size_t end = mPos;
  while (end < mData.size() && mData[end] != CR && mData[end] != LF) ++end;
  line = DecodeUtf8(mData.substr(mPos, end - mPos));
  mPos = end;
  ConsumeLineEnd();
  ReplaceEscapes(line);
  return true;
}

bool CsvReader::Next(std::vector<std::string>& fields) {
  fields.clear();
  // Control bytes before a record, blank lines included, never form records.
  while (mPos < mData.size() && static_cast<unsigned char>(mData[mPos]) < 0x20) {
    if (mData[mPos] == CR || mData[mPos] == LF) {
      ConsumeLineEnd();
    } else {
      ++mPos;
    }
  }
  mRecordLine = mLine;
  std::string line;
  if (!ReadLine(line)) return false;

  std::string field;
  bool quoted = false;
  size_t i = 0;
  for (;;) {
    if (i >= line.size()) {
      if (!quoted) break;
      // An open quoted field continues on the next line, taken as it is.
      std::string next;
      if (!ReadLine(next)) break;
      line.push_back(LF);
      line += next;
      continue;
    }
    const char c = line[i];
    if (quoted) {
      if (c == QUOTE) {
        if (i + 1 < line.size() && line[i + 1] == QUOTE) {
          field.push_back(QUOTE);
          i += 2;
          continue;
        }
        // Closing quote: the field ends here; a comma right after it is its separator.
        quoted = false;
        fields.push_back(std::move(field));
        field.clear();
        ++i;
        if (i < line.size() && line[i] == SEPARATOR) ++i;
        continue;
      }
      field.push_back(c);
      ++i;
      continue;
    }
    if (c == SEPARATOR) {
      fields.push_back(std::move(field));
      field.clear();
    } else if (c == QUOTE) {
      // Whatever was collected before an opening quote is dropped.
      field.clear();
      quoted = true;
    } else {
      field.push_back(c);
    }
    ++i;
  }
  // The text after the last separator is a field only when it is not empty, so a
  // trailing comma adds nothing (this also ends a quoted field left open at the end).
  if (!field.empty()) fields.push_back(std::move(field));
  return true;
}

std::vector<std::vector<std::string>> CsvReader::ReadAll(std::string_view bytes) {
  std::vector<std::vector<std::string>> records;
  CsvReader reader(bytes);
  std::vector<std::string> fields;
  while (reader.Next(fields)) records.push_back(fields);
  return records;
}

}  // namespace game
