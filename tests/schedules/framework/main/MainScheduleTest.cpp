/*
 * Runs the main schedule against a small chart and two statement templates, checking what it
 * writes to its pages and what it passes back to the rest of the closing. Most tests set balances
 * first, then build a schedule linked to template rows, then read page fields, field states or the
 * account chart. The chart, schedule tree, schedule collection and current closing are global, so
 * a balance set after the schedule is built shows once the rows are attached again. Detail lines
 * live in the chart as one string per account, which makes that string the link between typing,
 * line editing, paging and ledger comparison.
 */
#include "MainScheduleTestSupport.h"

#include "schedules/framework/layout/BlkDescr.h"
#include "values/StrUtil.h"
#include "data/NewClosing.h"
#include "schedules/framework/main/ScheduleClosingHooks.h"

#include <set>

namespace {

// ---- rows, details and differences ---------------------------------------------------------

TEST_F(MainScheduleTest, DetailLinesAreStoredInTheChartAndShowTheDifference)
{
    SetBalance(1510, 200);
    CBlk000* s = Main({110});
    // The account line, then the blank input line (empty, so the listing ends there).
    EXPECT_EQ(Lines(*s), (std::vector<std::string>{"1510|Kundfordringar||200,00|0,00|"}));
    EXPECT_EQ(State(*s, MAIN_TEXT + 1), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, MAIN_TEXT + 2), FIELD_READONLY);

    Type(*s, MAIN_TEXT + 1, "Hyra");
    Type(*s, MAIN_AMOUNT + 1, "100");
    Type(*s, MAIN_TEXT + 2, "El");
    Type(*s, MAIN_AMOUNT + 2, "50");

    // The details of an account are one string: a tab separates the lines and a newline separates
    // text from amount within a line. The typed "100" is stored in its formatted form, "100,00".
    EXPECT_EQ(std::string(GetKontoHanterare().GetRowText(1510)), "Hyra\n100,00\tEl\n50,00");
    EXPECT_EQ(Lines(*s), (std::vector<std::string>{"1510|Kundfordringar||200,00|0,00|", "|Hyra|100,00|||",
                                                   "|El|50,00|||"}));
    // After the blank input line comes the difference.
    EXPECT_EQ(std::string(s->Page(0)->text[4]), "Diff");
    EXPECT_EQ(Text(s->Page(0)->amount[4]), "50.00");
    EXPECT_EQ(State(*s, MAIN_TEXT + 3), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, MAIN_TEXT + 4), FIELD_READONLY);
    EXPECT_EQ(State(*s, MAIN_ACCOUNT + 4), FIELD_EDITABLE);
    EXPECT_TRUE(std::string(s->Page(0)->balanceText[5]).empty()) << "no sub-total for one account";
    EXPECT_EQ(State(*s, MAIN_TEXT + 5), FIELD_READONLY);
    EXPECT_FALSE(s->HasNoDetail(1510));
    EXPECT_TRUE(s->HasAnyDetail());

    LedgerDifferences records;
    // The result is the number of differences found. The record reads account, amount and side,
    // here 1510, 50.00 and side 2.
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1510 50.00 2"}));

    SetBalance(1510, 150);
    s->AttachMainRows();
    EXPECT_TRUE(std::string(s->Page(0)->text[4]).empty());
    // The same vector still holds the record from the first comparison, so finding it empty
    // afterwards also proves that CompareWithLedger clears it before filling it.
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());
}

// Text without amounts is a note, not a specification of the balance. The balance of 200 therefore
// gives neither a difference line nor a ledger record, although the details add up to nothing.
TEST_F(MainScheduleTest, DetailWithoutAmountsHasNoDifference)
{
    SetBalance(1510, 200);
    // Both records end with the newline and have an empty amount part, which is how a line with
    // text alone is stored.
    GetKontoHanterare().SetRowText(1510, "Hyra\n\tEl\n");
    CBlk000* s = Main({110});
    EXPECT_EQ(Lines(*s), (std::vector<std::string>{"1510|Kundfordringar||200,00|0,00|", "|Hyra||||", "|El||||"}));
    EXPECT_TRUE(std::string(s->Page(0)->text[4]).empty());
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
}

TEST_F(MainScheduleTest, OneRowGetsASubTotalAndSeveralRowsHeadingsAndAGrandTotal)
{
    SetBalance(1510, 200);
    SetBalance(1512, 30);
    SetBalance(1519, -50);
    CBlk000* one = Main({110});
    // account, blank, account, blank, account, blank, sub-total
    CBlk000Variabler* p = one->Page(0);
    EXPECT_EQ(p->account[0].GetValue(), 1510);
    EXPECT_EQ(p->account[2].GetValue(), 1512);
    EXPECT_EQ(p->account[4].GetValue(), 1519);
    EXPECT_EQ(std::string(p->balanceText[6]), "180,00");
    EXPECT_EQ(std::string(p->prevBalanceText[6]), "0,00");
    EXPECT_TRUE(std::string(p->text[6]).empty());
    // The heading field carries the sub-total line: it is open for input while the text field in
    // the same place is hidden, so the two don't compete for the line.
    EXPECT_EQ(State(*one, MAIN_HEADING + 6), FIELD_EDITABLE);
    EXPECT_EQ(State(*one, MAIN_TEXT + 6), FIELD_HIDDEN);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(std::string(p->heading[k]).empty()) << k;
    EXPECT_EQ(Text(one->GetBalanceSum()), "180.00");

    SetBalance(2440, -70);
    CBlk000* two = Main({110, 210}, "Två rader");
    p = two->Page(0);
    EXPECT_EQ(std::string(p->heading[0]), "Kundfordringar");
    EXPECT_EQ(State(*two, MAIN_HEADING), FIELD_EDITABLE);
    EXPECT_EQ(p->account[1].GetValue(), 1510);
    EXPECT_EQ(p->account[3].GetValue(), 1512);
    EXPECT_EQ(p->account[5].GetValue(), 1519);
    EXPECT_EQ(std::string(p->balanceText[7]), "180,00") << "sub-total of the first row";
    EXPECT_EQ(std::string(p->heading[8]), "Skatteskulder");
    EXPECT_EQ(p->account[9].GetValue(), 2440);
    // The sign rule follows the schedule's main row (an asset row here).
    EXPECT_EQ(std::string(p->balanceText[9]), "-70,00");
    // One account: no sub-total; then an empty line and the grand total.
    EXPECT_TRUE(std::string(p->heading[10]).empty());
    EXPECT_TRUE(std::string(p->balanceText[11]).empty());
    EXPECT_TRUE(std::string(p->heading[11]).empty());
    EXPECT_EQ(std::string(p->heading[12]), "Summa:");
    // The grand total adds the rows as shown: 180 for row 110 and -70 for row 210 make 110.
    EXPECT_EQ(std::string(p->balanceText[12]), "110,00");
}

// The register ties accounts to the schedule that lists them. An account with a line is entered
// under its field id, and one left out for zero balances under -1, -2 and so on, so it still
// belongs to the schedule.
TEST_F(MainScheduleTest, LeftOutAccountsAreRegisteredAndAnUnlinkedScheduleIsEmptyAndLocked)
{
    SetBalance(1510, 200);
    SetBalance(1519, 20);
    CBlk000* s = Main({110});
    // 1510 on its account line; 1512, 1515 and 1520 (placed through its base account 1510),
    // zero both years, left out in chart order.
    std::map<int, int> entries = Entries(*s);
    EXPECT_EQ(entries[MAIN_ACCOUNT], 1510);
    EXPECT_EQ(entries[MAIN_ACCOUNT + 2], 1519);
    EXPECT_EQ(entries[-1], 1512);
    EXPECT_EQ(entries[-2], 1515);
    EXPECT_EQ(entries[-3], 1520);
    // Uses count because the index operator on a map would insert the key it looks for.
    EXPECT_EQ(entries.count(-4), 0u);

    CBilageNodeInfo* node = FindScheduleTreeNode(kMainScheduleType, s->GetUniqueId());
    // Clearing the slots alone changes nothing on the pages; AttachMainRows then has to take away
    // the rows, the sum and the register entries written by the earlier build.
    node->ClearLinkSlots();
    s->AttachMainRows();
    EXPECT_TRUE(s->GetAccountRows().empty());
    EXPECT_TRUE(s->GetBalanceSum().IsEmpty());
    EXPECT_TRUE(Entries(*s).empty()) << "no account points at a schedule that does not list it";
    for (int k = 0; k < kMainLinesPerPage; ++k) {
        EXPECT_EQ(State(*s, MAIN_TEXT + k), FIELD_READONLY);
        EXPECT_EQ(State(*s, MAIN_AMOUNT + k), FIELD_READONLY);
        EXPECT_EQ(s->Page(0)->account[k].GetState(), INT_STATE_EMPTY);
    }
}

// The record's last number is the side of the difference. Row 110 gives side 1 for -25 and side 2
// for +50, while the income account gives side 2 for -25, so the sign alone does not decide it.
TEST_F(MainScheduleTest, LedgerDifferenceSideFollowsTheRowAndTheAccountClass)
{
    struct Case
    {
        int row, account;
        double balance;
        const char* spec;
        const char* expected;
    } cases[] = {
        {110, 1510, 200, "Hyra\n225,00", "1510 -25.00 1"},
        {300, 3010, -1000, "Försäljning\n1 025,00", "3010 -25.00 2"},
        {110, 1510, 200, "Hyra\n150,00", "1510 50.00 2"},
    };
    for (const Case& c : cases) {
        SetBalance(c.account, c.balance);
        GetKontoHanterare().SetRowText(c.account, c.spec);
        CBlk000* s = Main({c.row});
        LedgerDifferences records;
        EXPECT_EQ(s->CompareWithLedger(records), 1) << c.expected;
        EXPECT_EQ(Records(records), std::vector<std::string>{c.expected});
        // Two cases use row 110, so the schedule of one case must be gone before the next builds
        // its own on the same row.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
    }
}

TEST_F(MainScheduleTest, ShownAccountWithTheOppositeSignReferstoTheOtherSchedule)
{
    // 1510 placed on 110 for debit balances and, through its credit-balance base account, on
    // 210 for credit balances.
    GetKontoHanterare().FindAccount(1510)->m_BaseAccountCredit = 2440;
    SetBalance(1510, -40);
    GetKontoHanterare().FindAccount(1510)->m_PrevYearBalance = CNum2(10.0);
    // The placement reads the base accounts, so the credit base account has to be set before the
    // links are reloaded. 1510 then gets an account row under both 110 and 210, with opposite
    // balance conditions.
    ReloadAllScheduleLinks(-1);
    // Finds the condition under which 1510 is placed on a row, or -1 if the row does not hold it.
    // The income flag is an output the lookup requires and is not used here.
    auto condition = [&](int rowId) {
        bool income = false;
        for (CBrRrMallNodeInfo* n : AccountNodesOfRow(templates.balance.FindRow(rowId), income))
            if (n->AccountNumber() == 1510)
                return n->m_BalanceCondition;
        return -1;
    };
    ASSERT_EQ(condition(110), BALANCE_DEBIT_ONLY);
    ASSERT_EQ(condition(210), BALANCE_CREDIT_ONLY);
    CBlk000* positive = CreateInTree<CBlk000>(kMainScheduleType, "Fordringar");
    CBlk000* negative = CreateInTree<CBlk000>(kMainScheduleType, "Skulder");
    FindScheduleTreeNode(1, positive->GetUniqueId())->AddLinkSlot(110);
    FindScheduleTreeNode(1, negative->GetUniqueId())->AddLinkSlot(210);
    negative->m_scheduleNumber = "7";
    // Both schedules are attached by hand after their links and the number are set, since the text
    // in the debit schedule refers to the credit schedule by that number.
    negative->AttachMainRows();
    positive->AttachMainRows();
    CBlk000Variabler* p = positive->Page(0);
    ASSERT_EQ(p->account[0].GetValue(), 1510);
    // The balance of -40 is a credit, so the debit row refers to the other schedule in place of
    // the amount. Last year's 10 was a debit and is still shown as a figure.
    EXPECT_EQ(std::string(p->balanceText[0]), "Se bilaga 7");
    EXPECT_EQ(std::string(p->prevBalanceText[0]), "10,00");
    EXPECT_EQ(Text(positive->GetBalanceSum()), "0.00") << "the referred amount counts as zero";
    EXPECT_EQ(positive->Page(0)->text[2].GetLength(), 0) << "a reference text never gets a difference line";

    // With no number to refer to, the text falls back to a general wording. It is written when the
    // rows are attached, hence the new call.
    negative->m_scheduleNumber = "";
    positive->AttachMainRows();
    EXPECT_EQ(std::string(p->balanceText[0]), "Se annan bil.");
}

// ---- line editing ------------------------------------------------------------------------------------

TEST_F(MainScheduleTest, InsertAndDeleteDetailLines)
{
    SetBalance(1510, 150);
    GetKontoHanterare().SetRowText(1510, "Hyra\n100,00\tEl\n50,00");
    CBlk000* s = Main({110});
    EXPECT_FALSE(s->HandleRowInsert(MAIN_ACCOUNT + 2)) << "not a text or amount field";
    EXPECT_FALSE(s->HandleRowInsert(MAIN_TEXT)) << "the account line itself";
    EXPECT_FALSE(s->HandleRowDelete(kPageIdStep + MAIN_TEXT)) << "no such page";

    ASSERT_TRUE(s->HandleRowInsert(MAIN_TEXT + 2));
    EXPECT_EQ(std::string(GetKontoHanterare().GetRowText(1510)), "Hyra\n100,00\t \n\tEl\n50,00");
    EXPECT_EQ(Lines(*s), (std::vector<std::string>{"1510|Kundfordringar||150,00|0,00|", "|Hyra|100,00|||",
                                                   "| ||||", "|El|50,00|||"}));
    // Deleting works from the amount column as well as from the text column, and brings the stored
    // string back to exactly what it was before the insert.
    ASSERT_TRUE(s->HandleRowDelete(MAIN_AMOUNT + 2));
    EXPECT_EQ(std::string(GetKontoHanterare().GetRowText(1510)), "Hyra\n100,00\tEl\n50,00");
    EXPECT_EQ(Lines(*s).size(), 3u);
}

TEST_F(MainScheduleTest, LongDetailsRunOntoNewPagesThatStayLocked)
{
    SetBalance(1510, 200);
    CString spec;
    // The tab goes before every record but the first, so it separates records and leaves no empty
    // one at the end.
    for (int i = 0; i < 120; ++i)
        spec += StrFormat(i ? "\tRad %d\n" : "Rad %d\n", i);
    GetKontoHanterare().SetRowText(1510, spec);
    CBlk000* s = Main({110});
    ASSERT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(std::string(s->Page(1)->text[20]), "Rad 119");
    EXPECT_EQ(State(*s, kPageIdStep + MAIN_TEXT + 20), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, kPageIdStep + MAIN_TEXT + 21), FIELD_EDITABLE) << "the blank input line";

    GetKontoHanterare().SetRowText(1510, "Hyra\n200,00");
    s->AttachMainRows();
    // Shorter details don't remove the page that was added. It stays, emptied, and its lines are
    // locked so that nothing can be typed where no account is shown.
    EXPECT_EQ(s->GetPageCount(), 2);
    for (int k = 0; k < kMainLinesPerPage; ++k)
        EXPECT_EQ(State(*s, kPageIdStep + MAIN_TEXT + k), FIELD_READONLY);

    // More lines than 62 pages hold: writing stops at the last page, nothing overwritten.
    spec.Empty();
    for (int i = 0; i < 6300; ++i)
        spec += StrFormat(i ? "\tR%d\n" : "R%d\n", i);
    GetKontoHanterare().SetRowText(1510, spec);
    s->AttachMainRows();
    EXPECT_EQ(s->GetPageCount(), kMaxSchedulePages);
    EXPECT_EQ(std::string(s->Page(kMaxSchedulePages - 1)->text[99]), "R6198");
}

// ---- done marks ------------------------------------------------------------------------------------

TEST_F(MainScheduleTest, DoneMarksGoFromScheduleToAccountsAndBack)
{
    SetBalance(1510, 200);
    SetBalance(1519, 20);
    CBlk000* s = Main({110});
    s->GetStatus().SetDone();
    EXPECT_EQ(GetKontoHanterare().FindAccount(1510)->m_ReadyMark, 1);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1519)->m_ReadyMark, 1);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1512)->m_ReadyMark, 0) << "not listed";
    EXPECT_EQ(std::string(s->Page(0)->status), "Klar");

    // The other way: the last account marked in the account list marks the schedule.
    s->GetStatus().Clear();
    s->Calculate(0, 0);
    EXPECT_EQ(std::string(s->Page(0)->status), "");
    // 1510 keeps its mark from SetDone, so 1519 alone decides whether the schedule becomes done.
    GetKontoHanterare().FindAccount(1519)->m_ReadyMark = 0;
    CCollectionDataHost data;
    // The chart reaches schedules through the data host, which looks them up by type and unique
    // id; it has to be set before the chart can pass a mark on.
    SetDataHost(&data);
    // The dialog is reported as open only from here, so redraws caused by the earlier SetDone are
    // not in the count.
    mainHost.dialogOpen = true;
    GetKontoHanterare().UpdateMainScheduleReadyState(1510);
    EXPECT_NE(s->GetStatus().GetStatus(), STATUS_DONE) << "1519 is not done";
    GetKontoHanterare().FindAccount(1519)->m_ReadyMark = 1;
    GetKontoHanterare().UpdateMainScheduleReadyState(1519);
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_DONE);
    EXPECT_EQ(mainHost.dialog.redrawn, 1) << "the accounts were not marked a second time";
}

// ---- storage ------------------------------------------------------------------------------------------

TEST_F(MainScheduleTest, CreationMarkerIsStoredWithTheSchedule)
{
    CBlk000* s = Main({110});
    EXPECT_EQ(s->GetCreationMarker(), 0);
    s->SetCreationMarker(1);
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    // Tree and collection are emptied first, so the schedule found after loading can only come
    // from the saved bytes.
    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes));
    auto* read = dynamic_cast<CBlk000*>(GetScheduleCollection().GetBlockInstance(kMainScheduleType, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCreationMarker(), 1);
}

// ---- links -----------------------------------------------------------------------------------------------

TEST_F(MainScheduleTest, RowLookupsAndAccountLists)
{
    SetBalance(1510, 200);
    SetBalance(1519, 20);
    // 1510 also lies on an income-statement row.
    CTemplateBuilder(templates.income).Heading(0, 310, "Övrigt", "1510");
    CBlk000* s = Main({310});
    // 1510 now matches both row 110 and row 310. The lookup settles on 110, which this schedule
    // does not link, and does not go on to 310.
    EXPECT_EQ(FindRowNodeByCode(1510), nullptr) << "the first matching row, not linked, decides";
    CBilageNodeInfo* node = FindScheduleTreeNode(kMainScheduleType, s->GetUniqueId());
    EXPECT_EQ(FindMainScheduleNodeForRow(310), node);
    EXPECT_TRUE(s->LinksStatementRow(310));
    EXPECT_EQ(std::string(s->GetLinkedRowIntervals()), "1510");

    s->UnlinkStatementRow(310);
    node->AddLinkSlot(110);
    s->RelinkIfLinked(110);
    // Code 1515 is found through the intervals of row 110 although the account has no balance and
    // is absent from the account list below.
    EXPECT_EQ(FindRowNodeByCode(1515), node);
    EXPECT_EQ(FindRowNodeByBaseAccount(1519), node) << "through its base account 1510";
    EXPECT_EQ(std::string(s->GetAccountNumberList()), "1510,1519");
    EXPECT_TRUE(s->HasAccountRows());

    // The dialog is opened this late so that the rebuild count covers the one reload that follows
    // and not those made while building the schedule.
    mainHost.dialogOpen = true;
    ReloadAllScheduleLinks(999);
    EXPECT_EQ(mainHost.dialog.rebuilt, 1);
}

TEST_F(MainScheduleTest, UnlinkedLeafOnlyWithoutSubSchedules)
{
    CBlk000* s = Main({});
    CBilageNodeInfo* node = FindScheduleTreeNode(kMainScheduleType, s->GetUniqueId());
    auto sub = std::make_unique<CBilageNodeInfo>(3, "Underbilaga", TREEKIND_DOCUMENT, 0, GetScheduleTree().GetNextId());
    // The plain pointer is taken before the node is moved into the tree, since it is needed later
    // to remove the node.
    CBilageNodeInfo* child = sub.get();
    GetScheduleTree().Append(std::move(sub));
    // A following node at level 3 counts as a sub-schedule. The node at level 2 appended later
    // stands beside the schedule, and so does not stop it from being a leaf.
    EXPECT_FALSE(s->IsUnlinkedLeaf());
    GetScheduleTree().RemoveNode(child);
    GetScheduleTree().Append(std::make_unique<CBilageNodeInfo>(2, "Nästa", TREEKIND_DOCUMENT, 0, 999));
    EXPECT_TRUE(s->IsUnlinkedLeaf());
    node->AddLinkSlot(110);
    EXPECT_FALSE(s->IsUnlinkedLeaf());
}

// ---- field focus and the context menu ---------------------------------------------------------------------

TEST_F(MainScheduleTest, FocusOnAnAccountLineTracksTheAccount)
{
    SetBalance(1510, 200);
    CBlk000* s = Main({110});
    // A field on an account line gives its account number whichever column it is in, and a detail
    // line gives 0. With the tracking window closed the number is kept in the schedule context;
    // with it open the host receives it.
    EXPECT_EQ(s->FocusAccountOfField(MAIN_BALANCE), 1510);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 1510) << "the window is closed";
    EXPECT_EQ(s->FocusAccountOfField(MAIN_TEXT + 1), 0) << "a detail line";
    mainHost.trackingOpen = true;
    EXPECT_EQ(s->FocusAccountOfField(MAIN_ACCOUNT), 1510);
    EXPECT_EQ(mainHost.tracked.back(), 1510);
}

} // namespace

namespace {

TEST_F(MainScheduleTest, LayoutHoldsAHundredLinesInTheColumnsOfTheBand)
{
    CBlk000* s = Main({110});
    ASSERT_GE(s->LoadScreenLayout(), 0);
    CBlkDescr* layout = s->GetLayout();
    ASSERT_NE(layout, nullptr);
    for (int id : {10, 20, 30, 40, 990, 2500, 7000, 8000, 30000, 30010})
        EXPECT_NE(layout->FindCell(id), nullptr) << id;
    for (int base : {MAIN_ACCOUNT, MAIN_TEXT, MAIN_AMOUNT, MAIN_BALANCE, MAIN_PREV_BALANCE, MAIN_HEADING}) {
        EXPECT_NE(layout->FindCell(base), nullptr) << base;
        EXPECT_NE(layout->FindCell(base + 99), nullptr) << base;
        // A column has ids base to base + 99. Finding nothing at base + 100 shows that the layout
        // has no more lines than a page has, and that no other cell begins right after the column.
        EXPECT_EQ(layout->FindCell(base + 100), nullptr) << base;
    }
}

} // namespace

namespace {

TEST_F(MainScheduleTest, AfterReadingAClosingEveryMainScheduleIsRebuiltAndShowsItsStatus)
{
    SetBalance(1510, 200);
    CBlk000* s = Main({110});
    // This balance is set after the schedule was built, so 1519 gets its line only through the
    // relinking below. The status likewise reaches the page text through UpdateScheduleStatus.
    SetBalance(1519, 20);
    s->GetStatus().SetStatus(STATUS_CHANGED);
    CScheduleOpenClosingHost hooks;
    hooks.RelinkSchedulesToRows();
    EXPECT_EQ(std::string(s->GetAccountNumberList()), "1510,1519");
    hooks.UpdateScheduleStatus();
    EXPECT_EQ(std::string(s->Page(0)->status), "Ändrad");
}

} // namespace

namespace {

// The kind comes from the schedule type and the letter after the point, in either case: "127.c"
// gives 2. The numbers don't simply follow the alphabet, as D gives 5. A null code, no letter, an
// unknown letter or a type without kinds gives 255.
TEST(PropertyKindTest, CodesOfTheRealEstateSchedules)
{
    struct Case
    {
        int type;
        const char* code;
        int kind;
    } cases[] = {
        {127, "127.A", 0}, {127, "127.c", 2}, {127, "127.D", 5}, {127, "127.J", 11}, {127, "127.K", 255},
        {127, "127", 255}, {127, "127.", 255}, {129, "129.a", 3}, {129, "129.B", 4}, {129, "129.C", 255},
        {130, "130", 255},  {130, "130.A", 12}, {2, "001.A", 255},  {127, nullptr, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPropertyKindOfCode(c.type, c.code), c.kind) << c.type << " " << (c.code ? c.code : "null");
}

} // namespace

namespace {

TEST_F(MainScheduleTest, InsertingIntoARowThatRunsOntoTheNextPageMovesOnlyWithinThePage)
{
    SetBalance(1510, 200);
    CString spec;
    for (int i = 0; i < 99; ++i)
        spec += StrFormat(i ? "\tRad %d\n" : "Rad %d\n", i);
    GetKontoHanterare().SetRowText(1510, spec);
    CBlk000* s = Main({110});
    ASSERT_EQ(s->GetPageCount(), 2);
    ASSERT_TRUE(s->HandleRowInsert(MAIN_TEXT + 50));
    const CString stored = GetKontoHanterare().GetRowText(1510);
    // Tabs stand between records, so the count starts at one: 99 tabs mean 100 records.
    int records = 1;
    for (int i = 0; i < stored.GetLength(); ++i)
        records += stored[i] == '\t';
    EXPECT_EQ(records, 100);
    EXPECT_EQ(std::string(GetField(stored, 49, '\t')), " \n");
    EXPECT_EQ(std::string(GetField(stored, 50, '\t')), "Rad 49\n");
    EXPECT_EQ(std::string(GetField(stored, 98, '\t')), "Rad 97\n");
    EXPECT_EQ(std::string(GetField(stored, 99, '\t')), "Rad 98\n") << "the line on the next page is kept";
    EXPECT_EQ(s->Page(1)->account[0].GetState(), INT_STATE_EMPTY);
}

} // namespace

namespace {

TEST_F(MainScheduleTest, OtherScheduleOnARowSkipsTheOneAsked)
{
    CBlk000* first = Main({110});
    CBlk000* second = Main({110, 210}, "Andra");
    EXPECT_TRUE(ScheduleLinksToRow(first, 110));
    EXPECT_FALSE(ScheduleLinksToRow(first, 210));
    EXPECT_FALSE(ScheduleLinksToRow(nullptr, 110));
    // Passing null excludes no schedule, so the first one on the row is found. Passing a schedule
    // skips it, which gives null when it is the sole one on the row, as with 210.
    EXPECT_EQ(FindOtherScheduleOnRow(110, nullptr), first);
    EXPECT_EQ(FindOtherScheduleOnRow(110, first), second);
    EXPECT_EQ(FindOtherScheduleOnRow(210, second), nullptr);
    EXPECT_EQ(FindMainScheduleNodeForRow(110), FindScheduleTreeNode(kMainScheduleType, first->GetUniqueId()))
        << "the lower instance";
}

} // namespace

namespace {

// Records the base accounts the schedule offers and checks that the target handed in comes back
// unchanged.
class CBaseAccountHost : public CMainHost
{
public:
    void AddActionsForBaseAccount(int baseAccount, void* target) override
    {
        EXPECT_EQ(target, this);
        bases.push_back(baseAccount);
    }
    std::vector<int> bases;
};

TEST_F(MainScheduleTest, ActionsAreOfferedForTheBaseAccountsOfTheLinkedRows)
{
    CBaseAccountHost actions;
    SetScheduleHost(&actions);
    // Row 999 is in neither template and is put between two known rows on purpose: 2440 on row 210
    // is never reached. No balances are set, so accounts without a line are offered too.
    CBlk000* s = Main({110, 999, 210});
    s->CollectBaseAccounts(&actions);
    // 1510, 1512, 1515, 1519 and 1520 all stand for 1510; the lookup stops at the unknown row 999.
    EXPECT_EQ(actions.bases, (std::vector<int>{1510, 1510, 1510, 1510, 1510}));
    // The local host goes out of scope here, so the fixture's host must be put back before
    // anything calls it again.
    SetScheduleHost(&mainHost);
}

} // namespace

namespace {

class CSubSchedule : public CBlkData2
{
public:
    // The index must match the number the factory is registered under and the one used to look up
    // the tree node.
    CSubSchedule() { SetTypeIndex(2); }
};

TEST_F(MainScheduleTest, RenamingANodeRenamesItsScheduleAndLinkingFollowsTheParent)
{
    RegisterBlockFactory(2, &MakeTestSchedule<CSubSchedule>);
    CBlk000* main = Main({110});
    CBlkData2* sub = CreateInTree<CBlkData2>(2, "Specifikation");
    ASSERT_NE(sub, nullptr);
    CBilageNodeInfo* node = FindScheduleTreeNode(2, sub->GetUniqueId());
    EXPECT_EQ(sub->GetLinkedBlock(), nullptr);
    node->m_parentType = kMainScheduleType;
    node->m_parentNodeId = main->GetUniqueId();
    // Setting the parent type and id on the node does not link the schedules by itself; this call
    // finds the parent from them and connects the two.
    node->LinkScheduleToParent();
    EXPECT_EQ(sub->GetLinkedBlock(), main);

    // One call keeps the node text, the schedule's name and its title the same. A null node is
    // accepted and ignored.
    RenameScheduleNode(node, "Kundfordringar i detalj");
    EXPECT_EQ(std::string(node->m_text), "Kundfordringar i detalj");
    EXPECT_EQ(std::string(sub->GetName()), "Kundfordringar i detalj");
    EXPECT_EQ(std::string(sub->m_title), "Kundfordringar i detalj");
    RenameScheduleNode(nullptr, "x");
}

} // namespace

// A closing made from last year's: the schedule is emptied with last year's dates and
// balances, before the new year's are known; once they are set and read, every page is headed
// by the new balance dates and its rows show the new year's balances beside last year's.
TEST_F(MainScheduleTest, TheNextYearsScheduleTakesItsDatesAndBalancesOnceTheyAreKnown)
{
    SetBalance(1510, 200);
    SetBalance(1512, 30);
    SetBalance(1519, -50);
    CBlk000* s = Main({110});
    ASSERT_EQ(s->Page(0)->date.FormatDate(2, '-'), "2013-12-31");

    CScheduleTreeClosingHost walk;
    // The returned host is kept and put back after the refresh, because walk is a local object.
    CNewClosingHost* previous = SetNewClosingHost(&walk);
    // Must come before the new balances are set: it turns 200, 30 and -50 into last year's
    // figures, which the later SetBalance calls would otherwise overwrite.
    GetKontoHanterare().RollBalancesToNewYear();
    ClearSchedulesForNewYear();
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = CPDate(2014, 1, 1);
    data.m_PeriodEnd = CPDate(2014, 12, 31);
    data.m_FiscalYearEnd = CPDate(2014, 12, 31);
    data.m_PrevYearStart = CPDate(2013, 1, 1);
    data.m_PrevYearEnd = CPDate(2013, 12, 31);
    // The new year's file: 1510 250, 1512 40, 1519 -60 (sum 230); last year's sum is 180.
    SetBalance(1510, 250);
    SetBalance(1512, 40);
    SetBalance(1519, -60);
    GetKontoHanterare().InvalidateTotals();
    RefreshSchedulesForNewYear();
    SetNewClosingHost(previous);

    // Goes through all pages, since each one carries its own copy of the dates.
    for (int page = 0; page < s->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(s->Page(page)->date.FormatDate(2, '-'), "2014-12-31");
        EXPECT_EQ(s->Page(page)->prevDate.FormatDate(2, '-'), "2013-12-31");
        EXPECT_EQ(CPDate(s->Page(page)->m_closingDate).FormatDate(2, '-'), "2014-12-31") << "Bokslutsdatum";
    }
    CBlk000Variabler* p = s->Page(0);
    EXPECT_EQ(std::string(p->balanceText[0]), "250,00");
    EXPECT_EQ(std::string(p->prevBalanceText[0]), "200,00");
    // 250 + 40 - 60 = 230, beside 200 + 30 - 50 = 180 from last year.
    EXPECT_EQ(std::string(p->balanceText[6]), "230,00");
    EXPECT_EQ(std::string(p->prevBalanceText[6]), "180,00");
    EXPECT_EQ(Text(s->GetBalanceSum()), "230.00");
}
