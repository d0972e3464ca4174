/*
 * Feeds CSV text to CsvReader and compares what comes out with records written by hand. One table
 * of cases runs whole inputs through ReadAll and covers quoting, line ends, blank lines and stray
 * bytes. A second table runs byte sequences through DecodeUtf8 by itself, so a decoding failure
 * can be told from a splitting failure. The last test pulls records one at a time with Next and
 * reads recordLine after each success, the order that ties a line number to its record.
 */
#include "game/data/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Records = std::vector<std::vector<std::string>>;

// The name becomes the suffix of the generated test name, so it must be unique in the suite and
// made of letters and digits.
struct GrammarCase {
  const char* name;
  std::string input;
  Records expected;
};

class CsvGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(CsvGrammar, SplitsRecords) {
  const GrammarCase& c = GetParam();
  EXPECT_EQ(CsvReader::ReadAll(c.input), c.expected);
}

// A comma ends a field and doesn't open another at the end of a record: "*,1,2," gives three
// fields and a lone comma gives one empty field. A quoted empty field at the end is kept, since
// the quotes themselves make it a field. A record without content yields nothing, so "\r\n\n\r"
// gives no records at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvGrammar,
    ::testing::Values(
        GrammarCase{"QuotedComma", "*,1,\"a,b\",3", {{"*", "1", "a,b", "3"}}},
        GrammarCase{"DoubledQuote", "*,\"say \"\"hi\"\"\",x", {{"*", "say \"hi\"", "x"}}},
        GrammarCase{"OnlyDoubledQuotes", "\"\"\"\"\"\"", {{"\"\""}}},
        GrammarCase{"MultiLineQuoted", "*,\"line one\nline two\",z\n*,next", {{"*", "line one\nline two", "z"}, {"*", "next"}}},
        GrammarCase{"MultiLineQuotedCrLf", "*,\"a\r\nb\",c\r\n", {{"*", "a\nb", "c"}}},
        GrammarCase{"MultiLineKeepsBlankLineAndLeadingTab", "\"a\n\n\tb\"", {{"a\n\n\tb"}}},
        GrammarCase{"EscapeBecomesLineFeed", "*,a\\nb,c", {{"*", "a\nb", "c"}}},
        GrammarCase{"EscapeInsideQuotesAndContinuation", "\"x\\ny\nz\\nw\"", {{"x\ny\nz\nw"}}},
        GrammarCase{"TrailingCommaAddsNoField", "*,1,2,", {{"*", "1", "2"}}},
        GrammarCase{"EmptyMiddleFieldKept", "a,,b", {{"a", "", "b"}}},
        GrammarCase{"QuotedEmptyFieldKept", "a,\"\"", {{"a", ""}}},
        GrammarCase{"LoneComma", ",", {{""}}},
        GrammarCase{"BlankLinesAndCrLf", "a,b\r\n\r\n\r\nc,d\r\n\r\n", {{"a", "b"}, {"c", "d"}}},
        GrammarCase{"CrOnlyLineEnds", "a\rb\r", {{"a"}, {"b"}}},
        GrammarCase{"ControlBytesSkippedAtRecordStart", "\t\x01\x1F" "a,b\n\t\tc", {{"a", "b"}, {"c"}}},
        GrammarCase{"TabInsideRecordKept", "a\tb,c", {{"a\tb", "c"}}},
        GrammarCase{"TextBeforeOpeningQuoteDropped", "ab\"cd\",e", {{"cd", "e"}}},
        GrammarCase{"TextAfterClosingQuoteStartsNextField", "\"ab\"cd,e", {{"ab", "cd", "e"}}},
        GrammarCase{"QuoteClosedAtLineEnd", "x,\"ab\"\ny", {{"x", "ab"}, {"y"}}},
        GrammarCase{"UnterminatedQuoteAtEnd", "a,\"bc", {{"a", "bc"}}},
        GrammarCase{"SpacesKept", " a , b ", {{" a ", " b "}}},
        GrammarCase{"EmptyInput", "", {}},
        GrammarCase{"OnlyBlankLines", "\r\n\n\r", {}},
        GrammarCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFtitle\n*,x", {{"title"}, {"*", "x"}}},
        GrammarCase{"Utf8Kept", "caf\xC3\xA9,\xE5\xBF\x8D", {{"caf\xC3\xA9", "\xE5\xBF\x8D"}}},
        GrammarCase{"InvalidUtf8Replaced", "a\xFF" "b", {{"a\xEF\xBF\xBD" "b"}}}),
    [](const ::testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

struct Utf8Case {
  std::string input;
  std::string expected;
};

class CsvUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(CsvUtf8, ReplacesEachIllFormedSequenceOnce) {
  EXPECT_EQ(CsvReader::DecodeUtf8(GetParam().input), GetParam().expected);
}

// U+FFFD, the replacement character, in UTF-8. The cases below join copies of it to say how many
// marks they expect.
const std::string FFFD = "\xEF\xBF\xBD";

// The number of marks depends on how far a sequence was still well formed. E2 82 is a good start
// cut short by "x", so the two bytes share one mark. C0 can't begin any sequence and AF can't
// stand alone, so they get one each. A0 isn't allowed after ED, which leaves three separate bad
// bytes and three marks.
INSTANTIATE_TEST_SUITE_P(Cases, CsvUtf8,
                         ::testing::Values(Utf8Case{"\xE2\x82\xAC", "\xE2\x82\xAC"},        // complete euro sign
                                           Utf8Case{"\xE2\x82" "x", FFFD + "x"},             // truncated: one mark
                                           Utf8Case{"\xC0\xAF", FFFD + FFFD},                // overlong lead byte
                                           Utf8Case{"\xED\xA0\x80", FFFD + FFFD + FFFD},     // surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},  // above U+10FFFF
                                           Utf8Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four-byte emoji
                                           Utf8Case{"\xF0\x9F\x98", FFFD}));

TEST(CsvReader, ReportsTheLineEachRecordStartsOn) {
  CsvReader reader("title\r\n\r\n*,\"two\nlines\"\n\n*,last");
  std::vector<std::string> fields;
  std::vector<int> lines;
  while (reader.Next(fields)) lines.push_back(reader.recordLine());
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 6}));
  // The call to Next that finds no more records also clears the vector, so the last record doesn't
  // linger in it.
  EXPECT_TRUE(fields.empty());
}

}  // namespace
}  // namespace game
