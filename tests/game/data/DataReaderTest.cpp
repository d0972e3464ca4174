/*
 * Reads small tables through DataReader into a sample row class and checks the rows, the results
 * for bad input and the exact log messages. Text goes through ReadTable, which finds the header,
 * binds its columns to fields through the row's schema and converts each cell. The file tests add
 * the step from a table name to its bytes. The table tests then index or group finished rows by a
 * field named at run time. Severity is part of the contract: a bad cell costs a warning and a zero
 * value, while a broken table costs an error and gives null.
 */
#include "game/data/DataReader.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/QuietEngine.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

using eng::LogCapture;
using eng::LogLevel;

// White comes first and so is the zero value, which is what a belt cell that can't be read leaves
// behind.
enum class Belt { White, Yellow, Black };

// A row class with one field of each bindable kind.
struct Sample {
  // These defaults are what a row keeps where its cell is missing, empty or can't be converted.
  int32_t id = 0;
  std::string text;
  int32_t count = 0;
  float weight = 0;
  Belt belt = Belt::White;

  // The schema ties header names to members. It is a function-local static, so it is built once,
  // on the first call, and can be handed out by reference.
  static const DataSchema<Sample>& Schema() {
    using C = DataColumn<Sample>;
    // Names are matched exactly, case included: "black" is not "Black". A new enumerator needs its
    // entry here before a file can use it.
    static const DataSchema<Sample> schema(
        "Sample", {C::Int("id", &Sample::id), C::Text("text", &Sample::text), C::Int("count", &Sample::count),
                   C::Float("weight", &Sample::weight),
                   C::Enum<Belt>("belt", &Sample::belt,
                                 {{"White", Belt::White}, {"Yellow", Belt::Yellow}, {"Black", Belt::Black}})});
    return schema;
  }
};

// Parses text directly, with no file involved. The result is null when the table as a whole can't
// be used, which differs from an empty list.
std::shared_ptr<std::vector<Sample>> Read(const std::string& text) { return DataReader::ReadTable<Sample>(text, "Sample"); }

std::vector<std::string> Warnings(const LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries()) {
    if (e.level == LogLevel::Warning) out.push_back(e.text);
  }
  return out;
}

// A "*" in the first cell marks a record that counts. The first such record is the header and the
// later ones are rows. The title, the "#" record and the records starting with an empty cell or
// "x" are passed over, so seven records give two rows.
TEST(DataReader, BindsColumnsByHeaderNameInFileOrder) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  auto rows = Read(
      "Sample table\n"
      "*,id,text,count\n"
      "#,key,label,amount\n"
      "*,1,\"a,b\",3\n"
      ",9,not a row,9\n"
      "x,9,not a row either,9\n"
      "*,2,\"two\nlines\",4\n");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].id, 1);
  EXPECT_EQ((*rows)[0].text, "a,b");
  EXPECT_EQ((*rows)[0].count, 3);
  EXPECT_EQ((*rows)[1].id, 2);
  EXPECT_EQ((*rows)[1].text, "two\nlines");
  // Skipped records are normal in these files and must not be logged.
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST(DataReader, ColumnOrderFollowsTheHeaderNotTheClass) {
  auto rows = Read("*,count,id\n*,5,6\n");
  ASSERT_TRUE(rows && rows->size() == 1);
  EXPECT_EQ((*rows)[0].count, 5);
  EXPECT_EQ((*rows)[0].id, 6);
}

// Header names are case-sensitive, so "Count" is an unknown column and its 77 must not reach the
// count field. Files can therefore carry extra columns for their authors.
TEST(DataReader, UnknownAndWrongCaseHeadersAreIgnoredSilently) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  auto rows = Read("*,id,colour,Count,count\n*,1,red,77,3\n");
  ASSERT_TRUE(rows && rows->size() == 1);
  EXPECT_EQ((*rows)[0].id, 1);
  EXPECT_EQ((*rows)[0].count, 3);
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST(DataReader, MissingAndEmptyCellsLeaveZeroValues) {
  // A marked record with no values still makes a row of zeros, so there are three rows. The last
  // record has more commas than the header has columns, which is fine while those cells are empty.
  auto rows = Read("*,id,text,count,weight\n*,4\n*,,,,\n*,5,,8,,,,\n");
  ASSERT_TRUE(rows && rows->size() == 3);
  EXPECT_EQ((*rows)[0].id, 4);
  EXPECT_EQ((*rows)[0].text, "");
  EXPECT_EQ((*rows)[0].count, 0);
  EXPECT_EQ((*rows)[1].id, 0);
  EXPECT_EQ((*rows)[2].count, 8);
  EXPECT_EQ((*rows)[2].weight, 0.0f);
}

TEST(DataReader, UnconvertibleCellWarnsLeavesZeroAndReadingGoesOn) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  auto rows = Read("*,id,count,weight\n*,7,12x,1.5\n*,8,9,heavy\n");
  ASSERT_TRUE(rows && rows->size() == 2);
  EXPECT_EQ((*rows)[0].count, 0);
  EXPECT_EQ((*rows)[0].weight, 1.5f);
  EXPECT_EQ((*rows)[1].count, 9);
  EXPECT_EQ((*rows)[1].weight, 0.0f);
  // The message carries the row's id, so an author can find the cell. The texts are compared
  // whole, including the two spaces before "ID".
  EXPECT_EQ(Warnings(log), (std::vector<std::string>{" fieldinfo=count fieldinfoValue=12x  ID 7",
                                                     " fieldinfo=weight fieldinfoValue=heavy  ID 8"}));
}

TEST(DataReader, EnumCellsParseByMemberNameAndWarnWithoutId) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  auto rows = Read("*,id,belt\n*,1,Black\n*,2,Yellow\n*,3,black\n*,4,Purple\n");
  ASSERT_TRUE(rows && rows->size() == 4);
  EXPECT_EQ((*rows)[0].belt, Belt::Black);
  EXPECT_EQ((*rows)[1].belt, Belt::Yellow);
  EXPECT_EQ((*rows)[2].belt, Belt::White);
  EXPECT_EQ((*rows)[3].belt, Belt::White);
  // Unlike the number warnings, those for enum cells end after the value, without the row's id.
  EXPECT_EQ(Warnings(log), (std::vector<std::string>{" fieldinfo=belt fieldinfoValue=black",
                                                     " fieldinfo=belt fieldinfoValue=Purple"}));
}

TEST(DataReader, IntegerCellsAreStrictDecimal) {
  struct Case {
    const char* cell;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {{"42", true, 42},          {"-42", true, -42},      {"+42", true, 42},
                        {" 42\t", true, 42},       {"4 2", false, 0},       {"12x", false, 0},
                        {"0x10", false, 0},        {"1.0", false, 0},       {"2147483647", true, 2147483647},
                        {"2147483648", false, 0},  {"-", false, 0},         {"+-1", false, 0}};
  for (const Case& c : cases) {
    // A new engine and log for each case, so the warning count starts at zero every time.
    testsupport::QuietEngine quiet;
    LogCapture& log = quiet.log;
    auto rows = Read(std::string("*,id,count\n*,1,") + c.cell + "\n");
    ASSERT_TRUE(rows && rows->size() == 1) << c.cell;
    EXPECT_EQ((*rows)[0].count, c.value) << c.cell;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.ok ? 0 : 1) << c.cell;
  }
}

// The marker cell isn't counted: in "*,3,4,5" the values 3 and 4 fill id and count, and 5 lands in
// column 3 of 2. One such value rejects the whole table, including the good rows before and after
// it, since the cells may have shifted.
TEST(DataReader, ValueBeyondTheHeaderStopsLoadingWithAnError) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  EXPECT_FALSE(Read("*,id,count\n*,1,2\n*,3,4,5\n*,6,7\n"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "line 3 has the value \"5\" in column 3, beyond the header's 2 columns"));
}

TEST(DataReader, EmptyCellsBeyondTheHeaderAreFine) {
  auto rows = Read("*,id\n*,1,,,\n");
  ASSERT_TRUE(rows && rows->size() == 1);
  EXPECT_EQ((*rows)[0].id, 1);
}

// Without a "*" record no column names are known, so the result is null and not an empty list.
TEST(DataReader, TextWithoutHeaderCannotBeLoaded) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  EXPECT_FALSE(Read("id,count\n1,2\n"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no header record"));
}

TEST(DataReader, HeaderOnlyGivesAnEmptyList) {
  auto rows = Read("*,id,count\n");
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
}

// Tests that go through real files: they write a table into a temporary root and load it by name.
class DataReaderFiles : public ::testing::Test {
 protected:
  // Must stay declared before the engine: members are built in this order and destroyed in
  // reverse, so the root exists when the engine is made from it and outlives it.
  test::TempDataRoot root;
  std::unique_ptr<eng::Engine> engine = root.MakeEngine();
};

TEST_F(DataReaderFiles, LoadsFromTheDataFolder) {
  root.WriteTable("Sample", "*,id,text\r\n*,1,one\r\n*,2,two\r\n");
  auto rows = DataReader::LoadImportData<Sample>("Sample");
  ASSERT_TRUE(rows && rows->size() == 2);
  EXPECT_EQ((*rows)[1].text, "two");
}

// A missing file is a single warning, while a corrupt one is an error. Both give null, so the log
// is what tells them apart.
TEST_F(DataReaderFiles, MissingFileWarnsAndGivesNull) {
  LogCapture log;
  EXPECT_FALSE(DataReader::LoadImportData<Sample>("Nope"));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.entries()[0].text, "load data file error = Nope");
}

TEST_F(DataReaderFiles, CorruptFileLogsAnErrorAndGivesNull) {
  std::string garbage = "\x89PNG\r\n\x1A\n";
  // The bytes are the same on every run. Since 37 is odd, the sequence passes through all 256
  // values, twice in 512 steps, so '*' is bound to turn up.
  for (int i = 0; i < 512; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
  // Remove any marker so that the bytes cannot pass for a table by chance.
  for (char& c : garbage) {
    if (c == '*') c = '+';
  }
  root.WriteTable("Sample", garbage);
  LogCapture log;
  EXPECT_FALSE(DataReader::LoadImportData<Sample>("Sample"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "load data file error = Sample"));
}

TEST_F(DataReaderFiles, GetBytesGivesTheResourceBytesOrNull) {
  // The length is given because the string would otherwise end at the zero byte.
  root.WriteTable("Sample", std::string("a\0b", 3));
  // GetBytes takes the full resource path, whereas LoadImportData takes the bare name inside the
  // Data folder.
  auto bytes = DataReader::GetBytes("Data/Sample");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
  EXPECT_FALSE(DataReader::GetBytes("Data/Nope"));
}

TEST_F(DataReaderFiles, KeyedTablesLoadFromFileNames) {
  root.WriteTable("Sample", "*,id,count\n*,1,10\n*,2,10\n*,3,20\n");
  auto table = DataReader::LoadTable<int32_t, Sample>("Sample", "id");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 3u);
  auto groups = DataReader::LoadTableList<int32_t, Sample>("Sample", "count");
  // Rows 1 and 2 share the count 10 and so form one group.
  EXPECT_EQ(groups->at(10).size(), 2u);
  // For a missing file LoadTable gives null but LoadTableList gives an empty map, so code using
  // the list form needs no null check. The extra parentheses keep the macro from splitting its
  // argument at the template comma.
  EXPECT_FALSE((DataReader::LoadTable<int32_t, Sample>("Nope", "id")));
  EXPECT_TRUE((DataReader::LoadTableList<int32_t, Sample>("Nope", "id")->empty()));
}

class DataReaderTables : public ::testing::Test {
 protected:
  // Id 1 appears twice on purpose, and the count and belt values repeat, so one set of rows serves
  // both the unique index and the groups.
  std::shared_ptr<std::vector<Sample>> rows =
      Read("*,id,text,count,belt\n*,1,first,10,Black\n*,2,second,20,White\n*,1,again,10,Black\n*,3,third,10,White\n");
};

// Later rows with a known key are dropped and reported, and loading continues: four rows give
// three entries. The reported row number is the zero-based position in the list, so the second id
// 1, "again", is row 2.
TEST_F(DataReaderTables, IndexesByKeyAndTheFirstRowOfAKeyWins) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  auto table = DataReader::LoadTable<int32_t, Sample>(rows.get(), "id");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 3u);
  EXPECT_EQ(table->at(1).text, "first");
  EXPECT_EQ(DataReader::GetTableRow(table.get(), 2)->text, "second");
  EXPECT_EQ(DataReader::GetTableRow(table.get(), 9), nullptr);
  // The duplicate is reported with its key and where it is.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Duplicate key 1 in the Sample table keyed by id: row 2"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "id id Sample 2"));
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries().back().level, LogLevel::Error);
  // The bare key is logged as a separate error after the detailed message, and it has to be the
  // last entry.
  EXPECT_EQ(log.entries().back().text, "1");
}

TEST_F(DataReaderTables, KeysMayBeTextsOrEnumerations) {
  auto byText = DataReader::LoadTable<std::string, Sample>(rows.get(), "text");
  EXPECT_EQ(byText->at("third").id, 3);
  auto byBelt = DataReader::LoadTableList<Belt, Sample>(rows.get(), "belt");
  ASSERT_EQ(byBelt->at(Belt::Black).size(), 2u);
  EXPECT_EQ(byBelt->at(Belt::Black)[1].text, "again");
}

// Grouping keeps rows that an index would drop: "again" repeats id 1 and still sits between
// "first" and "third".
TEST_F(DataReaderTables, GroupsKeepFileOrder) {
  auto groups = DataReader::LoadTableList<int32_t, Sample>(rows.get(), "count");
  const std::vector<Sample>* tens = DataReader::GetTableList(groups.get(), 10);
  ASSERT_TRUE(tens);
  ASSERT_EQ(tens->size(), 3u);
  EXPECT_EQ((*tens)[0].text, "first");
  EXPECT_EQ((*tens)[1].text, "again");
  EXPECT_EQ((*tens)[2].text, "third");
  EXPECT_EQ(DataReader::GetTableList(groups.get(), 30), nullptr);
}

// An unknown key field gives an empty result in both forms. For null rows LoadTable passes the
// null on, while LoadTableList still gives an empty map.
TEST_F(DataReaderTables, MissingKeyFieldsAndNullInputs) {
  EXPECT_TRUE((DataReader::LoadTable<int32_t, Sample>(rows.get(), "nope")->empty()));
  EXPECT_TRUE((DataReader::LoadTableList<int32_t, Sample>(rows.get(), "nope")->empty()));
  EXPECT_FALSE((DataReader::LoadTable<int32_t, Sample>(nullptr, "id")));
  EXPECT_TRUE((DataReader::LoadTableList<int32_t, Sample>(nullptr, "id")->empty()));
  // The pointer needs a type, because the template can't work out the key and row types from a
  // bare nullptr.
  const std::map<int32_t, Sample>* noMap = nullptr;
  EXPECT_EQ(DataReader::GetTableRow(noMap, 1), nullptr);
  const std::map<int32_t, std::vector<Sample>>* noGroups = nullptr;
  EXPECT_EQ(DataReader::GetTableList(noGroups, 1), nullptr);
}

// The key type asked for must match the field's type. An int id isn't turned into text; the table
// stays empty and the error names the field.
TEST_F(DataReaderTables, KeyOfAnotherTypeGivesAnEmptyTableAndAnError) {
  testsupport::QuietEngine quiet;
  LogCapture& log = quiet.log;
  EXPECT_TRUE((DataReader::LoadTable<std::string, Sample>(rows.get(), "id")->empty()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Key field id of Sample"));
}

}  // namespace
}  // namespace game
