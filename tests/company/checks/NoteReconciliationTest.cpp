// The reconciliation of the annual report's notes with the statement rows they refer to: the
// marked cells of each note table against the rows' amounts in the report's unit, the finding
// of every table that differs, the rows of the function-classified income statement, and what
// the check leaves behind (the statement templates as the pages show them, an unmodified report).

#include "ChecksTestSupport.h"

#include "company/checks/CheckDeklDlg.h"
#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "company/checks/ReportChecks.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportDoc.h"
#include "statements/StatementLoad.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One row of a note table: the current and the previous year's cell with their marks.
struct NoteRow
{
    const char* current;
    const char* previous;
    bool markCurrent;
    bool markPrevious;
};

class NoteReconciliationTest : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        m_previous = SetReportCtrl(&m_ctrl);
        Account(1510, "Kundfordringar", 1000, 800, 1510);
        Account(1930, "Bank", 2500, 2000, 1930);
        Account(3010, "Försäljning", -5000, -4000, 3010);
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        Top(bs, "TILLGÅNGAR", true);
        m_receivables = ChecksTest::Heading(bs, 1, "Kundfordringar", "1510..1519")->RowId();
        m_bank = ChecksTest::Heading(bs, 1, "Kassa och bank", "1910..1979")->RowId();
        Sum(bs, 1, "SUMMA TILLGÅNGAR");
        End(bs);
        // The income statement's ids apart from the balance sheet's.
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        Top(rr, "RESULTAT")->SetRowId(500);
        CBrRrMallNodeInfo* sales = ChecksTest::Heading(rr, 1, "Nettoomsättning", "3000..3799");
        sales->SetRowId(501);
        m_sales = sales->RowId();
        End(rr);
        rr.RowAt(rr.GetCount() - 1)->SetRowId(502);
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(rr);
    }
    void TearDown() override
    {
        SetReportCtrl(m_previous);
        ChecksTest::TearDown();
    }

    // Two amount columns, the current and the previous year.
    static std::unique_ptr<CRepTabell> Table(const std::vector<NoteRow>& rows)
    {
        auto table = std::make_unique<CRepTabell>(0);
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Aktuellt", 20, ""));
        table->AppendColumn(std::make_unique<CRepTabellKol>(REPCOL_BELOPP, "Föregående", 20, ""));
        for (const NoteRow& row : rows) {
            const int r = table->GetRowCount();
            table->AppendRow();
            table->SetCellText(0, r, row.current);
            table->SetCellText(1, r, row.previous);
            table->GetCell(0, r)->m_reconcileWithNote = row.markCurrent ? 1 : 0;
            table->GetCell(1, r)->m_reconcilePreviousWithNote = row.markPrevious ? 1 : 0;
        }
        return table;
    }
    // A numbered note under "Noter" referring to the rows, with its tables.
    static std::unique_ptr<CReportRub> Note(const char* name, unsigned number, const std::string& references,
                                            std::vector<std::unique_ptr<CRepTabell>> tables)
    {
        auto note = std::make_unique<CReportRub>(name);
        note->SetLevel(2);
        note->SetNumberedNote(1);
        note->SetNoteNumber(number);
        note->GetNoteDefinition().SetRowIds(references.c_str());
        auto alternative = std::make_unique<CReportAlt>("a");
        for (auto& table : tables)
            alternative->AddItem(std::move(table));
        note->AddAlternative(std::move(alternative));
        return note;
    }
    static std::vector<std::unique_ptr<CRepTabell>> Tables(std::unique_ptr<CRepTabell> first,
                                                           std::unique_ptr<CRepTabell> second = nullptr)
    {
        std::vector<std::unique_ptr<CRepTabell>> tables;
        tables.push_back(std::move(first));
        if (second)
            tables.push_back(std::move(second));
        return tables;
    }
    // The document: a heading with a table before any note (never reconciled), then the notes.
    void UseNotes(std::vector<std::unique_ptr<CReportRub>> notes)
    {
        auto doc = std::make_unique<CReportDoc>();
        auto report = std::make_unique<CReportRub>("Förvaltningsberättelse");
        report->SetLevel(1);
        auto alternative = std::make_unique<CReportAlt>("a");
        alternative->AddItem(Table({{"1", "1", true, true}}));
        report->AddAlternative(std::move(alternative));
        doc->AppendHeading(std::move(report));
        auto section = std::make_unique<CReportRub>("Noter");
        section->SetLevel(1);
        for (auto& note : notes)
            section->AddSubHeading(std::move(note));
        doc->AppendHeading(std::move(section));
        m_ctrl.SetDataDocument(std::move(doc));
    }
    void UseNote(const std::string& references, std::vector<std::unique_ptr<CRepTabell>> tables)
    {
        std::vector<std::unique_ptr<CReportRub>> notes;
        notes.push_back(Note("Rubrik", 3, references, std::move(tables)));
        UseNotes(std::move(notes));
    }
    // Every finding's reference, members included.
    static std::vector<std::string> Findings(const CCheckList& list)
    {
        std::vector<std::string> found;
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* c = list.GetAt(i); c; c = c->next)
                found.push_back(c->reference.GetString());
        return found;
    }
    std::string Id(uint32_t id) const { return std::to_string(id); }

    CReportCtrl m_ctrl;
    uint32_t m_receivables = 0;
    uint32_t m_bank = 0;
    uint32_t m_sales = 0;

private:
    CReportCtrl* m_previous = nullptr;
};

} // namespace

// The receivables row holds 1 000 kr this year and 800 kr the year before.
TEST_F(NoteReconciliationTest, AMarkedTableThatDiffersFromItsRowsIsAFinding)
{
    const std::string rows = Id(m_receivables);
    struct Case
    {
        const char* what;
        std::string references;
        std::vector<NoteRow> table;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {"the marked cells sum to the row", rows, {{"600", "500", true, true}, {"400", "300", true, true}}, {}},
        {"a sum cell of the table marked", rows, {{"600", "500", false, false}, {"400", "300", false, false},
                                                  {"#SUM#", "#SUM#", true, true}}, {}},
        {"-1 000 against 1 000", rows, {{"-1000", "-800", true, true}}, {}},
        {"a difference this year", rows, {{"750", "800", true, true}}, {"'Not 3 Rubrik' differens : 250 kr. "}},
        {"a difference the year before", rows, {{"1000", "700", true, true}},
         {"'Not 3 Rubrik' fg års differens : 100 kr."}},
        {"a difference in both years", rows, {{"750", "700", true, true}},
         {"'Not 3 Rubrik' differens : 250 kr.  Fg års differens : 100 kr."}},
        {"the previous year not marked", rows, {{"1000", "700", true, false}}, {}},
        {"nothing marked", rows, {{"5", "5", false, false}}, {}},
        {"a zero cell counts as zero", rows, {{"0", "800", true, true}, {"750", "", true, false}},
         {"'Not 3 Rubrik' differens : 250 kr. "}},
        {"two rows", rows + "," + Id(m_bank), {{"3500", "2800", true, true}}, {}},
        {"a blank second part ends the list", rows + ", ," + Id(m_bank), {{"1000", "800", true, true}}, {}},
        {"the row after the blank part is not counted", rows + ", ," + Id(m_bank), {{"3500", "2800", true, true}},
         {"'Not 3 Rubrik' differens : 2\xA0" "500 kr.  Fg års differens : 2\xA0" "000 kr."}},
        {"a row id that no row has", rows + ",999999", {{"1000", "800", true, true}}, {}},
        {"no reference at all", "", {{"1000", "800", true, true}},
         {"'Not 3 Rubrik' differens : 1\xA0" "000 kr.  Fg års differens : 800 kr."}},
    };
    for (const Case& c : cases) {
        UseNote(c.references, Tables(Table(c.table)));
        CCheckList list;
        RunNoteCheck(&list);
        EXPECT_EQ(Findings(list), c.findings) << c.what;
        if (list.GetCount() == 0)
            continue;
        const auto* finding = dynamic_cast<const CNotCheck*>(list.GetAt(0));
        ASSERT_NE(finding, nullptr) << c.what;
        EXPECT_EQ(std::string(finding->text), "\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not.");
        EXPECT_EQ(finding->code, 4);
        EXPECT_EQ(finding->group, 9);
        EXPECT_EQ(finding->helpId, 61162);
        EXPECT_EQ(std::string(finding->searchText), "Not 3 Rubrik");
    }
}

TEST_F(NoteReconciliationTest, EveryDifferingTableIsAMemberOfOneEntryLeadingToItsNote)
{
    std::vector<std::unique_ptr<CReportRub>> notes;
    notes.push_back(Note("Kundfordringar", 3, Id(m_receivables),
                         Tables(Table({{"750", "800", true, true}}), Table({{"1100", "800", true, false}}))));
    // A heading that is no note: its table belongs to the note before it.
    auto comment = std::make_unique<CReportRub>("Kommentar");
    comment->SetLevel(2);
    auto alternative = std::make_unique<CReportAlt>("a");
    alternative->AddItem(Table({{"1000", "790", false, true}}));
    comment->AddAlternative(std::move(alternative));
    notes.push_back(std::move(comment));
    notes.push_back(Note("Nettoomsättning", 4, Id(m_sales), Tables(Table({{"5000", "4000", true, true}}))));
    UseNotes(std::move(notes));

    CCheckList list;
    RunNoteCheck(&list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Findings(list), (std::vector<std::string>{"'Not 3 Kundfordringar' differens : 250 kr. ",
                                                        "'Not 3 Kundfordringar' differens : 100 kr. ",
                                                        "'Not 3 Kundfordringar' fg års differens : 10 kr."}));
    for (const CCheck* c = list.GetAt(0); c; c = c->next)
        EXPECT_EQ(c->group, 9);
    list.GetAt(0)->GoTo();
    ASSERT_FALSE(navigator.calls.empty());
    EXPECT_EQ(navigator.calls.back(), "report Not 3 Kundfordringar");
}

// The section "Årsredovisningen" reconciles the notes before it looks for notes without a row.
TEST_F(NoteReconciliationTest, TheAnnualReportSectionReconcilesTheNotes)
{
    UseNote(Id(m_receivables), Tables(Table({{"750", "800", true, true}})));
    CCheckList list;
    RunCheckSection(list, CHECKSECTION_REPORT);
    // The document has no "Balansräkning", so the note names no row it shows either.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0)->code, -1);
    EXPECT_EQ(list.GetAt(1)->code, 4);
    EXPECT_EQ(std::string(list.GetAt(1)->reference), "'Not 3 Rubrik' differens : 250 kr. ");
    EXPECT_EQ(list.GetAt(2)->code, 5);
}

// Thousands: the rows' amounts and the note's cells in whole thousands, halves upward.
TEST_F(NoteReconciliationTest, TheTotalsAreWholeUnitsOfTheReportsUnit)
{
    CBokfData& data = GetBokfData();
    data.m_BalanceSheetUnit = 1;
    GetKontoHanterare().GetOrCreateAccount(1510)->m_BookBalance = CNum2(1234567.0);
    GetKontoHanterare().GetOrCreateAccount(1510)->m_PrevYearBalance = CNum2(999500.0);
    // 1 234 567 kr is 1 235 kkr; 999 500 kr is 1 000 kkr.
    UseNote(Id(m_receivables), Tables(Table({{"1234567", "999500", true, true}})));
    CCheckList agreeing;
    RunNoteCheck(&agreeing);
    EXPECT_TRUE(Findings(agreeing).empty());
    UseNote(Id(m_receivables), Tables(Table({{"1233000", "998000", true, true}})));
    CCheckList differing;
    RunNoteCheck(&differing);
    EXPECT_EQ(Findings(differing),
              (std::vector<std::string>{"'Not 3 Rubrik' differens : 2 kkr.  Fg års differens : 2 kkr."}));
}

// Under income-statement kind 1 the ids 2000000001 to 2000000100 are the rows of the
// function-classified income statement, read in kronor and scaled to the report's unit.
TEST_F(NoteReconciliationTest, TheFunctionClassifiedRowsAreReachedInTheReportsUnit)
{
    CBokfData& data = GetBokfData();
    data.m_BalanceSheetUnit = 1;
    // Net sales ("3000-3799"), and other operating income ("3900-3999").
    Account(3010, "Försäljning", -2500, -2499, 3010);
    Account(3910, "Hyresintäkter", -1500, -1000, 3910);
    struct Case
    {
        int kind;
        const char* references;
        int current;
        int previous;
    };
    const Case cases[] = {
        // 2 500 kr is 2,5 kkr: up to 3; 2 499 kr down to 2.
        {1, "2000000001", 3, 2},
        {1, "2000000001,2000000009", 4, 3},
        // The sum row of the gross result holds the net sales too.
        {1, "2000000003", 3, 2},
        {1, "2000000101", 0, 0},
        {1, "2000000001, ,2000000009", 3, 2},
        // Under the other kinds the function rows are no rows.
        {0, "2000000001", 0, 0},
        {2, "2000000001", 0, 0},
    };
    for (const Case& c : cases) {
        data.m_IncomeStatementForm.SetValue(c.kind);
        CCheckList list;
        CRepVisitorCheckNotBrRr visitor(&list);
        EXPECT_EQ(visitor.SumReferencedRows(c.references, false).ToInt(), c.current) << c.kind << " " << c.references;
        EXPECT_EQ(visitor.SumReferencedRows(c.references, true).ToInt(), c.previous) << c.kind << " " << c.references;
        EXPECT_EQ(visitor.GetFunctionRows().empty(), c.kind != 1);
    }

    // A whole note on a function row.
    data.m_IncomeStatementForm.SetValue(1);
    UseNote("2000000001", Tables(Table({{"2500", "1000", true, true}})));
    CCheckList list;
    RunNoteCheck(&list);
    EXPECT_EQ(Findings(list), (std::vector<std::string>{"'Not 3 Rubrik' fg års differens : 1 kkr."}));
}

TEST_F(NoteReconciliationTest, TheFunctionRowMapHoldsEveryNamedOrAmountRowInKronor)
{
    Account(3010, "Försäljning", -1234567, -1000000, 3010);
    std::map<CString, CString> rows;
    BuildFunctionRrRowMap(rows);
    ASSERT_EQ(rows.count("2000000001"), 1u);
    const CString sales = rows["2000000001"];
    // In kronor, grouped; the sign as the statement keeps it.
    std::string current = GetField(sales, 1, '\t').str();
    if (!current.empty() && current[0] == '-')
        current.erase(0, 1);
    EXPECT_EQ(current, "1\xA0" "234\xA0" "567,00") << sales.GetString();
    // The empty rows have neither name nor amounts.
    EXPECT_EQ(rows.count("2000000004"), 0u);
    EXPECT_EQ(rows.count("2000000027"), 1u);
}

// Building the walker puts the templates' amounts in the report's unit; the walk leaves them as
// the statement pages show them, and the report is not marked modified.
TEST_F(NoteReconciliationTest, TheWalkLeavesTheTemplatesAndTheReportAsTheyWere)
{
    CBokfData& data = GetBokfData();
    data.m_BalanceSheetUnit = 1;
    GetKontoHanterare().GetOrCreateAccount(1510)->m_BookBalance = CNum2(1500000.0);
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    bs.Calculate(0);
    rr.Calculate(1);
    const CBrRrMallNodeInfo* receivables = bs.FindRow(m_receivables);
    const CBrRrMallNodeInfo* sales = rr.FindRow(m_sales);
    ASSERT_NE(receivables, nullptr);
    ASSERT_NE(sales, nullptr);
    const CString receivablesBefore = receivables->m_AmountCurrent.FormatText(NUMFMT_PLAIN);
    const CString salesBefore = sales->m_AmountCurrent.FormatText(NUMFMT_PLAIN);
    {
        CCheckList list;
        CRepVisitorCheckNotBrRr visitor(&list);
        // 1 500 000 kr is 1 500 kkr while the walker lives.
        EXPECT_EQ(receivables->m_AmountCurrent.ToInt(), 1500);
    }
    EXPECT_EQ(std::string(receivables->m_AmountCurrent.FormatText(NUMFMT_PLAIN)), receivablesBefore.GetString());

    UseNote(Id(m_receivables), Tables(Table({{"600000", "", false, false}, {"900000", "", false, false},
                                             {"#SUM#", "", true, false}})));
    data.SetModified(false);
    ASSERT_FALSE(m_ctrl.IsDataFileModified());
    CCheckList list;
    RunNoteCheck(&list);
    EXPECT_TRUE(Findings(list).empty());
    EXPECT_EQ(std::string(receivables->m_AmountCurrent.FormatText(NUMFMT_PLAIN)), receivablesBefore.GetString());
    EXPECT_EQ(std::string(sales->m_AmountCurrent.FormatText(NUMFMT_PLAIN)), salesBefore.GetString());
    EXPECT_FALSE(m_ctrl.IsDataFileModified());
    EXPECT_FALSE(data.IsModified());
    // The note table's shown sum stays in the document.
    CReportRub* note = m_ctrl.GetDataDocument()->GetHeading(1)->GetSubHeading(0);
    const auto* table = static_cast<const CRepTabell*>(note->GetChosenAlternativeIfAny()->GetItem(0));
    EXPECT_EQ(std::string(table->GetCell(0, 2)->m_displayValue), "1\xA0" "500");
}

TEST_F(NoteReconciliationTest, WithoutADataDocumentNothingIsAdded)
{
    CCheckList list;
    RunNoteCheck(&list);
    EXPECT_EQ(list.GetCount(), 0);
}
