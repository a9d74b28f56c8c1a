// The table dialect, the typed cell helpers and what a malformed table does.
#include <gtest/gtest.h>

#include <map>

#include "data/table/CSVReader.h"
#include "engine/core/Console.h"

namespace {

using Cells = std::map<std::string, std::string>;

// Turns the parsed rows into plain column-to-text maps, so that a case can compare a whole table
// at once. The explicit string_view picks the overload that takes text, as Read can also be given
// an optional string.
std::vector<Cells> Rows(const std::string& text) {
    std::vector<Cells> out;
    for (const auto& row : CSVReader::Read(std::string_view(text), "t")) {
        out.push_back(row.AllCells());
    }
    return out;
}

// One dialect case. `expected` holds a map per row that survives parsing: a skipped line has no
// map, an absent column has no key, and an empty cell has a key with empty text.
struct DialectCase {
    const char* name;
    std::string text;
    std::vector<Cells> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialectCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

class CsvDialect : public ::testing::TestWithParam<DialectCase> {};

TEST_P(CsvDialect, ReadsRows) {
    const auto& c = GetParam();
    EXPECT_EQ(Rows(c.text), c.expected) << c.name;
}

// Cells are split at commas before quotes are stripped: "1,2" in quotes first becomes two cells
// with one quote each, then 1 and 2. A pipe is therefore the way to get a comma into a cell. In
// the byte-order mark case the hex escape ends at the `i` of `id`; a header starting with a to f
// would be read as more hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvDialect,
    ::testing::Values(
        DialectCase{"empty text", "", {}},
        DialectCase{"header only", "a,b", {}},
        DialectCase{"header only with line end", "a,b\n", {}},
        DialectCase{"lf", "a,b\n1,2\n3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        DialectCase{"crlf", "a,b\r\n1,2\r\n", {{{"a", "1"}, {"b", "2"}}}},
        DialectCase{"lone cr", "a,b\r1,2\r3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        DialectCase{"blank lines skipped", "a\n\n1\n\n\n2\n", {{{"a", "1"}}, {{"a", "2"}}}},
        DialectCase{"empty first cell skips the row", "a,b\n,2\n3,4", {{{"a", "3"}, {"b", "4"}}}},
        DialectCase{"short row leaves columns absent", "a,b\n5", {{{"a", "5"}}}},
        DialectCase{"empty cells are kept as empty text", "a,b,c\n1,,3", {{{"a", "1"}, {"b", ""}, {"c", "3"}}}},
        DialectCase{"trailing comma adds an empty cell past the header", "a,b\n1,2,", {{{"a", "1"}, {"b", "2"}}}},
        DialectCase{"trailing comma in header makes an empty-named column", "a,\n1,2", {{{"a", "1"}, {"", "2"}}}},
        DialectCase{"cells past the header are dropped", "a\n1,2,3", {{{"a", "1"}}}},
        DialectCase{"pipe stands for a comma", "a\n\"x|y\"", {{{"a", "x,y"}}}},
        DialectCase{"all quotes at both ends go, none inside", "a\n\"\"q\"z\"\"", {{{"a", "q\"z"}}}},
        DialectCase{"a quoted comma still splits", "a,b\n\"1,2\"", {{{"a", "1"}, {"b", "2"}}}},
        DialectCase{"rightmost duplicate column wins", "a,a\n1,2", {{{"a", "2"}}}},
        DialectCase{"spaces are kept", "a, b\n 1 , 2", {{{"a", " 1 "}, {" b", " 2"}}}},
        DialectCase{"header names are not unquoted", "\"a\"\n1", {{{"\"a\"", "1"}}}},
        DialectCase{"byte-order mark before the header", "\xEF\xBB\xBFid,v\n7,8", {{{"id", "7"}, {"v", "8"}}}},
        DialectCase{"list separators stay in the cell", "r\n1_2_3@4_5_6", {{{"r", "1_2_3@4_5_6"}}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
        // "lone cr" becomes "lone_cr". Two cases whose names differ just in spaces or punctuation
        // would collide.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(CsvReader, MissingTextLogsAndGivesNoRows) {
    engine::ConsoleCapture cap;
    // An empty optional stands for text that could not be loaded, unlike the empty string in the
    // dialect cases. The caller still gets a list it can loop over.
    EXPECT_TRUE(CSVReader::Read(std::optional<std::string>{}, "tables/none").empty());
    EXPECT_TRUE(cap.Contains("[ReadData] Read data null"));
}

// A shipped table that is missing makes one line that names it, not one per layer it passes.
TEST(CsvReader, AMissingTableAssetLogsOneLine) {
    engine::ConsoleCapture cap;
    EXPECT_TRUE(CSVReader::ReadAsset("tables/no_such_table").empty());
    // ASSERT stops the test here on a wrong count, so the next line never indexes an empty list.
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_NE(cap.Lines()[0].text.find("[ReadData] Read data null: tables/no_such_table"), std::string::npos);
}

TEST(CsvReader, RowsKnowTheirTableAndFileLine) {
    auto rows = CSVReader::Read(std::string_view("a\r\n1\r\n\r\n2\n"), "tables/x");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Table(), "tables/x");
    EXPECT_EQ(rows[0].Line(), 2);
    EXPECT_EQ(rows[1].Line(), 4);
}

// Uses EXPECT because ASSERT expands to a bare return, which does not compile in a function that
// returns a value. The fallback row keeps a failed parse from indexing an empty vector.
DataRow OneRow(const std::string& text) {
    auto rows = CSVReader::Read(std::string_view(text), "tables/cells");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? DataRow() : rows[0];
}

TEST(CsvCells, NumbersAndTruthValues) {
    // The dialect keeps the spaces around 42, so the number helper has to cope with them. `b` and
    // `B` are separate columns, as names are case-sensitive, and 9000000000 does not fit in 32
    // bits.
    DataRow row = OneRow("i,n,f,l,b,B,e,x,bad,one\n 42 ,-7,2.5,9000000000,TRUE,false,,abc,1.5,1");
    int i = 0, n = 0, keep = 99;
    float f = 0;
    int64_t l = 0;
    // `B` starts true and `keep` at 99, so that a helper which writes nothing, or writes a zero,
    // shows up.
    bool b = false, B = true, one = false;
    EXPECT_TRUE(CSVReader::ParseIntField(row, "i", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(CSVReader::ParseIntField(row, "n", n));
    EXPECT_EQ(n, -7);
    EXPECT_TRUE(CSVReader::ParseFloatField(row, "f", f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_TRUE(CSVReader::ParseLongField(row, "l", l));
    EXPECT_EQ(l, 9000000000LL);
    EXPECT_TRUE(CSVReader::ParseBoolField(row, "b", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(CSVReader::ParseBoolField(row, "B", B));
    EXPECT_FALSE(B);
    // Empty cell and missing column keep the field, quietly.
    engine::ConsoleCapture cap;
    EXPECT_FALSE(CSVReader::ParseIntField(row, "e", keep));
    EXPECT_FALSE(CSVReader::ParseIntField(row, "missing", keep));
    EXPECT_EQ(keep, 99);
    // Must come before the bad cells below, which log into the same capture.
    EXPECT_TRUE(cap.Lines().empty());
    // Bad cells keep the field and name table, row and column.
    EXPECT_FALSE(CSVReader::ParseIntField(row, "x", keep));
    EXPECT_FALSE(CSVReader::ParseIntField(row, "bad", keep));  // a decimal is no integer
    EXPECT_FALSE(CSVReader::ParseBoolField(row, "one", one));  // 1 is no truth value
    EXPECT_EQ(keep, 99);
    EXPECT_FALSE(one);
    EXPECT_EQ(cap.Count("[Data] Table tables/cells, row 2, column \"x\""), 1);
    // The three lines come from `x`, `bad` and `one`; the empty and the missing cell add none.
    EXPECT_EQ(cap.Count("[Data] "), 3);
}

TEST(CsvCells, FloatRejectsWordsAndOverflowingInts) {
    // The C library's float parsing accepts "nan" and "inf", so refusing them is a rule of the
    // helper. 99999999999 is above 2147483647 and leaves the field at 4 instead of wrapping or
    // clamping.
    DataRow row = OneRow("a,b,c\nnan,inf,99999999999");
    engine::ConsoleCapture cap;
    float f = 3;
    int i = 4;
    EXPECT_FALSE(CSVReader::ParseFloatField(row, "a", f));
    EXPECT_FALSE(CSVReader::ParseFloatField(row, "b", f));
    EXPECT_FALSE(CSVReader::ParseIntField(row, "c", i));
    EXPECT_EQ(f, 3);
    EXPECT_EQ(i, 4);
}

TEST(CsvCells, StringField) {
    // The trailing comma gives `e` an empty cell, while `m` is not in the header at all.
    DataRow row = OneRow("s,e\n  a;b  ,");
    std::string s = "old", e = "old", m = "old";
    EXPECT_TRUE(CSVReader::ParseStringField(row, "s", s));
    EXPECT_EQ(s, "a,b");
    // Unlike the integer helper, an empty cell counts as a value here and overwrites the field.
    EXPECT_TRUE(CSVReader::ParseStringField(row, "e", e));
    EXPECT_EQ(e, "");
    EXPECT_FALSE(CSVReader::ParseStringField(row, "m", m));
    EXPECT_EQ(m, "old");
}

TEST(CsvCells, ListIntAppendsAndSkipsBadParts) {
    DataRow row = OneRow("l,bad\n1@2@3,4@x@@5");
    std::vector<int> list{9};
    EXPECT_TRUE(CSVReader::ParseListIntField(row, "l", list, '@'));
    // The 9 already in the list stays in front, so a caller that wants just the cell's numbers has
    // to pass an empty list.
    EXPECT_EQ(list, (std::vector<int>{9, 1, 2, 3}));
    engine::ConsoleCapture cap;
    std::vector<int> other;
    CSVReader::ParseListIntField(row, "bad", other, '@');
    EXPECT_EQ(other, (std::vector<int>{4, 5}));
    // `x` and the empty part both drop out, yet together they make one log line.
    EXPECT_EQ(cap.Count("[Data] "), 1);
}

TEST(CsvReader, IntColumnKeepsPositionsOnBadOrMissingCells) {
    auto rows = CSVReader::Read(std::string_view("price,x\n5,1\nzz,1\n7\n8,1"), "tables/prices");
    // the third row lacks nothing: "7" fills price. Remove the column from one row to test absence.
    rows[2].Erase("price");
    engine::ConsoleCapture cap;
    // The result has one entry per row, so index i still belongs to row i: "zz" and the erased
    // cell become 0 instead of closing the gap.
    EXPECT_EQ(CSVReader::ParseRowsInt(rows, "price"), (std::vector<int>{5, 0, 0, 8}));
    // Both zeros are logged. A missing column is not quiet here, as it is with ParseIntField.
    EXPECT_EQ(cap.Count("[Data] Table tables/prices"), 2);
}

} // namespace
