// Item triples, the single-item cell and the two ways rows are grouped into records.
#include <gtest/gtest.h>

#include "data/items/BaseItemData.h"
#include "data/table/CSVReader.h"
#include "engine/core/Console.h"

namespace {

// A multi-row record that remembers what it was given.
class Probe : public BaseItemData {
public:
    // Counts full parses apart from added rows, so a test can tell a record built from its own row
    // from a filler that only had rows added later.
    int parsed = 0;
    std::vector<std::string> added;
    // The base parse runs first, so id, quantity and type are still read from the row and the
    // counter is only an extra.
    void ParseData(const DataRow& row) override {
        BaseItemData::ParseData(row);
        ++parsed;
    }
    // A missing "v" column is stored as an empty string, so the list still has one entry per call
    // and keeps the call order.
    void AddData(const DataRow& row) override {
        const std::string* v = row.Find("v");
        added.push_back(v ? *v : "");
    }
};

// The name passed here is the one that log lines carry, which the row checks below match on.
std::vector<DataRow> Table(const std::string& text) { return CSVReader::Read(std::string_view(text), "tables/probe"); }

TEST(BaseItemData, ParsesTheTripleAndKeepsFieldsOnBadCells) {
    auto rows = Table("id,quantity,type\n3,50,9\nx,7,y");
    BaseItemData a;
    a.ParseData(rows[0]);
    EXPECT_EQ(a.Id(), 3);
    EXPECT_EQ(a.Quantity(), 50);
    EXPECT_EQ(a.GetItemType(), ItemType::Crystal);
    engine::ConsoleCapture cap;
    BaseItemData b;
    // Starting values make a kept field visible: "x" leaves the id at 1 and "y" leaves the type at
    // Hero (7), while the good middle cell replaces 2 with 7.
    b.SetData(1, 2, ItemType::Hero);
    b.ParseData(rows[1]);
    EXPECT_EQ(b.Id(), 1);
    EXPECT_EQ(b.Quantity(), 7);
    EXPECT_EQ(b.Type(), 7);
    // Each of the two bad cells logs once. The header counts as row 1, so the second data row is
    // row 3.
    EXPECT_EQ(cap.Count("[Data] Table tables/probe, row 3"), 2);
}

TEST(BaseItemData, ParseFromStringValue) {
    struct Case { std::string cell; int id, quantity, type; bool logged; };
    // Parts are read left to right and reading stops at the first bad one: "5@x@9" keeps id 5 but
    // leaves quantity and type at 0, although the 9 is readable. A short or empty cell still
    // yields an item, with a log line.
    for (const auto& c : std::vector<Case>{{"5@100@9", 5, 100, 9, false},
                                           {"5@100", 5, 100, 0, true},
                                           {"5@x@9", 5, 0, 0, true},
                                           {"", 0, 0, 0, true},
                                           {"-1@2@12", -1, 2, 12, false}}) {
        engine::ConsoleCapture cap;
        auto item = BaseItemData::ParseFromStringValue(c.cell);
        ASSERT_TRUE(item) << c.cell;
        EXPECT_EQ(item->Id(), c.id) << c.cell;
        EXPECT_EQ(item->Quantity(), c.quantity) << c.cell;
        EXPECT_EQ(item->Type(), c.type) << c.cell;
        EXPECT_EQ(cap.Contains("[Data] Item cell"), c.logged) << c.cell;
    }
}

TEST(RewardItemData, CopiesAnotherRecordAndIgnoresNull) {
    RewardItemData r(1, 2, 3);
    // The cast selects the overload that takes another record. A null source leaves all three
    // values as they were.
    r.ParseData(static_cast<const BaseItemData*>(nullptr));
    EXPECT_EQ(r.Id(), 1);
    RewardItemData other(4, 5, 6);
    r.ParseData(&other);
    EXPECT_EQ(r.Id(), 4);
    EXPECT_EQ(r.Quantity(), 5);
    EXPECT_EQ(r.Type(), 6);
}

TEST(ReadItemLocalData, GroupsRowsOfOneIdAndParsesOnlyTheFirst) {
    // The row that creates a record is both parsed and added, so "a" and "c" appear in the added
    // lists although parsing happens once per id.
    auto list = CSVReader::ReadItemLocalData<Probe>(Table("item_id,item_type,v\n0,1,a\n0,1,b\n1,2,c\n1,2,d\n1,2,e"),
                                                    "item_id", "item_type");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->parsed, 1);
    EXPECT_EQ(list[0]->added, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list[1]->parsed, 1);
    EXPECT_EQ(list[1]->added, (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(list[1]->Type(), 2);
}

TEST(ReadItemLocalData, GapsLeaveFillersAndNegativeIdsAreIgnored) {
    // Id 2 arrives first, so indexes 0 and 1 are filled as well, taking their id from the position
    // and type 5 from that row. The row for id 0 then finds a record already in place.
    auto list = CSVReader::ReadItemLocalData<Probe>(Table("item_id,item_type,v\n2,5,a\n-1,5,z\n0,5,b"), "item_id",
                                                    "item_type");
    ASSERT_EQ(list.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(list[k]->Id(), k);
        EXPECT_EQ(list[k]->Type(), 5);
    }
    EXPECT_EQ(list[0]->parsed, 0);  // a filler is never parsed; its later rows are only added
    EXPECT_EQ(list[0]->added, (std::vector<std::string>{"b"}));
    EXPECT_EQ(list[1]->parsed, 0);
    EXPECT_TRUE(list[1]->added.empty());
    EXPECT_EQ(list[2]->parsed, 1);
    EXPECT_EQ(list[2]->added, (std::vector<std::string>{"a"}));
}

TEST(ReadItemLocalData, MissingIdColumnIsIdZeroAndBadCellsAreLogged) {
    engine::ConsoleCapture cap;
    // Both rows fall to id 0 and share one record. The type is taken when the record is created,
    // so the valid 3 in the second row does not replace the 0 left by "abc".
    auto list = CSVReader::ReadItemLocalData<Probe>(Table("v,item_type\na,abc\nb,3"), "item_id", "item_type");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Type(), 0);  // bad type logged, record still made
    EXPECT_EQ(list[0]->added, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(cap.Contains("column \"item_type\""));

    // Clearing keeps lines from the first table out of the checks on the second.
    cap.Clear();
    auto bad = CSVReader::ReadItemLocalData<Probe>(Table("item_id,v\n0,a\nq,b\n1,c"), "item_id", "item_type");
    EXPECT_EQ(bad.size(), 2u);  // the row with a bad id is skipped, the rest loads
    EXPECT_TRUE(cap.Contains("column \"item_id\""));
}

TEST(ReadGroupedData, NewRecordsComeFromTheFactoryAndGapsParseFromTheCausingRow) {
    std::vector<int> made;
    auto make = [&](int id) {
        made.push_back(id);
        return std::make_shared<Probe>();
    };
    auto list = CSVReader::ReadGroupedData<Probe>(Table("item_id,id,v\n0,0,a\n0,0,b\n2,9,c\n1,8,d"), make);
    ASSERT_EQ(list.size(), 3u);
    // The first row asks for id 0 and the second reuses that record. The id 2 row finds only one
    // record, so it asks twice, for indexes 1 and 2. The id 1 row then asks for nothing.
    EXPECT_EQ(made, (std::vector<int>{0, 2, 2}));  // the gap record is made for the row's id
    EXPECT_EQ(list[0]->added, (std::vector<std::string>{"a", "b"}));
    // The "id" cell of this row says 9, but the grouping id wins.
    EXPECT_EQ(list[2]->Id(), 2);
    EXPECT_EQ(list[2]->added, (std::vector<std::string>{"c"}));
    // Index 1 was parsed from the id-2 row (its own "id" 9) and gets id 1 with its own row later.
    EXPECT_EQ(list[1]->Id(), 1);
    EXPECT_EQ(list[1]->parsed, 1);
    EXPECT_EQ(list[1]->added, (std::vector<std::string>{"d"}));
}

TEST(ReadGroupedData, ContiguousIdsMakeOneRecordEach) {
    int calls = 0;
    auto list = CSVReader::ReadGroupedData<Probe>(Table("item_id,v\n0,a\n1,b\n1,c\n2,d"), [&](int) {
        ++calls;
        return std::make_shared<Probe>();
    });
    // The second row of id 1 is added to the existing record, so four rows cost three factory
    // calls.
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->added, (std::vector<std::string>{"b", "c"}));
}

} // namespace
