/*
 * Pins down what every schedule inherits: sign of balances, header fields, stored record, context
 * menu, account check, done mark, pages, and the links between a schedule and its sub-schedules.
 * Small classes registered under types 1, 5, 7 and 8 stand in for real schedules, and each test
 * creates them through tree nodes, so the parent link and the title are set as in the program.
 * Message boxes are answered from a queue: a button has to be queued before the call that asks, 1
 * for yes and 2 for no.
 */
#include "BaseTestSupport.h"
#include "ScheduleTestSupport.h"

#include "../../app/WxEnvironment.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/StoredRecord.h"
#include "system/CacheFile.h"
#include "ui/dialogs/RButtonMenu.h"

namespace {

// Shows the behaviour of the base class alone.
class CPlainSchedule : public CBlkData2
{
};

// A main schedule: only its main row matters here.
class CMainTestSchedule : public CBlkData2
{
};

class CPagedTestPage : public CBlkVariabler
{
public:
    using CBlkVariabler::CBlkVariabler;
    // The base declares the header fields first, then the page adds its own under ids offset by
    // page. Pointing m_totalCaptionField at caption lets the multi-page base write the total's
    // caption there, which the caption test reads.
    void DeclareFields(int page) override
    {
        CBlkVariabler::DeclareFields(page);
        DeclarePageField(amount, page, 1100, 99999999);
        DeclarePageField(caption, page, 1300, 50);
        m_totalCaptionField = &caption;
    }
    CBlkNum2E amount;
    CBlkString caption;
};

class CPagedTestSchedule : public CBlkData2Multi
{
public:
    // The type index must match the one the factory is registered under. The first page can be
    // made here because this constructor already dispatches to the CreatePage of this class; from
    // a base constructor it would not.
    CPagedTestSchedule()
    {
        SetTypeIndex(7);
        CreateInitialPages(1);
    }
    const int* GetOwnLayoutResourceIds() override
    {
        // Layout ids of one page, ended by -1. BuildLayoutIds repeats them for each page.
        static const int ids[] = {158, 102, 156, -1};
        return ids;
    }
    std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CPagedTestPage>(this); }
    void Calculate(int group, int id) override { calculated.push_back(group * 1000000 + id); }
    std::vector<int> calculated;
};

class BlkData2Test : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterBlockFactory(1, [] { return std::unique_ptr<CBlkData>(new CMainTestSchedule); });
        RegisterBlockFactory(5, [] { return std::unique_ptr<CBlkData>(new CPlainSchedule); });
        RegisterBlockFactory(7, [] { return std::unique_ptr<CBlkData>(new CPagedTestSchedule); });
    }

    // A main schedule on the row and a schedule under it.
    CBlkData2* UnderMainRow(int rowId)
    {
        auto* main = CreateInTree<CBlkData2>(1, "Huvudbilaga");
        main->SetMainRowId(rowId);
        return CreateInTree<CBlkData2>(5, "Spec", 1, main->GetUniqueId());
    }

    using Bytes = std::vector<uint8_t>;
    // Both go through the section format of the closing file, so the tests cover the stored bytes
    // and not just the objects.
    static Bytes Save(CBlkCollection& c) { return SaveScheduleSection(c); }
    static bool Load(CBlkCollection& c, const Bytes& bytes) { return LoadScheduleSection(c, bytes); }
};

TEST_F(BlkData2Test, SignRuleFollowsTheMainRowAndTurnsRevenueAlways)
{
    // Only 3010 has the usual credit sign; 1510 and 2440 are both debits, so a turned sign on 2440
    // shows up as a minus.
    SetBalance(3010, -500);
    SetBalance(1510, 1000);
    SetBalance(2440, 1000);
    CBlkData2* unlinked = CreateInTree<CBlkData2>(5);
    // Without a main schedule only revenue is turned: 1510 keeps 1000.00, while -500 on 3010
    // becomes 500.00. Account 0 gives a plain zero.
    EXPECT_EQ(Text(unlinked->GetAccountBalance(1510)), "1000.00");
    EXPECT_EQ(Text(unlinked->GetAccountBalance(3010)), "500.00");
    EXPECT_EQ(Text(unlinked->GetAccountBalance(0)), "0.00");

    CBlkData2* asset = UnderMainRow(110);
    EXPECT_EQ(asset->GetMainRowSignFlag(), 1);
    EXPECT_EQ(Text(asset->GetAccountBalance(1510)), "1000.00");
    EXPECT_EQ(Text(asset->GetAccountBalance(3010)), "500.00") << "revenue is turned also on the asset side";
    // No previous year: the empty balance stays empty after the turn.
    GetBokfData().m_PrevYearStart = CPDate();
    GetBokfData().m_PrevPeriodEnd = CPDate();
    EXPECT_TRUE(asset->GetAccountPrevYearBalance(3010).IsEmpty());

    CBlkData2* liability = UnderMainRow(210);
    EXPECT_EQ(liability->GetMainRowSignFlag(), 0);
    // The debit of 1000 comes out negative on the liabilities side, where credit balances are the
    // positive ones.
    EXPECT_EQ(Text(liability->GetAccountBalance(2440)), "-1000.00");
    EXPECT_TRUE(liability->IsBalanceNegated(2440));

    // A main row that no template has keeps the stored sign.
    EXPECT_EQ(UnderMainRow(999)->GetMainRowSignFlag(), 1);
}

TEST_F(BlkData2Test, HeaderFollowsTheClosingAndTheAccount)
{
    SetBalance(1510, 1234.5);
    CBlkData2* s = CreateInTree<CBlkData2>(5, "Kundfordringar specifikation");
    EXPECT_EQ(std::string(s->m_company), "Exempel ABFilial");
    EXPECT_EQ(std::string(s->m_title), "Kundfordringar specifikation");
    EXPECT_TRUE(s->m_balance.IsEmpty());
    EXPECT_TRUE(s->SetFieldText(HDR_ACCOUNT, "1510", 1));
    EXPECT_EQ(Text(s->m_balance), "1234.50");
    EXPECT_EQ(std::string(s->m_balanceCaption), "Saldo 2013-12-31");
    EXPECT_EQ(std::string(s->m_prevBalanceCaption), "Saldo 2012-12-31");
    // Storing an account that is not in the chart still succeeds; only the balance is emptied.
    // Asking the user about it is left to VerifyAccountField.
    EXPECT_TRUE(s->SetFieldText(HDR_ACCOUNT, "4711", 1));
    EXPECT_TRUE(s->m_balance.IsEmpty()) << "an account the chart lacks has no balance";
}

TEST_F(BlkData2Test, YearCaptionsFollowTheFiscalYear)
{
    // The wording depends on the year the fiscal year ends. For 2012 the caption names the year
    // after, 2012 + 1 = 2013; for 2013 it changes to the other word and names 2013 itself. Keys
    // without a rule pass through unchanged, like "annat".
    struct Case
    {
        int year;
        const char* key;
        const char* expected;
    } cases[] = {
        {2012, "taxeringsår+år", "taxeringsår 2013"},
        {2012, "Fotnot_beskattningsår", ""},
        {2012, "Taxår", "Taxår"},
        {2012, "Taxeringsår", "Taxeringsår"},
        {2013, "taxeringsår+år", "beskattningsår 2013"},
        {2013, "Fotnot_beskattningsår", "*) Beskattningsår avser det år då räkenskapsårets sista dag infaller."},
        {2013, "Taxår", "Besk år"},
        {2013, "taxyearbeskyear-3", "taxyear-3"},
        {2013, "Skatteverket.NOBESKYEAR", "Skatteverket."},
        {2013, "annat", "annat"},
    };
    CBlkData2* s = CreateInTree<CBlkData2>(5);
    for (const Case& c : cases) {
        GetBokfData().m_FiscalYearEnd = CPDate(c.year, 12, 31);
        CString text = c.key;
        // The text is replaced in place, so the key is copied to a new string for every case.
        s->SetYearCaptions(text);
        EXPECT_EQ(std::string(text), c.expected) << c.year << " " << c.key;
    }
}

TEST_F(BlkData2Test, FieldTextOfNumberAndTitle)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5, "Spec");
    // Apply 0 reports that the text would be accepted but stores nothing and starts no
    // renumbering.
    EXPECT_TRUE(s->SetFieldText(HDR_NUMBER, "7", 0));
    EXPECT_TRUE(std::string(s->m_scheduleNumber).empty()) << "apply 0 sets nothing";
    EXPECT_EQ(host.renumbered, 0);

    // A typed number becomes reserved and clearing it gives it up again. Both change the numbering
    // of the other schedules, hence two renumberings.
    s->SetFieldText(HDR_NUMBER, "7", 1);
    EXPECT_TRUE(s->HasReservedNumber());
    s->SetFieldText(HDR_NUMBER, "", 1);
    EXPECT_FALSE(s->HasReservedNumber());
    EXPECT_EQ(host.renumbered, 2);

    s->SetFieldText(HDR_TITLE, "Spec", 1);
    EXPECT_EQ(host.treeRefreshed, 0) << "the node already shows the title";
    // A new title is written to the tree node as well, so tree and header keep the same name; the
    // tree is redrawn only when the text really differs.
    s->SetFieldText(HDR_TITLE, "Ny titel", 1);
    EXPECT_EQ(host.treeRefreshed, 1);
    EXPECT_EQ(std::string(FindScheduleTreeNode(5, s->GetUniqueId())->m_text), "Ny titel");
    EXPECT_EQ(std::string(s->GetName()), "Ny titel");
}

TEST_F(BlkData2Test, ContextMenuKeepsToFortyEightItems)
{
    // Real menus are built here, which needs the GUI library running.
    ASSERT_TRUE(WxStarted());
    CWnd mainWindow;
    host.mainWindow = &mainWindow;
    CBlkData2* s = CreateInTree<CBlkData2>(5);
    // Builds a menu that already holds the given number of items, to start right at or just below
    // the limit.
    auto menuWith = [](int count) {
        auto menu = std::make_unique<CRButtonMenu>();
        menu->menu.CreatePopupMenu();
        menu->count = 0;
        for (int i = 0; i < count; ++i)
            menu->AddItem("x", i);
        return menu;
    };
    // One place is left at 47, so one item is added and the rest are dropped; at 48 nothing is
    // added.
    auto full = menuWith(47);
    s->BuildContextMenu(full.get(), -1);
    EXPECT_EQ(full->count, 48);
    auto fuller = menuWith(48);
    s->BuildContextMenu(fuller.get(), -1);
    EXPECT_EQ(fuller->count, 48);

    // The account field gets two items more than a plain text field, and they come first in the
    // menu.
    auto onAccount = menuWith(0);
    s->BuildContextMenu(onAccount.get(), HDR_ACCOUNT);
    auto onText = menuWith(0);
    s->BuildContextMenu(onText.get(), HDR_TITLE);
    EXPECT_EQ(onAccount->count, 5);
    EXPECT_EQ(onAccount->values[0], 45001);
    EXPECT_EQ(onAccount->values[1], 33032);
    EXPECT_EQ(onText->count, 3);
    EXPECT_EQ(onText->values[0], 40801);

    // Without a main window no items are added at all. This also drops the pointer to the local
    // window before it is destroyed.
    host.mainWindow = nullptr;
    auto none = menuWith(0);
    s->BuildContextMenu(none.get(), HDR_ACCOUNT);
    EXPECT_EQ(none->count, 0);
}

TEST_F(BlkData2Test, HeaderRecordByFormatLevel)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5, "Spec");
    // Every header value gets something other than its default, so a value lost or shifted in
    // reading shows up below.
    s->SetFieldText(HDR_NUMBER, "3.1", 1);
    s->SetFieldText(HDR_ACCOUNT, "1510", 1);
    s->m_preparedBy = "AB";
    s->m_preparedDate = CPDate(2014, 2, 3);
    s->GetStatus().SetDone();
    s->SetComment("kommentar");
    s->SetTransactionProposed(true);

    CMemoryFile file;
    ASSERT_TRUE(s->WriteData(file));
    const Bytes bytes = file.Bytes();
    // "3.1": 2 + 3 + 1 bytes; page flag and page; account flag; the account in four bytes.
    ASSERT_GT(bytes.size(), 16u);
    // The account starts at byte 12: 6 bytes for the number, 4 for the page and 2 for the account
    // flag. It is stored low byte first.
    EXPECT_EQ(ReadLE32(&bytes[12]), 1510);

    // Level 101 stores the account in four bytes and level 100 in two; level 62 also lacks the
    // flag that a transaction was proposed.
    struct Case
    {
        int level;
        int accountBytes;
        bool flag;
    } cases[] = {{100, 2, true}, {101, 4, true}, {62, 2, false}};
    for (const Case& c : cases) {
        // The record as a file of that level holds it.
        Bytes old(bytes.begin(), bytes.begin() + 12);
        // 1510 is 0x05E6, so the bytes are E6 and 05; the four-byte form adds two zeros.
        old.push_back(static_cast<uint8_t>(1510 & 0xFF));
        old.push_back(static_cast<uint8_t>(1510 >> 8));
        if (c.accountBytes == 4)
            old.insert(old.end(), {0, 0});
        // Everything after the current four-byte account, from byte 16 on, is the same at these
        // levels.
        old.insert(old.end(), bytes.begin() + 16, bytes.end());
        if (!c.flag) {
            // Without the flag: the two bytes before the row table's count go.
            old.erase(old.end() - 6, old.end() - 4);
        }
        // Created under another title, so the name "Spec" below can only come from the record.
        CBlkData2* r = CreateInTree<CBlkData2>(5, "Annan");
        // The level is global. It is set back right after the read, and the read is checked with
        // EXPECT so that a failure does not skip that step.
        SetCurrentReadLevel(c.level);
        CMemoryFile in(old);
        EXPECT_TRUE(r->ReadData(in)) << c.level;
        SetCurrentReadLevel(-1);
        EXPECT_EQ(r->GetAccount(), 1510) << c.level;
        EXPECT_EQ(std::string(r->m_scheduleNumber), "3.1");
        EXPECT_EQ(std::string(r->GetName()), "Spec");
        EXPECT_EQ(std::string(r->GetComment()), "kommentar");
        EXPECT_EQ(r->GetStatus().GetStatus(), STATUS_DONE);
        // A record without the flag reads as not proposed, even though the schedule that was
        // written had it set.
        EXPECT_EQ(r->IsTransactionProposed(), c.flag) << c.level;
        EXPECT_EQ(std::string(r->m_preparedDate.FormatDate(2, '-')), "2014-02-03");
    }
}

TEST_F(BlkData2Test, ReservedHeaderWordsAreWrittenAsZeros)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5, "S");
    CMemoryFile first;
    s->WriteData(first);
    Bytes bytes = first.Bytes();
    // Reserved words after number (2+0+1), page (4), account (6), prepared by (3), date (13),
    // status, reserved number, reserved flag (6).
    const size_t reserved = 3 + 4 + 6 + 3 + 3 + 10 + 6;
    ASSERT_GE(bytes.size(), reserved + 12);
    for (size_t i = 0; i < 12; ++i)
        bytes[reserved + i] = 0x55;
    // Read back into the same schedule, so nothing but the filled bytes can differ. Equal output
    // shows that they were neither kept nor taken for a value.
    CMemoryFile in(bytes);
    ASSERT_TRUE(s->ReadData(in));
    CMemoryFile second;
    s->WriteData(second);
    EXPECT_EQ(second.Bytes(), first.Bytes());
}

TEST_F(BlkData2Test, HeaderRecordRefusesATextLongerThanTheRecord)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5, "S");
    // The first two bytes are a length, low byte first: 0x7FFF is 32767, but only two characters
    // follow. The read must fail and not run past the end.
    Bytes bytes = {0xFF, 0x7F, 'a', 'b'};
    CMemoryFile in(bytes);
    EXPECT_FALSE(s->ReadData(in));
}

TEST_F(BlkData2Test, SchedulesSaveAndLoadWithEveryHeaderValue)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5, "Spec");
    s->SetFieldText(HDR_ACCOUNT, "1510", 1);
    s->SetFieldText(HDR_NUMBER, "4", 1);
    s->SetComment("c");
    s->GetStatus().SetChanged();
    const Bytes saved = Save(GetScheduleCollection());
    CBlkCollection other;
    ASSERT_TRUE(Load(other, saved));
    // Saving the loaded collection again must give the same bytes, which covers values that the
    // checks below don't name.
    EXPECT_EQ(Save(other), saved);
    auto* r = dynamic_cast<CBlkData2*>(other.GetBlockInstance(5, 0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetAccount(), 1510);
    EXPECT_TRUE(r->HasReservedNumber());
    EXPECT_EQ(r->GetStatus().GetStatus(), STATUS_CHANGED);
}

TEST_F(BlkData2Test, ScaleFromTheProfileSection)
{
    CTestAppSupport app;
    // The star key holds for every type and a key with the type number overrides it: type 14 gets
    // 120 and type 5 gets 90. Screen and print have separate sections.
    app.profile["ScrAdj/Scale*"] = "x90";
    app.profile["ScrAdj/Scale14"] = "x120";
    app.profile["PrAdj/Scale*"] = "x4";
    app.profile["PrAdj/Scale5"] = "x200";
    CBlkData2* s = CreateInTree<CBlkData2>(5);
    EXPECT_EQ(s->GetLayoutScalePercent(false), 90);
    EXPECT_EQ(s->GetLayoutScalePercent(true), 100) << "x4 and x200 are ignored";
    s->SetTypeIndex(14);
    EXPECT_EQ(s->GetLayoutScalePercent(false), 120);
    // With the profile emptied, only the screen width decides: at 799 the scale drops to 81.
    // TearDown resets the width with the context.
    GetScheduleContext().screenWidth = 799;
    app.profile.clear();
    EXPECT_EQ(s->GetLayoutScalePercent(false), 81);
    // The type index goes back to the one the schedule is filed under before TearDown clears tree
    // and collection.
    s->SetTypeIndex(5);
}

TEST_F(BlkData2Test, SkipTablesAndOffsets)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5);
    EXPECT_EQ(s->GetResourceSkipCodes(false, 158), nullptr);
    const unsigned char* t2 = s->GetResourceSkipCodes(true, 158);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2[0], 119);
    EXPECT_EQ(t2[1], 255);
    EXPECT_EQ(s->GetResourceSkipCodes(true, 1000), nullptr);
    // A print run gives other tables than a printed layout outside one: resource 1000, which had
    // none above, now gets one as well.
    GetScheduleContext().printRun = true;
    const unsigned char* t1 = s->GetResourceSkipCodes(true, 158);
    EXPECT_EQ(std::vector<int>(t1, t1 + 4), (std::vector<int>{119, 127, 255, 119}));
    EXPECT_EQ(s->GetResourceSkipCodes(true, 1000)[0], 127);

    GetScheduleContext().layoutOffsetX = 3;
    GetScheduleContext().layoutOffsetY = 2;
    // The offsets come in pairs, 46 of them, followed by -1 at index 92, which tells a reader
    // where to stop. The first value is the horizontal context offset times ten, 3 to 30.
    const int* offsets = s->GetLayoutOffsets(false);
    EXPECT_EQ(offsets[0], 30);
    EXPECT_EQ(offsets[1], 100);
    EXPECT_EQ(offsets[91], 100);
    EXPECT_EQ(offsets[92], -1);
}

TEST_F(BlkData2Test, AccountCheckAsksForAMissingAccount)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5);
    // The value is put straight into the field, past SetFieldText, so only the check itself can
    // react to it.
    s->m_account.SetValue(4711);
    boxes.QueueButton(2); // "Nej"
    EXPECT_TRUE(s->VerifyAccountField(HDR_ACCOUNT));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()), "Konto '4711' finns inte. Vill du välja/skapa ett konto i kontoplanen?");
    // Answering no empties the field and leaves no tie, so a schedule never stays linked to an
    // account the chart lacks.
    EXPECT_EQ(s->m_account.GetState(), INT_STATE_EMPTY);
    EXPECT_TRUE(Ties(*s).empty());

    s->m_account.SetValue(4711);
    // Answering yes goes on to the account picker, with the missing number as prefill. The chosen
    // 1930 replaces it and is then tied to the header field.
    host.pickAnswer = "1930";
    boxes.QueueButton(1); // "Ja"
    EXPECT_TRUE(s->VerifyAccountField(HDR_ACCOUNT));
    EXPECT_EQ(host.pickPrefills, std::vector<std::string>{"4711"});
    EXPECT_EQ(s->GetAccount(), 1930);
    EXPECT_EQ(Ties(*s), (std::map<int, int>{{HDR_ACCOUNT, 1930}}));

    GetScheduleContext().accountCheckSuppressed = true;
    // The suppress flag in the context is tested first: the result is false, and no question is
    // asked although the schedule has a valid account.
    EXPECT_FALSE(s->VerifyAccountField(HDR_ACCOUNT));
}

TEST_F(BlkData2Test, DoneMarkGuardsChanges)
{
    CBlkData2* s = CreateInTree<CBlkData2>(5);
    // Without a done mark there is no question, so no button is queued.
    EXPECT_TRUE(s->CanModify(40, 0));
    s->GetStatus().SetDone();
    boxes.QueueButton(2);
    EXPECT_FALSE(s->CanModify(40, 0));
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_DONE);
    // Consent removes the mark and reselects the tree node once; a refusal leaves both as they
    // were.
    boxes.QueueButton(1);
    EXPECT_TRUE(s->CanModify(40, 0));
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_NONE);
    EXPECT_EQ(host.reselected, 1);
}

TEST_F(BlkData2Test, RemovalReleasesTheParentRowAndTellsEverySchedule)
{
    auto* parent = CreateInTree<CBlkData2>(5, "Förälder");
    // A sub-schedule can link only to a free row, so the parent gets its rows before the child is
    // created.
    parent->GetRowInfo().SetSize(3, false);
    auto* child = CreateInTree<CBlkData2>(5, "Barn", 5, parent->GetUniqueId());
    ASSERT_EQ(child->GetLinkedBlock(), parent);
    EXPECT_EQ(parent->GetRowInfo().Find(5, child->GetUniqueId()), 0);
    child->SetFieldText(HDR_ACCOUNT, "1510", 1);
    child->VerifyAccountField(HDR_ACCOUNT);
    ASSERT_FALSE(Ties(*child).empty());
    // The id is kept because the child is gone after RemoveBlock.
    const int childId = child->GetUniqueId();
    ASSERT_TRUE(GetScheduleCollection().RemoveBlock(5, child->GetInstance()));
    EXPECT_EQ(parent->GetRowInfo().Find(5, childId), -1);
    // The flag is raised only while a child is being removed; left on, it would stop rows from
    // being reserved later.
    EXPECT_FALSE(parent->IsRemovingChild());
    // Its ties went with it.
    const CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
    for (int i = 0; i < links.GetCount(); ++i)
        EXPECT_NE(links.GetLink(i).m_BlockId, childId);
}

// ---- multi-page ---------------------------------------------------------------------------------

TEST_F(BlkData2Test, PagesUpToSixtyTwo)
{
    auto* s = CreateInTree<CPagedTestSchedule>(7);
    // The object starts with one page, so 60 rounds give 61, one short of the limit.
    for (int i = 1; i < 61; ++i)
        ASSERT_TRUE(s->AddPage(false));
    EXPECT_EQ(s->GetPageCount(), 61);
    boxes.QueueButton(1);
    EXPECT_TRUE(s->OnLastRowFilled());
    EXPECT_EQ(s->GetPageCount(), 62);
    const size_t asked = boxes.Shown().size();
    // At 62 pages a filled last row is passed over in silence, while an explicit AddPage(true)
    // tells the user about the limit.
    EXPECT_FALSE(s->OnLastRowFilled());
    EXPECT_EQ(boxes.Shown().size(), asked) << "no question at 62 pages";
    EXPECT_FALSE(s->AddPage(true));
    EXPECT_EQ(std::string(boxes.LastText()), "Bilagan kan inte ha mer än 62 sidor");
}

TEST_F(BlkData2Test, TotalCaptionsPageNumbersAndHeaderCopies)
{
    auto* s = CreateInTree<CPagedTestSchedule>(7);
    auto caption = [&](int page) { return std::string(static_cast<CPagedTestPage*>(s->GetPage(page))->caption); };
    EXPECT_EQ(caption(0), "SUMMA");
    ASSERT_TRUE(s->AddPage(false));
    ASSERT_TRUE(s->AddPage(false));
    // Only the last page shows "SUMMA"; the pages before it carry their total forward. Removing
    // pages turns the caption back.
    EXPECT_EQ(caption(0), "TRANSPORTSUMMA");
    EXPECT_EQ(caption(2), "SUMMA");
    EXPECT_EQ(s->GetPage(2)->m_pageNumber.GetValue(), 3);

    s->SetFieldText(HDR_ACCOUNT, "1510", 1);
    // Id 200060 is header field 60 on the page with index 2, which prints as page 3. The header of
    // a later page is a read-only copy with storage of its own, not a pointer into the first page.
    EXPECT_EQ(s->FindFieldEntry(200060)->flags, FIELD_READONLY);
    EXPECT_EQ(s->GetPage(2)->m_account.GetValue(), 1510);
    EXPECT_EQ(s->FindFieldEntry(200060)->value, static_cast<CPTypeInfo*>(&s->GetPage(2)->m_account));

    s->RemoveLastPage(false);
    s->RemoveLastPage(false);
    EXPECT_EQ(caption(0), "SUMMA");
    // The field entries must go with the page, since they point into its members.
    EXPECT_EQ(s->FindFieldEntry(200060), nullptr);
    s->RemoveLastPage(false);
    EXPECT_EQ(s->GetPageCount(), 1) << "the last page stays";
}

TEST_F(BlkData2Test, LayoutListRepeatsThePageLayouts)
{
    auto* s = CreateInTree<CPagedTestSchedule>(7);
    s->BuildLayoutIds(3);
    // Pages are separated by -2 and the list ends with -1. For zero pages the list is empty,
    // without even the end mark.
    EXPECT_EQ(s->GetLayoutIdList(), (std::vector<int>{158, 102, 156, -2, 158, 102, 156, -2, 158, 102, 156, -1}));
    s->BuildLayoutIds(0);
    EXPECT_TRUE(s->GetLayoutIdList().empty());
}

TEST_F(BlkData2Test, ButtonOfAnyPageAddsAPage)
{
    auto* s = CreateInTree<CPagedTestSchedule>(7);
    EXPECT_EQ(s->OnButton(300), 1);
    EXPECT_EQ(s->GetPageCount(), 2);
    // Id 100300 is local button 300 on the second page, and the new page goes last all the same.
    // Button 301 is answered with 1 too but adds nothing.
    EXPECT_EQ(s->OnButton(100300), 1);
    EXPECT_EQ(s->GetPageCount(), 3);
    EXPECT_EQ(s->OnButton(100301), 1);
    EXPECT_EQ(s->GetPageCount(), 3);
    int id = 200060;
    EXPECT_EQ(CBlkData2Multi::PageLocalId(id), 60);
    // The test is made on the local part of the id: 300010 is field 10, in the header, and 301100
    // is field 1100, in the body of the page.
    EXPECT_TRUE(CBlkData2Multi::IsPageHeaderFieldId(300010));
    EXPECT_FALSE(CBlkData2Multi::IsPageHeaderFieldId(301100));
}

TEST_F(BlkData2Test, StoredPagesComeBackIntoAOnePageObject)
{
    auto* s = CreateInTree<CPagedTestSchedule>(7);
    s->AddPage(false);
    s->AddPage(false);
    // A value on the last page shows that pages are added and read in order, not merely counted.
    static_cast<CPagedTestPage*>(s->GetPage(2))->amount = Amount(12.5);
    const Bytes saved = Save(GetScheduleCollection());
    CBlkCollection other;
    ASSERT_TRUE(Load(other, saved));
    // The factory makes an object with one page, so loading has to add the other two before their
    // values can be read.
    auto* r = dynamic_cast<CPagedTestSchedule*>(other.GetBlockInstance(7, 0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetPageCount(), 3);
    EXPECT_EQ(Text(static_cast<CPagedTestPage*>(r->GetPage(2))->amount), "12.50");
    EXPECT_EQ(Save(other), saved);
}

} // namespace

namespace {

// A sub-schedule that offers an amount and a text to the schedule it feeds.
class CProvidingSchedule : public CBlkData2
{
public:
    // Answers the same for every field and account, so a test sees that the fetch took place and
    // how many schedules were counted.
    void ProvideLinkedAmount(int, int, CNum2& out) override { out = CNum2(42.0); }
    void ProvideLinkedText(int, int, CBlkString& out) override { out = "Underbilaga"; }
};

class LinkedRowsTest : public BlkData2Test
{
protected:
    void SetUp() override
    {
        BlkData2Test::SetUp();
        RegisterBlockFactory(8, [] { return std::unique_ptr<CBlkData>(new CProvidingSchedule); });
    }
};

TEST_F(LinkedRowsTest, ParentRowsFetchFromTheirSubSchedules)
{
    auto* parent = CreateInTree<CBlkData2>(5, "Förälder");
    // Two rows for three children: the first two take rows 0 and 1, and the third is created but
    // stays unlinked.
    parent->GetRowInfo().SetSize(2, false);
    auto* a = CreateInTree<CProvidingSchedule>(8, "A", 5, parent->GetUniqueId());
    auto* b = CreateInTree<CProvidingSchedule>(8, "B", 5, parent->GetUniqueId());
    EXPECT_EQ(parent->GetRowInfo().Find(8, a->GetUniqueId()), 0);
    EXPECT_EQ(parent->GetRowInfo().Find(8, b->GetUniqueId()), 1);
    auto* c = CreateInTree<CProvidingSchedule>(8, "C", 5, parent->GetUniqueId());
    EXPECT_EQ(c->GetLinkedBlock(), nullptr) << "no free row is left";

    CBlkNum2 amount;
    CBlkString text;
    parent->FetchLinkedAmount(8, a->GetInstance(), amount, 1);
    parent->FetchLinkedText(8, a->GetInstance(), text, 1);
    EXPECT_EQ(Text(amount), "42.00");
    EXPECT_EQ(std::string(text), "Underbilaga");
    // An instance that does not exist sets a zero and clears the text, so nothing is left from the
    // earlier fetch.
    parent->FetchLinkedAmount(8, -1, amount, 1);
    parent->FetchLinkedText(8, 99, text, 1);
    EXPECT_EQ(Text(amount), "0.00");
    EXPECT_FALSE(amount.IsEmpty());
    EXPECT_TRUE(std::string(text).empty());

    CNum2 sum;
    parent->SumLinkedAmounts(8, sum);
    // The two linked schedules give 2 * 42; the unlinked third would have made it 126.
    EXPECT_EQ(Text(sum), "84.00");
    // With no schedule of the type the sum is emptied, which differs from the zero that a single
    // fetch gives.
    parent->SumLinkedAmounts(7, sum);
    EXPECT_TRUE(sum.IsEmpty());

    EXPECT_EQ(parent->FindInstanceByNodeId(8, b->GetUniqueId()), b->GetInstance());
    EXPECT_EQ(parent->NodeIdOf(8, b->GetInstance()), b->GetUniqueId());
    EXPECT_EQ(parent->FindInstanceByNodeId(0, b->GetUniqueId()), -1);

    // A change in a sub-schedule takes away the parent's done mark without a question, since the
    // parent's figures may no longer hold.
    parent->GetStatus().SetDone();
    EXPECT_EQ(a->NotifyParent(false), parent);
    EXPECT_EQ(parent->GetStatus().GetStatus(), STATUS_CHANGED);
}

TEST_F(LinkedRowsTest, TypedRowsAreReservedAndMainRowsSet)
{
    auto* parent = CreateInTree<CBlkData2>(5, "Förälder");
    parent->GetRowInfo().SetSize(3, false);
    // A row is the distance of a field id from its column: 1101 - 1100 = 1, so the field lies on
    // row 1 of 3. 1001 is the same row in the other column, and 1200 belongs to no column.
    const int columns[] = {1000, 1100};
    EXPECT_TRUE(parent->ReserveRowForField(columns, 2, 3, 1101));
    EXPECT_FALSE(parent->ReserveRowForField(columns, 2, 3, 1001)) << "already reserved";
    EXPECT_FALSE(parent->ReserveRowForField(columns, 2, 3, 1200));
    auto* a = CreateInTree<CProvidingSchedule>(8, "A", 5, parent->GetUniqueId());
    auto* b = CreateInTree<CProvidingSchedule>(8, "B", 5, parent->GetUniqueId());
    EXPECT_EQ(parent->GetRowInfo().Find(8, a->GetUniqueId()), 0);
    EXPECT_EQ(parent->GetRowInfo().Find(8, b->GetUniqueId()), 2) << "the typed row is passed over";
    parent->SetRemovingChild(true);
    EXPECT_FALSE(parent->ReserveRowForField(columns, 2, 3, 1100));
    parent->SetRemovingChild(false);

    const int rows[] = {210, 110};
    // Only a schedule of the main type takes a main row. Of several candidates the first in the
    // array is used, here 210, not the lowest.
    EXPECT_EQ(parent->SetMainRows(rows, 2), 0);
    auto* main = CreateInTree<CBlkData2>(1, "Huvudbilaga");
    EXPECT_EQ(main->SetMainRows(rows, 2), 1);
    EXPECT_EQ(main->GetMainRowId(), 210);
}

TEST_F(LinkedRowsTest, AddingAPageToADoneScheduleAsks)
{
    auto* s = CreateInTree<CPagedTestSchedule>(7);
    s->GetStatus().SetDone();
    boxes.QueueButton(2);
    // A refusal leaves the page count alone; consent adds the page and turns the done mark into
    // changed.
    EXPECT_FALSE(s->AddPage(true));
    EXPECT_EQ(std::string(boxes.LastText()), "Bilagan är markerad som klar. Vill du ändå lägga till en sida?");
    boxes.QueueButton(1);
    EXPECT_TRUE(s->AddPage(true));
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_CHANGED);
    // Removing a page asks as well, even when the schedule is no longer marked done.
    boxes.QueueButton(2);
    s->RemoveLastPage(true);
    EXPECT_EQ(s->GetPageCount(), 2);
    boxes.QueueButton(1);
    s->RemoveLastPage(true);
    EXPECT_EQ(s->GetPageCount(), 1);
}

} // namespace
