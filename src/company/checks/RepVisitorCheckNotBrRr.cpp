#include "company/checks/RepVisitorCheckNotBrRr.h"

#include "company/checks/Check.h"
#include "company/checks/RepVisitorFindString.h"
#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/EquityChanges.h"
#include "report/ArFieldMan.h"
#include "report/RepTabell.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/ReportUnit.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_NCHK_DIFFERENCE = 35300,
    IDS_NCHK_CURRENT = 35301,
    IDS_NCHK_PREVIOUS_APPENDED = 35302,
    IDS_NCHK_PREVIOUS = 35303,
    IDS_NCHKHELP_DIFFERENCE = 61162,
    IDS_NCHK_EQUITY_DIFFERENCE = 35310,
    IDS_NCHK_EQUITY_HEADING = 35311,
    IDS_NCHK_EQUITY_CELL = 35312,
    IDS_NCHKHELP_EQUITY = 61190,
    IDS_NCHK_EQUITY_UNEXPLAINED = 35313,
    IDS_NCHK_EQUITY_UNEXPLAINED_TOTAL = 35314,
    IDS_NCHK_EQUITY_UNEXPLAINED_COLUMN = 35315,
    IDS_NCHKHELP_EQUITY_UNEXPLAINED = 61191,
};

constexpr CheckCode kNoteDifferenceCode = 4;
constexpr int kNoteDifferenceGroup = 9;
constexpr CheckCode kEquityDifferenceCode = 57;
constexpr int kEquityDifferenceGroup = 35;
constexpr CheckCode kEquityUnexplainedCode = 58;
constexpr int kEquityUnexplainedGroup = 36;

// The changes in equity of the directors' report, or of an annual-accounts statement, which
// has no directors' report, by its document id or its name.
bool IsEquityChangesHeading(const CReportRub& heading)
{
    return heading.GetDocumentId() == "S0140" || heading.GetDocumentId() == "S0150" ||
           CompareNoCaseSv(heading.GetName(), "Förändringar i eget kapital") == 0;
}

CString PlainText(CString text)
{
    text.Remove('\r');
    text.Remove('\n');
    text.Trim();
    return text;
}

// The recalculation flags: bit 0 the income statement, bit 2 the amounts in the report's unit.
constexpr int kBalanceSheetInReportUnit = 6;
constexpr int kIncomeStatementInReportUnit = 7;
// As the statement pages keep the templates: exact amounts in kronor.
constexpr int kBalanceSheetAsShown = 0;
constexpr int kIncomeStatementAsShown = 1;

// The closing's income-statement kinds.
constexpr int kIncomeByNature = 0;
constexpr int kIncomeByFunction = 1;
constexpr int kIncomeAbridged = 2;

CString RowKey(uint32_t id)
{
    CString key;
    key.Format("%lu", static_cast<unsigned long>(id));
    return key;
}

CNum2 Absolute(const CNum2& amount)
{
    if (amount.IsError() || amount.GetScaled() >= 0)
        return amount;
    return CNum2::Negated(amount);
}

// A marked cell's shown value as an amount: the zero text of the report and an empty cell are
// zero; any other text that is no number is the error state.
CNum2 CellAmount(const CString& shown)
{
    CString text = shown;
    text.Trim();
    CNum2 amount;
    if (text.IsEmpty() || text == GetReportZeroText() || text == "-")
        return amount;
    amount.ParseText(text);
    return amount;
}

} // namespace

CRepVisitorCheckNotBrRr::CRepVisitorCheckNotBrRr(CCheckList* list) : m_list(list)
{
    // The field values the note tables' texts name, as the report shows them now: the base
    // fields, the company fields emptied, the data document's fields, then the company data's.
    if (CReportCtrl* ctrl = GetReportCtrl()) {
        m_fieldMan = &ctrl->RefreshFieldValues();
    } else {
        m_ownFieldMan = std::make_unique<CArFieldMan>();
        m_ownFieldMan->Reload(nullptr);
        m_fieldMan = m_ownFieldMan.get();
    }
    BuildRowMaps();
}

CRepVisitorCheckNotBrRr::~CRepVisitorCheckNotBrRr()
{
    // The statement pages show exact amounts; left in the report's unit they would show
    // thousands as kronor until their next recalculation.
    GetBalanceSheetTemplate().Calculate(kBalanceSheetAsShown);
    GetIncomeStatementTemplate().Calculate(kIncomeStatementAsShown);
}

void CRepVisitorCheckNotBrRr::BuildRowMaps()
{
    m_templateRows.clear();
    m_functionRows.clear();
    CBrRrTreeNodePtrList& balanceSheet = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& incomeStatement = GetIncomeStatementTemplate();
    // The changes in equity are compared in kronor, whatever the report's unit.
    balanceSheet.Calculate(kBalanceSheetAsShown);
    MapEquityColumns(balanceSheet);
    balanceSheet.Calculate(kBalanceSheetInReportUnit);
    incomeStatement.Calculate(kIncomeStatementInReportUnit);
    MapTemplateRows(balanceSheet);
    switch (GetBokfData().m_IncomeStatementForm.GetValue()) {
    case kIncomeByNature:
    case kIncomeAbridged: MapTemplateRows(incomeStatement); break;
    case kIncomeByFunction: BuildFunctionRrRowMap(m_functionRows); break;
    default: break;
    }
}

void CRepVisitorCheckNotBrRr::MapTemplateRows(const CBrRrTreeNodePtrList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!row || row->RowId() == static_cast<uint32_t>(-1))
            continue;
        m_templateRows[RowKey(row->RowId()).str()] = {row->m_AmountCurrent, row->m_AmountPrevious};
    }
}

void CRepVisitorCheckNotBrRr::MapEquityColumns(const CBrRrTreeNodePtrList& balanceSheet)
{
    m_equityColumns.clear();
    int start = -1;
    for (int i = 0; i < balanceSheet.GetCount() && start < 0; ++i) {
        const CBrRrMallNodeInfo* row = balanceSheet.RowAt(i);
        if (row->m_kind == BRRR_END)
            return;
        if (row->IsHeading() && CompareNoCaseSv(PlainText(row->m_text), "Eget kapital") == 0)
            start = i;
    }
    if (start < 0)
        return;
    const CBrRrMallNodeInfo* equity = balanceSheet.RowAt(start);
    // The rows of the equity section by name, each the first of its name.
    std::map<CString, const CBrRrMallNodeInfo*> rows;
    for (int i = start + 1; i < balanceSheet.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = balanceSheet.RowAt(i);
        if (row->m_kind == BRRR_END || row->m_level <= equity->m_level)
            break;
        if (row->IsHeading())
            rows.emplace(PlainText(row->m_text), row);
    }
    auto amounts = [](const CBrRrMallNodeInfo* row) { return TemplateRowAmounts{row->m_AmountCurrent, row->m_AmountPrevious}; };
    auto difference = [](const CBrRrMallNodeInfo* whole, const CBrRrMallNodeInfo* part) {
        TemplateRowAmounts a;
        CNum::Subtract(whole->m_AmountCurrent, part->m_AmountCurrent, a.current);
        CNum::Subtract(whole->m_AmountPrevious, part->m_AmountPrevious, a.previous);
        return a;
    };
    auto row = [&rows](const char* name) -> const CBrRrMallNodeInfo* {
        auto it = rows.find(CString(name));
        return it == rows.end() ? nullptr : it->second;
    };
    m_equityColumns[CString("Totalt")] = amounts(equity);
    // The owners' table of a sole trader or a partnership has one column, the whole equity.
    m_equityColumns[CString("Eget kapital")] = amounts(equity);
    // The share capital column: an aktiebolag's shares, or an economic association's members'
    // and subordinated contributions, each on a row of its own.
    TemplateRowAmounts capital;
    bool hasCapital = false;
    for (const char* name : {"Aktiekapital", "Medlemsinsatser", "Förlagsinsatser"})
        if (const CBrRrMallNodeInfo* part = row(name)) {
            hasCapital = true;
            capital.current += part->m_AmountCurrent;
            capital.previous += part->m_AmountPrevious;
        }
    const CBrRrMallNodeInfo* restricted = row("Bundet eget kapital");
    const CBrRrMallNodeInfo* free = row("Fritt eget kapital");
    // The year's result is the row of the company form's result account.
    const CBrRrMallNodeInfo* result =
        FindRowByAccount(balanceSheet, bas::FirstResultAccount(GetDataHost().GetCompanyFormCode()));
    if (result && CompareNoCaseSv(PlainText(result->m_text), "Årets resultat") != 0)
        result = nullptr;
    if (hasCapital) {
        m_equityColumns[CString("Aktiekapital")] = capital;
        m_equityColumns[CString("Medlemsinsatser")] = capital;
    }
    if (hasCapital && restricted) {
        TemplateRowAmounts funds;
        CNum::Subtract(restricted->m_AmountCurrent, capital.current, funds.current);
        CNum::Subtract(restricted->m_AmountPrevious, capital.previous, funds.previous);
        m_equityColumns[CString("Bundna fonder")] = funds;
    }
    if (result)
        m_equityColumns[CString("Årets resultat")] = amounts(result);
    if (result && free)
        m_equityColumns[CString("Balanserat resultat")] = difference(free, result);
    // A non-profit association's own capital is its whole equity but the year's result.
    if (result)
        m_equityColumns[CString("Balanserat kapital")] = difference(equity, result);
}

void CRepVisitorCheckNotBrRr::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    // A table met after a note heading belongs to the last note seen.
    if (heading->m_numberedNote) {
        m_currentNote = &heading->GetNoteDefinition();
        m_currentNote->m_owner = heading;
        m_currentNoteName = HeadingReferenceName(*heading);
    }
    CReportRub* outer = m_equityHeading;
    m_equityHeading = IsEquityChangesHeading(*heading) ? heading : nullptr;
    if (m_equityHeading && !m_unexplainedChecked) {
        m_unexplainedChecked = true;
        CheckUnexplainedEquityChanges(HeadingReferenceName(*heading));
    }
    CRepVisitorAllData::VisitRub(heading);
    m_equityHeading = outer;
}

void CRepVisitorCheckNotBrRr::CheckEquityTable(CRepTabell& table, const CString& headingName)
{
    CRepCellContext context{m_rowBalances, m_accounts, m_fieldMan};
    CString message;
    CString unit;
    {
        // In kronor: a difference of 50 000 kr is a finding also where the report prints Mkr.
        CKronorUnitScope kronor;
        unit = GetReportAmountUnit(false);
        table.RecalculateSums(context, true);
        CompareEquityTable(table, unit, message);
    }
    // The table shows its amounts in the report's unit again.
    table.RecalculateSums(context, true);
    if (message.IsEmpty() || !m_list)
        return;
    message = StrFormat(LoadResString(IDS_NCHK_EQUITY_HEADING).GetString(), headingName) + message;
    m_list->AddCheck(new CNotCheck(kEquityDifferenceCode, LoadResString(IDS_NCHK_EQUITY_DIFFERENCE), message,
                                   IDS_NCHKHELP_EQUITY, kEquityDifferenceGroup, headingName));
}

void CRepVisitorCheckNotBrRr::CheckUnexplainedEquityChanges(const CString& headingName)
{
    const CEquityChanges changes = ComputeEquityChanges(m_accounts);
    if (!changes.HasUnexplained() || !m_list)
        return;
    // In kronor whatever the report's unit: the user looks for it in the vouchers.
    const CString unit("kr");
    static const char* const columns[EQCOL_COUNT] = {"Aktiekapital", "Bundna fonder", "Balanserat resultat",
                                                     "Årets resultat"};
    auto kronor = [](long long ore) { return CEquityChanges::Kronor(ore).FormatText(NUMFMT_GROUPED_TRIMMED); };
    CString message = StrFormat(LoadResString(IDS_NCHK_EQUITY_HEADING).GetString(), headingName) +
                      StrFormat(LoadResString(IDS_NCHK_EQUITY_UNEXPLAINED_TOTAL).GetString(),
                                kronor(changes.MovementTotal(EQMOVE_UNEXPLAINED)), unit);
    for (int c = 0; c < EQCOL_COUNT; ++c)
        if (const long long amount = changes.movement[EQMOVE_UNEXPLAINED][c]; amount != 0)
            message += StrFormat(LoadResString(IDS_NCHK_EQUITY_UNEXPLAINED_COLUMN).GetString(), CString(columns[c]),
                                 kronor(amount), unit);
    m_list->AddCheck(new CNotCheck(kEquityUnexplainedCode, LoadResString(IDS_NCHK_EQUITY_UNEXPLAINED), message,
                                   IDS_NCHKHELP_EQUITY_UNEXPLAINED, kEquityUnexplainedGroup, headingName));
}

void CRepVisitorCheckNotBrRr::CompareEquityTable(const CRepTabell& table, const CString& unit, CString& message)
{
    // The opening row against the previous year's balance sheet, the closing row against this
    // year's; the table's first and last rows when they are not named so.
    int opening = -1;
    int closing = -1;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        const CString name = PlainText(table.GetCellText(0, r));
        if (opening < 0 && CompareNoCaseSv(name, "Belopp vid årets ingång") == 0)
            opening = r;
        if (CompareNoCaseSv(name, "Belopp vid årets utgång") == 0)
            closing = r;
    }
    if (table.GetRowCount() < 2)
        return;
    if (opening < 0)
        opening = 0;
    if (closing < 0)
        closing = table.GetRowCount() - 1;
    for (const int r : {opening, closing}) {
        const CRepTabellRad* row = table.GetRow(r);
        for (int c = 1; row && c < table.GetColumnCount() && c < row->GetCellCount(); ++c) {
            const CRepTabellKol* column = table.GetColumn(c);
            const CRepTabellCell* cell = row->GetCell(c);
            if (!column || !cell)
                continue;
            auto expected = m_equityColumns.find(PlainText(column->m_swedishHeading));
            if (expected == m_equityColumns.end())
                continue;
            const CNum2 shown = CellAmount(cell->m_displayValue);
            CNum6 exact;
            exact += r == closing ? expected->second.current : expected->second.previous;
            CNum2 statement;
            statement.RoundToUnits(exact);
            if (shown.IsError() || statement.IsError() || shown == statement)
                continue;
            CNum2 delta;
            CNum::Subtract(statement, shown, delta);
            message += StrFormat(LoadResString(IDS_NCHK_EQUITY_CELL).GetString(), PlainText(table.GetCellText(0, r)),
                                 PlainText(column->m_swedishHeading), Absolute(delta).FormatText(NUMFMT_GROUPED_TRIMMED),
                                 unit);
        }
    }
}

void CRepVisitorCheckNotBrRr::VisitTable(CRepTabell* table)
{
    if (table && m_equityHeading) {
        CheckEquityTable(*table, HeadingReferenceName(*m_equityHeading));
        return;
    }
    if (!table || !m_currentNote)
        return;
    const CString unit = GetReportAmountUnit(false);
    CRepCellContext context{m_rowBalances, m_accounts, m_fieldMan};
    table->RecalculateSums(context, true);

    CNum2 currentTotal;
    CNum2 previousTotal;
    bool currentMarked = false;
    bool previousMarked = false;
    const int columns = table->GetColumnCount();
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CRepTabellRad* row = table->GetRow(r);
        if (!row)
            continue;
        for (int c = 0; c < columns && c < row->GetCellCount(); ++c) {
            const CRepTabellCell* cell = row->GetCell(c);
            if (!cell)
                continue;
            if (cell->m_reconcileWithNote == 1) {
                currentTotal += CellAmount(cell->m_displayValue);
                currentMarked = true;
            }
            if (cell->m_reconcilePreviousWithNote == 1) {
                previousTotal += CellAmount(cell->m_displayValue);
                previousMarked = true;
            }
        }
    }

    const CString references = m_currentNote->GetRowIdsText();
    CString message;
    CString difference;
    if (currentMarked && !CompareWithStatement(references, false, difference, currentTotal))
        message = StrFormat(LoadResString(IDS_NCHK_CURRENT).GetString(), m_currentNoteName, difference, unit);
    if (previousMarked && !CompareWithStatement(references, true, difference, previousTotal)) {
        if (!message.IsEmpty())
            message += StrFormat(LoadResString(IDS_NCHK_PREVIOUS_APPENDED).GetString(), difference, unit);
        else
            message = StrFormat(LoadResString(IDS_NCHK_PREVIOUS).GetString(), m_currentNoteName, difference, unit);
    }
    if (message.IsEmpty() || !m_list)
        return;
    m_list->AddCheck(new CNotCheck(kNoteDifferenceCode, LoadResString(IDS_NCHK_DIFFERENCE), message,
                                   IDS_NCHKHELP_DIFFERENCE, kNoteDifferenceGroup, m_currentNoteName));
}

bool CRepVisitorCheckNotBrRr::CompareWithStatement(const CString& references, bool previousYear, CString& difference,
                                                   CNum2& noteTotal)
{
    noteTotal = Absolute(noteTotal);
    const CNum2 statementTotal = SumReferencedRows(references, previousYear);
    if (noteTotal.IsError() || statementTotal.IsError() || noteTotal == statementTotal)
        return true;
    CNum2 delta;
    CNum::Subtract(statementTotal, noteTotal, delta);
    difference = Absolute(delta).FormatText(NUMFMT_GROUPED_TRIMMED);
    return false;
}

CNum2 CRepVisitorCheckNotBrRr::SumReferencedRows(const CString& references, bool previousYear) const
{
    // Six decimals until the end: a row of 2 499 kr is 2,499 thousands, not 2,50, and its
    // total rounds down.
    CNum6 total;
    for (int part = 0;; ++part) {
        CString key = GetField(references, part, ',');
        key.Trim();
        if (key.IsEmpty())
            break;
        if (auto row = m_templateRows.find(key.str()); row != m_templateRows.end()) {
            total += previousYear ? row->second.previous : row->second.current;
            continue;
        }
        auto functionRow = m_functionRows.find(key);
        if (functionRow == m_functionRows.end())
            continue;
        CNum6 amount;
        amount.ParseText(GetField(functionRow->second, previousYear ? 2 : 1, '\t'));
        amount = ScaleAmountToReportUnit(amount);
        if (!amount.IsError() && amount.GetScaled() < 0)
            amount = CNum6::Negated(amount);
        total += amount;
    }
    if (!total.IsError() && total.GetScaled() < 0)
        total = CNum6::Negated(total);
    CNum2 rounded;
    rounded.RoundToUnits(total);
    return rounded;
}

void BuildFunctionRrRowMap(std::map<CString, CString>& map)
{
    CRRFunkData statement;
    // The rows' amounts as the annual report takes them (the adjustments of personnel costs and
    // depreciation applied), kept in kronor: whoever reads the map scales them to the report's
    // unit. The sum rows total them.
    statement.DistributeAccountBalances();
    statement.UpdateRowAmounts(false);
    statement.SumRowAmounts(true, false);
    for (int r = 0; r < statement.GetRowCount(); ++r) {
        const CCellContent* row = statement.GetRow(r);
        if (!row || !row->HasText())
            continue;
        map[RowKey(static_cast<uint32_t>(statement.GetRowKey(r)))] = statement.GetRowName(r, 0, false) + "\t" +
                                                                      row->GetReportAmountText(false) + "\t" +
                                                                      row->GetReportAmountText(true);
    }
}

void RunNoteCheck(CCheckList* list)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CReportDoc* document = ctrl ? ctrl->GetDataDocument() : nullptr;
    if (!list || !document)
        return;
    const CReportFileFlags fileFlags = ctrl->m_fileFlags;
    {
        CRepVisitorCheckNotBrRr visitor(list);
        visitor.VisitDoc(document);
    }
    // The shown sums of the note tables stay in the document; they follow from the closing, so
    // the check never makes the report ask to be saved.
    ctrl->m_fileFlags = fileFlags;
}
