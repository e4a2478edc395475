#include "mapping/fieldcodes/FieldCodeTables.h"

#include "data/DataHost.h"

#include <gtest/gtest.h>

namespace {

int EntryCount(EFieldCodeTable table)
{
    const CFieldCodeTableEntry* e = FieldCodeTable(table);
    int n = 0;
    EXPECT_EQ(e->code, 0);
    for (++e; e->code != -1; ++e)
        ++n;
    return n;
}

TEST(FieldCodeTables, EveryTableHoldsItsEntriesBetweenBlankAndTerminator)
{
    EXPECT_EQ(EntryCount(EFieldCodeTable::NE), 27);
    EXPECT_EQ(EntryCount(EFieldCodeTable::INK2S), 64);
    EXPECT_EQ(EntryCount(EFieldCodeTable::INK2R), 79);
    EXPECT_EQ(EntryCount(EFieldCodeTable::INK4S), 22);
    EXPECT_EQ(EntryCount(EFieldCodeTable::INK4R), 60);
    EXPECT_EQ(EntryCount(EFieldCodeTable::INK3S), 15);
    EXPECT_EQ(EntryCount(EFieldCodeTable::INK3R), 46);
}

TEST(FieldCodeTables, CodeGivesTheLabelOfTheCompanyFormsTableFirst)
{
    struct Case { int code; int form; const char* label; bool found; };
    const Case cases[] = {
        {7653, 1, "4.3.c", true},     {7653, 3, "4.3.b", true},
        {7754, 1, "4.5.c", true},     {7754, 3, "4.5.b", true},
        {76537754, 1, "4.3.c/4.5.c", true},
        {8693, 2, "7.5b", true},      {8693, 1, "7.5b", true},  // another form's table, later
        {7652, 1, "4.3.b", true},     {7652, 3, "4.3.a", true},
        {7765, 1, "4.9", true},       {7200, 4, "B1", true},
        {0, 1, "", true},             {1234, 1, "1234", false},
        {7652, 0, "4.3.a", true},     // an unknown form searches as a partnership
    };
    for (const Case& c : cases) {
        bool found = !c.found;
        EXPECT_STREQ(LookupSruCodeText(c.code, found, c.form), c.label) << c.code << " form " << c.form;
        EXPECT_EQ(found, c.found) << c.code;
        EXPECT_STREQ(GetSruCodeText(c.code, c.form), c.label);
    }
}

TEST(FieldCodeTables, LabelGivesTheFirstCodeOrTheLeadingNumber)
{
    struct Case { const char* text; int form; int code; };
    const Case cases[] = {
        {"4.7.a", 1, 7755},        {"4.3.c/4.5.c", 1, 76537754},
        {"4.3.C/4.5.C", 1, 76537754},  // case does not matter
        {"4.3.a", 1, 7651},        {"4.3.a", 3, 7652},
        {"2.1", 1, 7201},          {"2.1", 2, 7201},   {"2.1", 3, 7201},  {"2.1", 4, 7201},
        {"4.9", 1, 7666},          {"B4", 2, 7212},    {"7.5b", 1, 8693},
        {"", 1, 0},                {"12abc", 1, 12},   {"x", 1, 0},       {" -7", 1, -7},
        {"99999999999999", 1, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SruCodeFromText(c.text, c.form), c.code) << c.text << " form " << c.form;
    EXPECT_EQ(SruCodeFromText(nullptr, 1), 0);
}

struct FormHost : CDataHost
{
    int form = 1;
    int GetCompanyFormCode() const override { return form; }
};

TEST(FieldCodeTables, RegisteredTablesAnswerThePrintoutsWithTheOpenClosingsForm)
{
    FormHost host;
    CDataHost* previousHost = SetDataHost(&host);
    CFieldCodeTexts* previous = SetFieldCodeTexts(nullptr);
    EXPECT_STREQ(GetFieldCodeTexts().GetSruCodeText(7653), "7653");
    RegisterFieldCodeTexts();
    EXPECT_STREQ(GetFieldCodeTexts().GetSruCodeText(7653), "4.3.c");
    host.form = 3;
    EXPECT_STREQ(GetFieldCodeTexts().GetSruCodeText(7653), "4.3.b");
    EXPECT_EQ(SruCodeFromText("4.3.a"), 7652);
    SetFieldCodeTexts(previous);
    SetDataHost(previousHost);
}

// The create-account dialog's lists: the table of the form's return, blank entry first.
TEST(FieldCodeTables, TheListsOfAnAccountsCodesFollowTheCompanyForm)
{
    CFieldCodeTexts* previous = SetFieldCodeTexts(nullptr);
    RegisterFieldCodeTexts();
    CFieldCodeTexts& texts = GetFieldCodeTexts();
    const auto statement = texts.GetFieldCodeTable(1, 1);
    ASSERT_GT(statement.size(), 2u);
    EXPECT_EQ(statement[0].code, 0);
    EXPECT_EQ(statement[1].code, 7201);
    EXPECT_EQ(statement[1].label, "2.1");
    // A sole trader's statement codes are the business form's; its adjustments a company's.
    const auto trader = texts.GetFieldCodeTable(4, 1);
    ASSERT_GT(trader.size(), 1u);
    EXPECT_EQ(trader[1].description, "Immateriella anläggningstillgångar");
    EXPECT_EQ(texts.GetFieldCodeTable(4, 2).size(), texts.GetFieldCodeTable(1, 2).size());
    EXPECT_EQ(texts.GetFieldCodeTable(1, 2)[1].code, 7650);
    for (const auto& entry : texts.GetFieldCodeTable(3, 2))
        EXPECT_GE(entry.code, 0);
    EXPECT_TRUE(texts.GetFieldCodeTable(5, 1).empty());
    EXPECT_TRUE(texts.GetFieldCodeTable(1, 3).empty());
    SetFieldCodeTexts(previous);
}

}  // namespace
