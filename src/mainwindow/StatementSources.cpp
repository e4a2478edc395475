/*
 * Lends the statement templates to other parts of the program through small adapter classes.
 * RegisterStatementSources hands one object of each class to its context or registry, and callers
 * then reach the templates through those interfaces. The adapters hold no data: they read the
 * shared balance-sheet and income-statement templates, or build a CRRFunkData for the call.
 * Amounts are only as fresh as the latest calculation, so some methods recalculate first while
 * others leave that to the caller.
 */
#include "mainwindow/StatementSources.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "pages/accounts/AccountDialogs.h"
#include "data/SaldoFromRadID.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MallDialogView.h"
#include "platform/gui/SystemInfo.h"
#include "report/RepVisitorCheckField.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "pages/statements/BrRrMallDlg.h"
#include "pages/statements/ForkortadRRDlg.h"
#include "pages/statements/PlaceraBasKontoDlg.h"
#include "pages/statements/RRFunkDlg.h"
#include "pages/statements/TemplateImportExport.h"
#include "values/StrUtil.h"

namespace {

// The rows the templates have reworded: the old name, then the current wording (its line
// breaks do not count in the comparison).
constexpr const char* kRenamedRows[][2] = {
    {"Förändringar av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning",
     "Förändring av lagervaror under tillverkning, färdiga \r\nvaror och pågående arbete för annans räkning"},
    {"Ränteintäkter och liknande resultatposter", "Övriga ränteintäkter och liknande resultatposter"},
    {"Lån till aktieägare eller till aktieägare närstående", "Lån till delägare eller till delägare \r\nnärstående"},
};

// Null gives an empty text. Only the break characters go, so "färdiga \r\nvaror" becomes "färdiga
// varor", with the space before the break keeping the words apart.
CString WithoutLineBreaks(const char* text)
{
    CString plain(text ? text : "");
    plain.Remove('\r');
    plain.Remove('\n');
    return plain;
}

bool IsListedRow(const CBrRrMallNodeInfo* row)
{
    return row && row->m_kind != BRRR_ACCOUNT && row->m_kind != BRRR_END;
}

bool CarriesMainSchedule(const CBrRrMallNodeInfo& row)
{
    return row.IsHeading() && !row.m_Intervals.IsEmpty();
}

// Copies the listed rows in template order, leaving out null, account and end rows, so an index in
// the result need not match the index in the template. Use rowId to get back to a row.
std::vector<CStatementRowInfo> RowsOf(const CBrRrTreeNodePtrList& list, bool withAmounts)
{
    std::vector<CStatementRowInfo> rows;
    rows.reserve(static_cast<size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!IsListedRow(row))
            continue;
        CStatementRowInfo info;
        info.kind = row->m_kind;
        info.name = row->m_text;
        info.rowId = static_cast<int>(row->RowId());
        info.mainScheduleColumn = CarriesMainSchedule(*row) ? "1" : "0";
        // Without amounts, both fields keep their default values; the caller must not read them as
        // calculated figures.
        if (withAmounts) {
            info.current = row->m_AmountCurrent;
            info.previous = row->m_AmountPrevious;
        }
        rows.push_back(info);
    }
    return rows;
}

// Unlike RowsOf, this keeps the account rows; only null rows and the end marker are skipped. Each
// row gets a single text here, whereas the function-classified statement gives five.
std::vector<CStatementRowText> RowTextsOf(const CBrRrTreeNodePtrList& list)
{
    std::vector<CStatementRowText> rows;
    rows.reserve(static_cast<size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            continue;
        CStatementRowText text;
        text.id = static_cast<int>(row->RowId());
        text.kind = row->m_kind;
        text.texts.push_back(row->m_text);
        rows.push_back(std::move(text));
    }
    return rows;
}

// Leaves amount untouched when the row is missing, so callers must test the result before using
// it.
bool CurrentAmountOf(const CBrRrTreeNodePtrList& list, const char* name, CNum& amount)
{
    const CBrRrMallNodeInfo* row = FindKeyRatioRow(list, name);
    if (!row)
        return false;
    amount.Assign(row->m_AmountCurrent);
    return true;
}

} // namespace

CBrRrMallNodeInfo* FindKeyRatioRow(const CBrRrTreeNodePtrList& list, const char* name)
{
    // The name as given is tried first, so a template that still has the old wording is matched
    // without the rename table.
    if (CBrRrMallNodeInfo* row = list.FindRowByText(name))
        return row;
    const CString wanted = WithoutLineBreaks(name);
    // For example, "Ränteintäkter och liknande resultatposter" missing from the template is looked
    // up again as "Övriga ränteintäkter och liknande resultatposter". The table works one way
    // only: a current wording is not translated back to the old one.
    for (const auto& renamed : kRenamedRows)
        if (EqualNoCaseSv(wanted, WithoutLineBreaks(renamed[0])))
            return list.FindRowByText(WithoutLineBreaks(renamed[1]));
    return nullptr;
}

// ---- the annual report ---------------------------------------------------------------------------

bool CTemplateReportRowSource::FindRowByName(const char* key, int& rowId)
{
    // The first match wins, so a name found in both templates gives the balance-sheet row. On a
    // miss rowId is left as it was.
    for (const CBrRrTreeNodePtrList* list : {&GetBalanceSheetTemplate(), &GetIncomeStatementTemplate()})
        if (const CBrRrMallNodeInfo* row = list->FindRowByName(key)) {
            rowId = static_cast<int>(row->RowId());
            return true;
        }
    return false;
}

CString CTemplateReportRowSource::GetRowKeyById(int rowId)
{
    // -1 stands for no row and must be caught before the cast, which would turn it into the
    // largest unsigned id.
    if (rowId == -1)
        return CString();
    const auto id = static_cast<uint32_t>(rowId);
    for (const CBrRrTreeNodePtrList* list : {&GetBalanceSheetTemplate(), &GetIncomeStatementTemplate()})
        if (list->ContainsRowId(id))
            return list->GetNoteRefOfRow(id);
    return CString();
}

// ---- the key ratios ----------------------------------------------------------------------------------

void CTemplateNyckeltalSource::RecalculateIncomeStatement(int options)
{
    GetIncomeStatementTemplate().Calculate(options);
}

void CTemplateNyckeltalSource::RecalculateBalanceSheet(int options)
{
    GetBalanceSheetTemplate().Calculate(options);
}

bool CTemplateNyckeltalSource::GetIncomeStatementRow(const char* name, CNum& amount)
{
    return CurrentAmountOf(GetIncomeStatementTemplate(), name, amount);
}

bool CTemplateNyckeltalSource::GetBalanceSheetRow(const char* name, CNum& amount)
{
    return CurrentAmountOf(GetBalanceSheetTemplate(), name, amount);
}

CNum2 CTemplateNyckeltalSource::GetBalanceSheetTotal()
{
    const CBrRrMallNodeInfo* total = GetBalanceSheetTemplate().FindAssetsTotalRow();
    // Reads the amount as it stands, without recalculating; RecalculateBalanceSheet has to run
    // first if the accounts have changed. A template without a total row gives a default CNum2.
    return total ? total->m_AmountCurrent : CNum2();
}

CString CTemplateNyckeltalSource::GetNumberOfAShares()
{
    const CProgramSession* app = GetProgramSession();
    // Without a session object the answer is an empty text, not a zero.
    return app ? app->m_activeData.sharesA : CString();
}

CString CTemplateNyckeltalSource::GetNumberOfBShares()
{
    const CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.sharesB : CString();
}

void CTemplateNyckeltalSource::OnKeyRatioChanged(const char* name)
{
    if (name && *name)
        RefreshReportField(name);
}

bool CTemplateNyckeltalSource::GetFunctionStatementRow(const char* name, CNum& amount)
{
    CRRFunkData data;
    // The name is checked before the balances are distributed, so an unknown name costs no
    // calculation.
    if (data.FindRowIdByName(name) < 0)
        return false;
    // The ratios are in kronor, whatever unit the report prints in: every row, sums included,
    // keeps its amount in kronor as the statement's own dialog shows it, never scaled to the
    // report unit.
    data.DistributeAccountBalances();
    // The sums build on the distributed balances, so this must follow the distribution and precede
    // the reading of the row.
    data.SumRowAmounts(false, false);
    const CNum2 value = data.GetRowAmountByName(name);
    // An empty amount is reported like an unknown name: false, with amount untouched.
    if (value.IsEmpty())
        return false;
    amount.Assign(value);
    return true;
}

// ---- the year columns of old reports -----------------------------------------------------------------

std::vector<CStatementRowText> CTemplateYearColumnSource::GetBalanceSheetRows()
{
    return RowTextsOf(GetBalanceSheetTemplate());
}

std::vector<CStatementRowText> CTemplateYearColumnSource::GetIncomeStatementRows()
{
    return RowTextsOf(GetIncomeStatementTemplate());
}

std::vector<CStatementRowText> CTemplateYearColumnSource::GetFunctionStatementRows()
{
    CRRFunkData data;
    data.Prepare(0, false);
    std::vector<CStatementRowText> rows;
    rows.reserve(static_cast<size_t>(data.GetRowCount()));
    for (int i = 0; i < data.GetRowCount(); ++i) {
        CStatementRowText row;
        row.id = data.GetRowKey(i);
        // The sum test comes first, so a row that is both sum and empty is given as a sum.
        // Anything that is neither counts as a heading.
        row.kind = data.IsSumRow(i) ? BRRR_SUM : data.IsEmptyRow(i) ? BRRR_EMPTY : BRRR_HEADING;
        for (int column = 0; column < 5; ++column)
            row.texts.push_back(data.GetRowName(i, column, false));
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- the schedule tree -------------------------------------------------------------------------------

std::vector<CStatementRowInfo> CTemplateStatementRowSource::GetStatementRows(int which)
{
    CBrRrTreeNodePtrList& list = GetStatementTemplate(which);
    // Calculates the shared template in place before the rows are copied, so the amounts returned
    // are current. The income statement is calculated with option 1, any other statement with 0.
    list.Calculate(which == STATEMENT_INCOME_STATEMENT ? 1 : 0);
    return RowsOf(list, true);
}

std::vector<CStatementRowInfo> CTemplateStatementRowSource::GetStatementRowLinks(int which)
{
    // No calculation here: ids, names and schedule marks are read as they stand, which suits
    // callers that need no amounts.
    return RowsOf(GetStatementTemplate(which), false);
}

// ---- the export ----------------------------------------------------------------------------------------

void CTemplateExportService::ExportStatementTemplates()
{
    ExportTemplatesToFile(AfxGetMainWnd());
}

void RegisterStatementSources()
{
    // The contexts are given plain pointers to these objects, so they must outlive this call;
    // being static, they last until the program ends. A repeated call registers the same objects
    // again.
    static CTemplateReportRowSource reportRows;
    static CTemplateNyckeltalSource keyRatios;
    static CTemplateYearColumnSource yearColumns;
    static CTemplateStatementRowSource treeRows;
    static CTemplateExportService exporter;
    GetReportContext().rowSource = &reportRows;
    SetNyckeltalSource(&keyRatios);
    SetYearColumnSource(&yearColumns);
    GetScheduleTreeContext().rows = &treeRows;
    GetStartupRegistry().ReplaceService<CStatementTemplateExport>(&exporter);
    // Each write builds its own CRRFunkData, so nothing is carried over from one file to the next.
    SetRRFunkFileWriter([](const char* path) { return CRRFunkData().WriteKeywordFile(path); });
    // A new account's base account that no statement row holds is given a heading.
    GetAccountPagesContext().placeBaseAccount = [](const CString& baseAccountText) {
        // The parent window is read when the dialog is opened, not at registration, so a parent
        // set later is still used.
        CPlaceraBasKontoDlg dialog(baseAccountText, GetAccountPagesContext().dialogParent);
        return dialog.DoModal() == IDOK;
    };
    // The template pages and their check, which the template view runs before the user leaves
    // or saves a page.
    RegisterStatementTemplatePages();
    RegisterAbridgedIncomeSettingsDialog();
    RegisterFunctionStatementPage();
    // The main frame is likewise looked up when the command runs, since it may not exist yet at
    // registration.
    GetStartupRegistry().ReplaceCommand(33037, [] { RunFunctionStatementDialog(GetMainFrame()); });
    GetTemplateCheckSource().check = [] {
        // The check gives true without running when it is switched off or when no template editor
        // page is open.
        if (GetStatementContext().m_SkipTemplateLeaveCheck)
            return true;
        CBrRrMallDlg* page = GetOpenTemplateEditorPage();
        return !page || page->RunTemplateCheck(false);
    };
}
