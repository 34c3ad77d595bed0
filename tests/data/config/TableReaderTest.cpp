// The table text format and the binding of cells to row fields.
#include <gtest/gtest.h>

#include <clocale>

#include "TableFixture.h"
#include "data/config/CsvRecordReader.h"
#include "data/config/DataReader.h"
#include "data/rows/Rarity.h"

namespace {

// Collects records until Next returns false. The cells vector is reused between calls, so each
// record is copied out before the next one overwrites it.
std::vector<std::vector<std::string>> Records(std::string_view text) {
    CsvRecordReader reader(text);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> cells;
    while (reader.Next(cells))
        records.push_back(cells);
    return records;
}

using Cells = std::vector<std::vector<std::string>>;

// One input text and the records it must split into, leading star cell included: the splitter
// treats the star as an ordinary cell, and ParseTable gives it its meaning.
struct RecordCase {
    const char* what;
    std::string text;
    Cells expected;
};

class RecordSplitTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordSplitTest, SplitsAsTheTablesAreWritten) {
    EXPECT_EQ(Records(GetParam().text), GetParam().expected) << GetParam().what;
}

// Two rules here are easy to break. A comma adds an empty cell between two others but none at the
// end of a line, so a,,b gives three cells and a,b, gives two. Inside quotes CR and LF each become
// a newline, so a CRLF there yields two, while outside quotes either one ends a record.
INSTANTIATE_TEST_SUITE_P(
    Format, RecordSplitTest,
    ::testing::Values(
        RecordCase{"quoted comma and doubled quote", "*,\"a, \"\"b\"\"\",c\n", {{"*", "a, \"b\"", "c"}}},
        RecordCase{"backslash n becomes a newline", "*,one\\ntwo\n", {{"*", "one\ntwo"}}},
        RecordCase{"quoted cell over an LF line end", "*,\"l1\nl2\",x\n", {{"*", "l1\nl2", "x"}}},
        RecordCase{
            "CR and LF inside a quoted cell count once each", "*,\"l1\r\nl2\"\r\n", {{"*", "l1\n\nl2"}}},
        RecordCase{"a comma that ends the line adds no cell", "*,a,b,\n", {{"*", "a", "b"}}},
        RecordCase{"two commas enclose an empty cell", "*,a,,b\n", {{"*", "a", "", "b"}}},
        RecordCase{"control bytes and blank lines before a record",
                   "\r\n\t\x01*,a\n\n\n*,b",
                   {{"*", "a"}, {"*", "b"}}},
        RecordCase{"CR-only line ends", "*,a\r*,b\r", {{"*", "a"}, {"*", "b"}}},
        RecordCase{"unterminated quote ends with the text", "*,\"open", {{"*", "open"}}},
        RecordCase{"text after a closing quote stays in the cell", "*,\"a\"b,c", {{"*", "ab", "c"}}}));

/// A row type for the reader tests, with a field of every cell kind.
struct TestRow {
    static constexpr std::string_view TypeName = "TestRow";
    // Ties each header name to a member, and the member's type selects the conversion. The
    // function-local static is built on first use and shared by all later calls.
    static const RowSchema<TestRow>& Schema() {
        static const RowSchema<TestRow> schema = RowSchema<TestRow>()
                                                     .Add("id", &TestRow::id)
                                                     .Add("name", &TestRow::name)
                                                     .Add("a", &TestRow::a)
                                                     .Add("b", &TestRow::b)
                                                     .Add("c", &TestRow::c)
                                                     .Add("f", &TestRow::f)
                                                     .Add("on", &TestRow::on)
                                                     .Add("rarity", &TestRow::rarity)
                                                     .Add("group", &TestRow::group);
        return schema;
    }
    std::string id;
    std::string name;
    int a = 0;
    int b = 42;  // a constructor value that an empty or bad cell must keep
    int c = 0;
    float f = 0.0f;
    bool on = false;
    // An enumeration field, so that cells holding names, numbers and lists of names can be tested.
    Rarity rarity = Rarity::Common;
    int group = 0;
};

// The first record starting with a star is the header, and whatever precedes it is notes. After
// it, a record counts as a row when its first cell is a star, so the rows with ids 2 and 3 drop
// out.
TEST(TableParseTest, NotesBeforeTheHeaderAndRowsWithoutAStarAreIgnored) {
    auto rows = DataReader::ParseTable<TestRow>(
        "note line\nmore notes,with cells\n*,id,name\n*,1,first\n,2,skipped\n"
        "comment,3,skipped\n*,4,third\n",
        "Test");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->name, "first");
    EXPECT_EQ(rows[1]->name, "third");
}

TEST(TableParseTest, EmptyCellsKeepTheConstructorValue) {
    // The cell of b is empty, so its 42 survives, while the cell after it still lands in c.
    auto rows = DataReader::ParseTable<TestRow>("*,a,b,c\n*,5,,7\n", "Test");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->a, 5);
    EXPECT_EQ(rows[0]->b, 42);
    EXPECT_EQ(rows[0]->c, 7);
}

TEST(TableParseTest, ABadNumberIsLoggedWithTheRowIdAndKeepsTheConstructorValue) {
    engine::LogCapture log;
    // Three cells are bad at once: abc for an integer, x1 for a float and Mythic for an
    // enumeration. None of them rejects the row or stops the other cells from being read.
    auto rows = DataReader::ParseTable<TestRow>("*,id,b,f,rarity\n*,row7,abc,x1,Mythic\n", "Test");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->b, 42);
    EXPECT_EQ(rows[0]->f, 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, " fieldinfo=b fieldinfoValue=abc  ID row7"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, " fieldinfo=f fieldinfoValue=x1  ID row7"), 1);
    // An enumeration cell's warning does not name the row.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, " fieldinfo=rarity fieldinfoValue=Mythic"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Mythic  ID"), 0);
}

TEST(TableParseTest, AHeaderNameWithoutAFieldIsIgnoredSilently) {
    engine::LogCapture log;
    // The unknown column still takes up its position: zzz is dropped and 3 goes to a, not one
    // column too early.
    auto rows = DataReader::ParseTable<TestRow>("*,id,unknown,a\n*,1,zzz,3\n", "Test");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->a, 3);
    EXPECT_TRUE(log.entries().empty());
}

TEST(TableParseTest, ARowWiderThanItsHeaderIsLoggedAndKept) {
    engine::LogCapture log;
    // The header names two columns. Row r1 has two filled cells beyond them, 2 and 3, and gets one
    // warning for each. Row r2 has one extra cell, since its last comma ends the line, and that
    // cell is empty.
    auto rows = DataReader::ParseTable<TestRow>("*,id,a\n*,r1,1,2,3\n*,r2,4,,\n", "Test");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->a, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ID r1"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ID r2"), 0);  // trailing empty cells are harmless
}

TEST(TableParseTest, ATableWithoutHeaderGivesNoRows) {
    engine::LogCapture log;
    // A table whose first line lacks the star has no header, just like an empty text. Both give an
    // empty list and log an error, so callers need not handle a special result.
    EXPECT_TRUE(DataReader::ParseTable<TestRow>("id,a\n1,2\n", "Test").empty());
    EXPECT_TRUE(DataReader::ParseTable<TestRow>("", "Test").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no header"), 2);
}

// One cell and its outcome. When accepted is false, one warning must be logged and holds checks
// that the field kept its initial value.
struct CellCase {
    const char* column;
    const char* cell;
    bool accepted;
    std::function<bool(const TestRow&)> holds;
};

TEST(TableParseTest, CellsConvertByFieldType) {
    // Numbers may carry outer spaces and a plus sign, but must fit the type: 99999999999 exceeds a
    // 32-bit int and is refused, not cut off. Strings keep their spaces. Booleans ignore case
    // while enumeration names do not. A list of names is combined by bits: Rare is 4, and together
    // with SuperRare it gives 12, that is 4 | 8.
    const CellCase cases[] = {
        {"a", " -12 ", true, [](const TestRow& r) { return r.a == -12; }},
        {"a", "+7", true, [](const TestRow& r) { return r.a == 7; }},
        {"a", "1.5", false, [](const TestRow& r) { return r.a == 0; }},
        {"a", "99999999999", false, [](const TestRow& r) { return r.a == 0; }},
        {"f", "1.5e2", true, [](const TestRow& r) { return r.f == 150.0f; }},
        {"f", "-0.25", true, [](const TestRow& r) { return r.f == -0.25f; }},
        {"f", "1,5", false, [](const TestRow& r) { return r.f == 0.0f; }},
        {"on", "TRUE", true, [](const TestRow& r) { return r.on; }},
        {"on", "yes", false, [](const TestRow& r) { return !r.on; }},
        {"name", "  spaced  ", true, [](const TestRow& r) { return r.name == "  spaced  "; }},
        {"rarity", "SuperRare", true, [](const TestRow& r) { return r.rarity == Rarity::SuperRare; }},
        {"rarity", " 4 ", true, [](const TestRow& r) { return r.rarity == Rarity::Rare; }},
        {"rarity", "Rare, SuperRare", true,
         [](const TestRow& r) { return static_cast<int>(r.rarity) == 12; }},
        {"rarity", "rare", false, [](const TestRow& r) { return r.rarity == Rarity::Common; }},
        {"rarity", "Mythic", false, [](const TestRow& r) { return r.rarity == Rarity::Common; }},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        // The cell is quoted so that a comma inside it, as in 1,5 or Rare, SuperRare, reaches the
        // conversion instead of starting a new cell.
        std::string text = std::string("*,id,") + c.column + "\n*,x,\"" + c.cell + "\"\n";
        auto rows = DataReader::ParseTable<TestRow>(text, "Test");
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_TRUE(c.holds(*rows[0])) << c.column << "=" << c.cell;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.accepted ? 0 : 1) << c.column << "=" << c.cell;
    }
}

TEST(TableParseTest, NumbersReadTheSameUnderACommaDecimalLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the string behind the returned pointer.
    std::string saved = previous ? previous : "C";
    // The second locale is tried when the first is not installed. A failed setlocale changes
    // nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    auto rows = DataReader::ParseTable<TestRow>("*,id,f\n*,x,2.5\n", "Test");
    // Restored before the assertions: a fatal one returns from the test and would leave the
    // process in the foreign locale.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(rows.size(), 1u);
    // A parser that follows the locale would stop at the point and read 2.
    EXPECT_EQ(rows[0]->f, 2.5f);
}

TEST(TableMapsTest, TheFirstRowOfAKeyWinsAndEveryRowStaysInTheList) {
    engine::LogCapture log;
    // The four rows are two with key k, one with an empty key and one with key m. The list keeps
    // all four, and the map gets k with a = 1 and m.
    std::optional<RowList<TestRow>> rows =
        DataReader::ParseTable<TestRow>("*,id,a\n*,k,1\n*,k,2\n*,,3\n*,m,4\n", "Test");
    auto map = DataReader::LoadTable<std::string, TestRow>(rows, "id");
    ASSERT_TRUE(map);
    EXPECT_EQ(rows->size(), 4u);
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(map->at("k")->a, 1);
    EXPECT_EQ(map->at("k"), (*rows)[0]);               // the same row object as the list's
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // the duplicate and the empty key
}

TEST(TableMapsTest, GroupsKeepFirstAppearanceAndFileOrder) {
    std::optional<RowList<TestRow>> rows =
        DataReader::ParseTable<TestRow>("*,id,group\n*,a,3\n*,b,1\n*,c,3\n*,d,2\n*,e,1\n", "Test");
    // Groups are listed in the order in which their keys first appear, not sorted: 3 comes before
    // 1 and 2.
    auto groups = DataReader::LoadTableList<int, TestRow>(rows, "group");
    std::vector<int> order;
    std::string members;
    for (const auto& [key, list] : groups) {
        order.push_back(key);
        for (const auto& row : list)
            members += row->id;
        members += "|";
    }
    // Rows a and c share group 3 although b stands between them, and they keep their file order
    // within it.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(members, "ac|be|d|");
}

TEST(TableMapsTest, AbsentListsAndUnknownKeyFields) {
    std::optional<RowList<TestRow>> absent;
    // The additional parentheses are needed because the macro would otherwise split its argument
    // at the comma in the template list.
    EXPECT_FALSE((DataReader::LoadTable<std::string, TestRow>(absent, "id")));
    EXPECT_TRUE((DataReader::LoadTableList<std::string, TestRow>(absent, "id").empty()));
    std::optional<RowList<TestRow>> rows = DataReader::ParseTable<TestRow>("*,id\n*,a\n", "Test");
    // A list that exists but lacks the key field gives an empty map, whereas an absent list gives
    // no map at all.
    auto map = DataReader::LoadTable<std::string, TestRow>(rows, "nosuchfield");
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->empty());
    // Looking up a row in an absent map gives null, so callers can pass on the result of a failed
    // load unchecked.
    EXPECT_EQ((DataReader::GetTableRow<std::string, TestRow>(std::nullopt, "a")), nullptr);
}

class TableFileTest : public TableFixture {};

TEST_F(TableFileTest, AMissingFileIsLoggedAndGivesNothing) {
    engine::LogCapture log;
    // The result is an optional: no value means the file could not be read, which differs from a
    // table that has no rows.
    EXPECT_FALSE(DataReader::LoadImportData<TestRow>("NoSuchTable"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "load data file error = NoSuchTable"), 1);
    WriteTable("Rows", "*,id\n*,a\n");
    auto rows = DataReader::LoadImportData<TestRow>("Rows");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
}

}  // namespace
